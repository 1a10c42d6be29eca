#!/usr/bin/python3
"""Design rules of the shipped tables that the loader's content check does not judge.

Run: /usr/bin/python3 tools/tables/selfcheck.py [content/tables]
Prints one line per broken rule and exits 1, or prints "selfcheck OK" and exits 0.
These are balance and authoring rules (text ids everywhere, currencies in rewards shown with
01_Public icons, cumulative talent rows, cover of the re-roll bands, ...).
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "content", "tables")
problems = []


def load(name):
    with open(os.path.join(FOLDER, name + ".tsv"), encoding="utf-8") as f:
        raw = f.read()
    if raw.startswith("\ufeff") or "\r" in raw:
        problems.append("%s: BOM or CR line ends" % name)
    lines = raw.split("\n")
    assert lines[-1] == "", name + ": no final line end"
    header = lines[0].split("\t")
    rows = [dict(zip(header, line.split("\t"))) for line in lines[1:-1]]
    return {int(r["id"]): r for r in rows}, rows


def bad(msg):
    problems.append(msg)


def nums(cell, sep=";"):
    return [int(x) for x in cell.split(sep)]


lang, _ = load("LanguageConfig")
art, _ = load("ArtResourceConfig")
item, _ = load("ItemConfig")
ibuff, _ = load("ItemBuffConfig")
hero, _ = load("HeroConfig")
skill, _ = load("SkillConfig")
buff, _ = load("BuffConfig")
live, _ = load("HeroLiveConfig")
raffle, _ = load("RaffleConfig")
lrate, _ = load("LevelRateConfig")
qrate, _ = load("QualityRateConfig")
clear, clear_rows = load("HeroClearConfig")
dm, _ = load("DanmakuConfig")
talent, _ = load("TalentConfig")
tskill, _ = load("TalentSkillConfig")
ach, _ = load("AchivementConfig")
tile, _ = load("TileConfig")
bag, _ = load("BagExpanConfig")
level, _ = load("LevelConfig")
leader, _ = load("LeaderConfig")
task, _ = load("TaskConfig")
archive, _ = load("ArchiveConfig")
guide, _ = load("GuideConfig")

for tid, r in lang.items():
    if not r["ch"] or not r["en"]:
        bad("LanguageConfig %d: a column is empty" % tid)
    if ("{0}" in r["ch"]) != ("{0}" in r["en"]):
        bad("LanguageConfig %d: {0} in one language only" % tid)


def text(table, rid, field, cell, allow_list=False):
    for t in (nums(cell) if allow_list else [int(cell)]):
        if allow_list and t == 0 and cell == "0":
            continue
        if t not in lang:
            bad("%s %d %s: text %d missing" % (table, rid, field, t))


def currency_rewards(table, rid, cell, count=None):
    pairs = [nums(p, ":") for p in cell.split(";")]
    if count and len(pairs) != count:
        bad("%s %d: %d reward rows, want %d" % (table, rid, len(pairs), count))
    for p in pairs:
        if p[0] not in (1, 2, 3, 4, 5):
            bad("%s %d: reward %d is not a currency (its icon comes from 01_Public)" % (table, rid, p[0]))
        if p[1] <= 0:
            bad("%s %d: reward count %d" % (table, rid, p[1]))


# Items.
pools = {q: 0 for q in range(1, 6)}
for iid, r in item.items():
    for f in ("name", "des", "skillDes"):
        text("ItemConfig", iid, f, r[f])
    if int(r["url"]) not in art:
        bad("ItemConfig %d: art %s missing" % (iid, r["url"]))
    t, b = int(r["type"]), int(r["buff"])
    if b and b != iid:
        bad("ItemConfig %d: buff %d should equal the item id" % (iid, b))
    if b and iid not in ibuff:
        bad("ItemConfig %d: no ItemBuff row" % iid)
    if ("{0}" in lang[int(r["skillDes"])]["ch"]) != bool(b):
        bad("ItemConfig %d: skillDes has {0} exactly when there is a bonus" % iid)
    if t in (2, 3, 4) and iid not in (1300, 1350):
        pools[int(r["quality"])] += 1
        if int(r["price"]) <= 0:
            bad("ItemConfig %d: sellable at price 0" % iid)
    if t == 9 and (iid - 1000) not in hero:
        bad("ItemConfig %d: piece of no streamer" % iid)
for q, n in pools.items():
    if n == 0:
        bad("ItemConfig: shop pool of quality %d is empty" % q)
for bid, r in ibuff.items():
    if bid < 3000 and bid not in item:
        bad("ItemBuffConfig %d: furniture bonus without item" % bid)
    if r["type"] == "2" and not (1 <= len(nums(r["attribute"])) <= 2):
        bad("ItemBuffConfig %d: attribute bonus lists 1..2 attributes" % bid)

# Streamers.
ids = sorted(hero)
if ids != list(range(1001, 1001 + len(ids))):
    bad("HeroConfig: ids not contiguous from 1001")
for hid, r in hero.items():
    attrs = [nums(r[f], ":") for f in ("first", "second", "third", "fourth")]
    if len({a for a, _ in attrs}) != 4 or any(not 1 <= a <= 14 for a, _ in attrs):
        bad("HeroConfig %d: four distinct attributes 1..14" % hid)
    if any(v < 20 for _, v in attrs):
        bad("HeroConfig %d: base value below 20" % hid)
    for f in ("url", "portrait"):
        if int(r[f]) not in art:
            bad("HeroConfig %d: art %s" % (hid, f))
    text("HeroConfig", hid, "name", r["name"])
    text("HeroConfig", hid, "des", r["des"])
    s = skill[int(r["skill"])]
    text("SkillConfig", int(r["skill"]), "des", s["des"])
    if "{0}" not in lang[int(s["des"])]["ch"]:
        bad("SkillConfig %s: des lacks {0}" % r["skill"])
    cd = nums(s["cd"])
    if not (len(cd) == 1 or len(cd) >= 11):
        bad("SkillConfig %s: cd has 1 or 11+ entries" % r["skill"])
    b = buff[int(s["buff"])]
    if len(nums(b["data"])) != 10:
        bad("BuffConfig %s: data needs 10 entries" % s["buff"])
    btype, eff = int(b["buffType"]), int(b["effectTarget"])
    if btype in (1, 7, 10) and eff not in (0, 3, 5):
        bad("BuffConfig %s: type %d aims at friends" % (s["buff"], btype))
    if btype in (4, 5, 8) and eff not in (1, 2, 4):
        bad("BuffConfig %s: type %d aims at enemies" % (s["buff"], btype))
    if btype == 3 and b["attackTarget"] not in ("1", "2"):
        bad("BuffConfig %s: SpecifyAttack needs attackTarget 1 or 2" % s["buff"])
    if btype == 7 and nums(b["attribute"])[0] not in [a for a, _ in attrs]:
        bad("BuffConfig %s: AttributeConvert on an attribute the owner lacks" % s["buff"])
    if (s["type"] == "1") != (b["triggerType"] == "3"):
        bad("SkillConfig %s: active skills and only they use the OnSkill trigger" % r["skill"])
    if hid not in live:
        bad("HeroLiveConfig: no row %d" % hid)
if [s for s in skill if list(skill).count(s) > 1]:
    bad("SkillConfig: duplicate")

# Raffle.
if raffle.get(1004, {}).get("reward") != "1004" or raffle[1004]["rewardType"] != "1":
    bad("RaffleConfig 1004 must give streamer 1004")
for r in range(1000, 1042):
    if r not in raffle or raffle[r]["rewardType"] != "1":
        bad("RaffleConfig %d: special set row missing or not a streamer" % r)

# Rates and bands.
if sorted(lrate) != list(range(1, 101)) or sorted(qrate) != list(range(1, 6)):
    bad("rate tables need rows 1..100 and 1..5")
prev = -1
for k in range(1, 101):
    a = int(lrate[k]["attack"])
    if a < prev:
        bad("LevelRateConfig %d: attack falls" % k)
    prev = a
edges = [(int(r["min"]), int(r["max"])) for r in clear_rows]
if edges[0][0] != 0 or any(edges[i][1] != edges[i + 1][0] for i in range(len(edges) - 1)):
    bad("HeroClearConfig: bands are not contiguous from 0")
top = max(sum(nums(hero[h][f], ":")[1] for f in ("first", "second", "third", "fourth")) for h in hero)
limit = top * (1 + int(qrate[5]["first"]) / 1e4) * (1 + int(lrate[100]["first"]) / 1e4)
if edges[-1][1] <= limit:
    bad("HeroClearConfig: bands stop at %d below the largest total %d" % (edges[-1][1], limit))

# Danmaku.
per = {a: 0 for a in range(1, 15)}
for did, r in dm.items():
    text("DanmakuConfig", did, "content", r["content"])
    for a in nums(r["attribute"]):
        if a:
            per[a] += 1
for a, n in per.items():
    if n < 15:
        bad("DanmakuConfig: attribute %d has only %d texts" % (a, n))

# Talents.
groups = {}
for tid, r in talent.items():
    groups.setdefault(tid // 100, []).append(tid % 100)
    for f in ("name", "des", "effectDes"):
        text("TalentConfig", tid, f, r[f])
    levels = nums(r["talentBuff"])
    if len(nums(r["cost"])) != int(r["maxlevel"]) or len(levels) != int(r["maxlevel"]):
        bad("TalentConfig %d: cost and talentBuff need maxlevel entries" % tid)
    values = [int(tskill[s]["value"]) for s in levels]
    if values != sorted(values):
        bad("TalentConfig %d: rows must be cumulative (rising)" % tid)
    for s in levels:
        row = tskill[s]
        if row["type"] == "4" and int(row["probability"]) < 10000 and int(row["value"]) != 0:
            bad("TalentSkillConfig %d: a crit row adds no attack (value 0)" % s)
want = [3, 1, 2, 3, 1, 3] + [5] * 14
for g in range(1, 21):
    if sorted(groups.get(g, [])) != list(range(1, want[g - 1] + 1)):
        bad("TalentConfig: group %d should hold %d talents" % (g, want[g - 1]))

# Achievements.
for aid, r in ach.items():
    text("AchivementConfig", aid, "name", r["name"])
    currency_rewards("AchivementConfig", aid, r["reward"])
    if len(r["reward"].split(";")) > 2:
        bad("AchivementConfig %d: more than 2 rewards" % aid)
    t = int(r["type"])
    if t == 7 and r["level"] not in ("10", "50", "100"):
        bad("AchivementConfig %d: HeroLeve level must be 10, 50 or 100" % aid)
    if t == 3 and r["dirIten"] not in ("1", "4"):
        bad("AchivementConfig %d: CurrencyGot measures item 1 or 4" % aid)
    if t == 4 and int(r["goal"]) > (3 if r["slotType"] == "1" else 5):
        bad("AchivementConfig %d: slot goal unreachable" % aid)
    if t == 5 and r["goal"] != "1":
        bad("AchivementConfig %d: office goal is 1" % aid)

# Expansions.
if sorted(tile) != list(range(1, 12)) or sorted(bag) != list(range(1, 16)):
    bad("TileConfig rows 1..11 and BagExpanConfig rows 1..15")
for n, r in bag.items():
    if int(r["itemCapacity"]) != 10 * n:
        bad("BagExpanConfig %d: itemCapacity must be 10·n" % n)

# Levels.
for lid, r in level.items():
    currency_rewards("LevelConfig", lid, r["reward"], 2)
    text("LevelConfig", lid, "desc", r["desc"], True)
    text("LevelConfig", lid, "title", r["title"])
    if len(nums(r["desc"])) != 2 or len(nums(r["score"])) != 5:
        bad("LevelConfig %d: 2 desc lines and 5 scores" % lid)
    for entry in r["dialogue"].split(";"):
        camp, tid = nums(entry, ":")
        if camp not in (0, 1, 2) or tid not in lang:
            bad("LevelConfig %d: dialogue entry %s" % (lid, entry))
    if len(nums(r["attribute"])) < 2:
        bad("LevelConfig %d: two attributes" % lid)
    if level.get(lid // 100 * 100 + 1, {}).get("title") != r["title"]:
        pass

# Leader.
for v, r in leader.items():
    gifts = [nums(g, ":") for g in r["reward"].split(";")]
    if sum(g[2] for g in gifts) != 100:
        bad("LeaderConfig %d: weights add up to %d" % (v, sum(g[2] for g in gifts)))
    for g in gifts:
        if g[0] != -1 and g[0] not in item:
            bad("LeaderConfig %d: gift item %d" % (v, g[0]))
    for f in ("readyUrl", "boxUrl", "headUrl"):
        if int(r[f]) not in art:
            bad("LeaderConfig %d: art %s" % (v, f))
    text("LeaderConfig", v, "talk", r["talk"])

# Tasks.
if not any(int(r["limit"]) <= 1 for r in task.values()):
    bad("TaskConfig: no task for leader level 1")
for tid, r in task.items():
    need = (100 - int(r["limit"])) // 10
    if len(nums(r["goalGrow"])) < need:
        bad("TaskConfig %d: goalGrow covers %d grades, need %d" % (tid, len(nums(r["goalGrow"])), need))
    extras = [nums(e, ":") for e in r["extra"].split(";")]
    if len(extras) < len(r["reward"].split(";")) or any(len(e) < need for e in extras):
        bad("TaskConfig %d: extra lists too short" % tid)
    currency_rewards("TaskConfig", tid, r["reward"])
    for f in ("name", "desc", "talk"):
        text("TaskConfig", tid, f, r[f])

# Codex.
for aid, r in archive.items():
    targets = nums(r["targetItem"])
    if not 2 <= len(targets) <= 8 or any(item[t]["type"] != "2" for t in targets):
        bad("ArchiveConfig %d: 2..8 ornament targets" % aid)
    if int(r["buff"]) < 3000:
        bad("ArchiveConfig %d: codex bonuses live in 3001+" % aid)
    currency_rewards("ArchiveConfig", aid, r["reward"])

# Guide.
for gid, r in guide.items():
    text("GuideConfig", gid, "dialogue", r["dialogue"], True)
    if r["type"] == "1" and r["targetData"] not in ("MainWin", "ShopWin", "BattleWin", "BossWin", "TeamWin",
                                                     "TrainingWin", "LeaderWin", "TalentWin", "Level"):
        bad("GuideConfig %d: unknown window %s" % (gid, r["targetData"]))

if problems:
    print("\n".join(problems))
    print("%d problem(s)" % len(problems))
    sys.exit(1)
print("selfcheck OK")
