#!/usr/bin/python3
"""Writes every design table of content/tables from the data modules beside it.

Run: /usr/bin/python3 tools/tables/gen.py   (deterministic: the same input gives the same files)

The TSV files are what the game reads. The numbers that set the pacing are the named constants
and small formulas in this file; content/README.md explains each one.
"""

import math
import sys

from common import (ATTR_CH, ATTR_EN, CUR_CH, CUR_EN, DIAMONDS, EXP, SKILLPTS, SUBS, VIEWS,
                    Art, Lang, ids, nice, rw, write_tsv)
import danmaku
import heroes
import items
import texts

L = Lang()
A = Art()
COUNTS = {}


def table(name, header, rows):
    COUNTS[name] = write_tsv(name, header, rows)


def attr_names(attrs, sep_ch="、", sep_en=" and "):
    return sep_ch.join(ATTR_CH[a] for a in attrs), sep_en.join(ATTR_EN[a] for a in attrs)


# ----------------------------------------------------------------------------------------------
# Fixed texts named by the rules.

def fixed_texts():
    for i, (ch, en) in enumerate(heroes.PLATFORMS):
        L.fixed(20 + i, ch, en)
    L.fixed(50, "钻石：招募主播、刷新商店、扩建办公室和背包都要用到它。", "Diamonds: for recruiting, shop refreshes and office or bag expansions.")
    L.fixed(51, "观看量：给主播升级、洗练属性、在商店买家具。", "Views: level up streamers, re-roll attributes and buy furniture.")
    L.fixed(52, "技能点：用来学习天赋，让整个事务所变强。", "Skill points: study talents that power up the whole agency.")
    L.fixed(53, "关注：关注越多，弹幕越难打，但奖励也越丰厚。", "Subscribers: the more you have, the tougher and richer the comments.")
    L.fixed(54, "Tibi的等级：主播的等级不能超过它，40级解锁图鉴。", "Tibi's level: no streamer can pass it. The codex opens at 40.")
    for tid, ch, en in [(100, "全部", "All"), (101, "家具", "Furniture"), (102, "主播", "Streamers"),
                        (103, "碎片", "Pieces"), (104, "主动技能", "Active skill"), (105, "被动技能", "Passive skill"),
                        (106, "地板", "Floors"), (107, "墙纸", "Walls")]:
        L.fixed(tid, ch, en)
    for a in range(1, 15):
        L.fixed(200 + a, ATTR_CH[a], ATTR_EN[a])
    L.fixed(5000, "资源不足，先去直播间和弹幕互动攒一攒吧~", "Not enough resources. Go chat with the comments and save up~")
    L.fixed(5001, "等级已经满了", "Level is already at max")
    L.fixed(5002, "阶级已经满了", "Rank is already at max")
    L.fixed(5003, "操作成功", "Done")
    L.fixed(5004, "观看一段广告，就能满血复活继续挑战！", "Watch a short ad to revive and keep going!")
    L.fixed(5005, "挑战失败", "Challenge failed")
    L.fixed(5006, "这位主播已经在办公室工作啦", "This streamer is already working in the office")
    L.fixed(5007, "效果", "Effect")
    L.fixed(5201, "离线收益将在 {0} 存满", "Offline earnings will be full at {0}")
    L.fixed(5202, "背包已满，礼盒先留着，整理背包后再来打开吧~", "Your bag is full. The box keeps its gifts until you make room~")
    L.fixed(5203, "存档损坏，已从备份恢复。损坏的存档 {0} 无法移开，在移开之前不会存档",
            "The save file was damaged; the game went on from its backup. The damaged file {0} could not be moved aside, so nothing is saved until it is")
    L.fixed(5204, "存档损坏，且没有可用的备份。损坏的存档 {0} 无法移开，在移开之前不会存档",
            "The save file was damaged and no backup could be used. The damaged file {0} could not be moved aside, so nothing is saved until it is")
    L.fixed(5205, "存档写入失败，下次存档时重试", "Saving failed (disk full?); retrying")
    L.fixed(22023, "别灰心！第一次挑战，Tibi帮你复活一次，继续加油！",
            "Don't give up! It's your first challenge, so Tibi revives you once. Keep going!")


# ----------------------------------------------------------------------------------------------
# Items and their bonuses.

CURRENCY_ROWS = [  # id, ident, name, des, skillDes, quality, icon
    (1, "views", ("观看量", "Views"), ("主播的人气证明，升级和购物都靠它。", "Proof of popularity. Spent on level-ups and shopping."),
     ("弹幕击破和主播直播都能获得。", "Earned from popped comments and streaming."), 1, "icon_views"),
    (2, "diamonds", ("钻石", "Diamonds"), ("珍贵的钻石，招募主播和扩建都需要。", "Precious diamonds for recruiting and expansions."),
     ("橙色弹幕、关卡、成就和Tibi的礼盒里都有。", "Found in orange comments, levels, achievements and Tibi's box."), 5, "icon_diamonds"),
    (3, "skill_points", ("技能点", "Skill Points"), ("学习天赋的点数。", "Points to study talents."),
     ("蓝色和紫色弹幕、任务和嘉宾挑战会给。", "From blue and purple comments, tasks and guest challenges."), 4, "icon_skillpoints"),
    (4, "subscribers", ("关注", "Subscribers"), ("关注你的观众数量，永远不会减少。", "How many viewers follow you. It never goes down."),
     ("绿色和蓝色弹幕会带来新关注。", "Green and blue comments bring new followers."), 2, "icon_subscribers"),
    (5, "exp", ("经验", "Exp"), ("Tibi升级和主播升阶用的经验。", "Exp for Tibi's level-ups and streamer rank-ups."),
     ("关卡、任务、嘉宾挑战和礼盒都能获得。", "From levels, tasks, guest challenges and gift boxes."), 3, "icon_exp"),
]

PRICES = {1: [500, 800, 1000, 1200, 1500, 2000], 2: [4000, 5000, 6000], 3: [15000, 20000, 25000],
          4: [60000, 80000, 100000], 5: [250000, 300000, 350000]}
DECOR_PRICES = {1: 1500, 2: 8000, 3: 30000, 4: 120000, 5: 400000}
# Bonus amounts by quality: relative income (x1e4) per currency kind, flat diamonds, flat attribute.
REL_VIEWS = {1: 400, 2: 800, 3: 1200, 4: 1800, 5: 2500}
REL_SUBS = {1: 500, 2: 800, 3: 1200, 4: 1800, 5: 2500}
REL_SP = {3: 1000, 4: 1500, 5: 2500}
ABS_DIAMONDS = {4: 1, 5: 2}
ATTR_ONE = {1: 2, 2: 3}
ATTR_TWO = {3: 3, 4: 5, 5: 10}

ORN_IDS = {}       # ident -> item id
ITEM_ROWS = []
ITEMBUFF_ROWS = []
PIECE_PRICE = {1: 400, 2: 800, 3: 1600, 4: 3000, 5: 5000}


def skill_des_reward(cur, vt):
    if vt == 2:
        return L.add(31400, "所有主播的直播%s收益 ×(1+{0})" % CUR_CH[cur],
                     "Every streamer's %s income ×(1+{0})" % CUR_EN[cur])
    return L.add(31400, "每次直播的%s收益 +{0}" % CUR_CH[cur], "+{0} %s per stream payout" % CUR_EN[cur])


def skill_des_attr(attrs):
    ch, en = attr_names(attrs)
    return L.add(31400, "办公室在岗主播的%s属性 +{0}" % ch, "Working streamers' %s +{0}" % en)


def build_items():
    for cid, ident, name, des, tip, quality, icon in CURRENCY_ROWS:
        aid = A.add(10000 + cid, icon, "01_Public", "currency icon: %s" % name[1])
        ITEM_ROWS.append([cid, ident, L.add(31500, *name), 0, 0, 8, quality, 0, L.add(31500, *des),
                          L.add(31500, *tip), aid])
    decor_tip = L.add(31400, "纯装饰，让整个办公室焕然一新。", "Pure decoration: gives the whole office a new look.")
    next_id = 1101
    for quality in range(1, 6):
        for k, (ident, nch, nen, dch, den, bonus) in enumerate(items.ORNAMENTS[quality]):
            iid = next_id
            next_id += 1
            ORN_IDS[ident] = iid
            price = PRICES[quality][k % len(PRICES[quality])]
            if bonus in ("v", "s", "p", "d"):
                cur = {"v": VIEWS, "s": SUBS, "p": SKILLPTS, "d": DIAMONDS}[bonus]
                if bonus == "d":
                    ITEMBUFF_ROWS.append([iid, 1, cur, "0", 1, ABS_DIAMONDS[quality]])
                    sdes = skill_des_reward(cur, 1)
                else:
                    value = {"v": REL_VIEWS, "s": REL_SUBS, "p": REL_SP}[bonus][quality]
                    ITEMBUFF_ROWS.append([iid, 1, cur, "0", 2, value])
                    sdes = skill_des_reward(cur, 2)
                price = int(price * 1.5)
            else:
                value = ATTR_ONE[quality] if len(bonus) == 1 else ATTR_TWO[quality]
                ITEMBUFF_ROWS.append([iid, 2, 0, ids(bonus), 1, value])
                sdes = skill_des_attr(bonus)
            aid = A.add(10000 + iid, "item_%d" % iid, "Texture_Item",
                        "furniture q%d: %s (%s)" % (quality, nen, nch))
            ITEM_ROWS.append([iid, ident, L.add(31000, nch, nen), price, iid, 2, quality, 1,
                              L.add(31200, dch, den), sdes, aid])
    for base, rows, kind, tname in ((1300, items.FLOORS, 3, "floor"), (1350, items.WALLS, 4, "wall")):
        for k, (ident, nch, nen, dch, den, quality) in enumerate(rows):
            iid = base + k
            price = 0 if k == 0 else DECOR_PRICES[quality]
            aid = A.add(10000 + iid, "item_%d" % iid, "Texture_Item", "%s q%d: %s (%s)" % (tname, quality, nen, nch))
            ITEM_ROWS.append([iid, ident, L.add(31000, nch, nen), price, 0, kind, quality, 1,
                              L.add(31200, dch, den), decor_tip, aid])


# ----------------------------------------------------------------------------------------------
# Streamers, skills, buffs, live income, pieces.

TIER_ATTACK = {1: 22, 2: 30, 3: 40, 4: 50, 5: 60}
TIER_RANGE = {1: (20, 60), 2: (30, 70), 3: (40, 90), 4: (60, 100), 5: (80, 120)}
TIER_SCALE = {1: 1.0, 2: 1.25, 3: 1.5, 4: 1.8, 5: 2.2}
TIER_WEIGHT = {1: 100, 2: 50, 3: 25, 4: 10, 5: 4}
HERO_TIER = {}
HERO_ATTRS = {}
HERO_ROWS, SKILL_ROWS, BUFF_ROWS, LIVE_ROWS = [], [], [], []


def attack_at(base, streamer_level):
    return base * (1 + 0.1 * (streamer_level - 1))


def skill_for(h, tier, base_attack):
    """One buff definition per streamer from its archetype; data has one entry per skill level."""
    arche = h[10]
    attrs = h[6]
    s = TIER_SCALE[tier]
    lv = range(10)
    cd = "0"
    active = arche in ("barrage", "snipe", "unique", "rally", "focus", "convert", "weaken", "storm")
    # trigger, type, calc, overlap, shut, atkTarget, effTarget, attrs, maxLimit, time, interval, prob
    if arche == "aura":
        data = [(0.05 + 0.025 * i) * s for i in lv]
        row = (1, 2, 1, 0, 1, 0, 0, ids(attrs[:2]), 1, -1, 100, "10000")
        ach, aen = attr_names(attrs[:2])
        des = ("直播间话题每命中%s中的一个，全队最终伤害+{0}倍。" % ach,
               "For each room topic among %s: team final damage +{0}×." % aen)
    elif arche == "dot":
        data = [(0.2 + 0.05 * i) * s for i in lv]
        row = (2, 8, 1, 3, 1, 0, 1, "0", 1, 3, 100, "2500")
        des = ("点击弹幕时有25%概率点燃它，3秒内每秒受到全队攻击力×{0}的伤害。",
               "Each tap has a 25% chance to set the comment ablaze: team attack ×{0} per second for 3 s.")
    elif arche == "deepen":
        data = [(0.05 + 0.02 * i) * s for i in lv]
        row = (2, 5, 1, 2, 2, 0, 1, "0", 3, 4, 100, "3000")
        des = ("点击弹幕时有30%概率让它破防，受到的伤害+{0}倍，最多叠3层。",
               "Each tap has a 30% chance to break the comment's guard: damage taken +{0}×, up to 3 stacks.")
    elif arche == "overlay":
        data = [(1.0 + 0.25 * i) * s for i in lv]
        row = (2, 4, 1, 4, 1, 0, 1, "0", 5, 5, 100, "10000")
        des = ("连续点击同一条弹幕5次，额外造成上一击{0}倍的伤害。",
               "Hit the same comment 5 times in a row for a bonus of {0}× the last hit.")
    elif arche == "firsthit":
        data = [(0.2 + 0.08 * i) * s for i in lv]
        row = (4, 6, 1, 0, 1, 0, 0, "0", 1, -1, 100, "10000")
        des = ("每条弹幕受到的第一次点击，伤害+{0}倍。", "The first tap on every comment deals +{0}× damage.")
    elif arche == "selfatk":
        data = [attack_at(base_attack, 10 * i + 5) * 0.3 for i in lv]
        row = (4, 1, 1, 0, 1, 0, 0, "0", 1, -1, 100, "10000")
        des = ("上场后自身攻击力+{0}。", "While on the team: own attack +{0}.")
    elif arche == "chain":
        data = [1.0 for i in lv]
        row = (4, 10, 1, 0, 1, 0, 0, "0", 1, -1, 100, "10000")
        des = ("击破一条弹幕后，0.5秒后再自动击破一条更低品质的弹幕，可以连锁！（强度{0}）",
               "After a comment pops, another of lower colour pops 0.5 s later, and it chains! (power {0})")
    elif arche == "barrage":
        data = [(0.3 + 0.07 * i) * s for i in lv]
        row = (3, 3, 1, 3, 1, 2, 0, "0", 1, 5, 100, "10000")
        cd = ids([30, 30, 29, 28, 27, 26, 25, 24, 23, 22, 20])
        des = ("释放后5秒内，每秒对全屏弹幕造成全队攻击力×{0}的伤害。",
               "For 5 s, every comment on screen takes team attack ×{0} each second.")
    elif arche == "snipe":
        data = [(0.8 + 0.2 * i) * s for i in lv]
        row = (3, 3, 1, 3, 1, 1, 0, "0", 1, 6, 50, "10000")
        cd = ids([25, 25, 24, 24, 23, 22, 21, 20, 19, 18, 16])
        des = ("释放后6秒内，每0.5秒狙击一条随机弹幕，造成全队攻击力×{0}的伤害。",
               "For 6 s, snipe a random comment every 0.5 s for team attack ×{0}.")
    elif arche == "unique":
        data = [(2.0 + 0.6 * i) * s for i in lv]
        row = (3, 9, 1, 3, 1, 0, 0, "0", 1, 10, 100, "10000")
        cd = ids([24, 24, 23, 22, 21, 20, 19, 18, 17, 16, 14])
        des = ("释放后10秒内，每秒蓄满一次必杀：下一次点击伤害×(1+{0})。",
               "For 10 s, a finisher charges every second: the next tap deals ×(1+{0}).")
    elif arche == "rally":
        data = [attack_at(base_attack, 10 * i + 5) * 0.5 for i in lv]
        row = (3, 1, 1, 3, 1, 0, 3, "0", 1, 15, 100, "10000")
        cd = ids([40, 40, 39, 38, 37, 36, 35, 34, 33, 32, 30])
        des = ("释放后15秒内，全队每位主播攻击力+{0}。", "For 15 s, every streamer on the team gets +{0} attack.")
    elif arche == "focus":
        data = [(0.3 + 0.07 * i) * s for i in lv]
        row = (3, 2, 1, 3, 1, 0, 0, "0", 1, 10, 100, "10000")
        cd = ids([35, 35, 34, 33, 32, 31, 30, 29, 28, 27, 25])
        des = ("释放后10秒内，所有伤害+{0}倍。", "For 10 s, all damage +{0}×.")
    elif arche == "convert":
        data = [(0.5 + 0.15 * i) * s for i in lv]
        row = (3, 7, 1, 3, 1, 0, 0, ids(attrs[:1]), 1, 20, 100, "10000")
        cd = ids([40, 40, 39, 38, 37, 36, 35, 34, 33, 32, 30])
        ach, aen = attr_names(attrs[:1])
        des = ("释放后20秒内，把自身%s属性的{0}倍转化为攻击力。" % ach,
               "For 20 s, gain attack equal to {0}× own %s." % aen)
    elif arche == "weaken":
        data = [(0.2 + 0.05 * i) * s for i in lv]
        row = (3, 5, 1, 3, 1, 0, 2, "0", 1, 8, 100, "10000")
        cd = ids([30, 30, 29, 28, 27, 26, 25, 24, 23, 22, 20])
        des = ("释放后8秒内，全屏弹幕受到的伤害+{0}倍。", "For 8 s, every comment on screen takes +{0}× damage.")
    elif arche == "storm":
        data = [(0.15 + 0.04 * i) * s for i in lv]
        row = (3, 8, 1, 3, 1, 0, 2, "0", 1, 5, 100, "10000")
        cd = ids([30, 30, 29, 28, 27, 26, 25, 24, 23, 22, 20])
        des = ("释放后5秒内，全屏弹幕每秒受到全队攻击力×{0}的伤害。",
               "For 5 s, every comment on screen takes team attack ×{0} each second.")
    else:
        raise ValueError(arche)
    return active, row, [int(round(v * 10000)) for v in data], cd, des


def build_heroes():
    counts = {a: 0 for a in range(1, 15)}
    for h in heroes.HEROES:
        (hid, ident, name, sex, platform, tier, attrs, cur, des, sname, arche, lines) = h
        assert len(set(attrs)) == 4 and all(1 <= a <= 14 for a in attrs), hid
        for a in attrs:
            counts[a] += 1
        HERO_TIER[hid] = tier
        HERO_ATTRS[hid] = attrs
        attack = TIER_ATTACK[tier] + (hid * 7) % 5 - 2
        lo, hi = TIER_RANGE[tier]
        jitter = (hid * 13) % 7
        values = [hi - jitter, (lo + hi) // 2 + jitter, lo + 10 + (hid % 5) * 2, lo + (hid % 3) * 3]
        skill_id, buff_id = 5000 + hid - 1000, 6000 + hid - 1000
        active, brow, data, cd, sdes = skill_for(h, tier, attack)
        trig, btype, calc, overlap, shut, atk, eff, battrs, maxlimit, time, interval, prob = brow
        BUFF_ROWS.append([buff_id, trig, btype, calc, overlap, shut, atk, eff, battrs, maxlimit, time,
                          interval, prob, ids(data)])
        SKILL_ROWS.append([skill_id, "skill_" + ident, L.add(30400, *sname), 1 if active else 0, buff_id,
                           0, cd, L.add(30500, *sdes, share=False)])
        head = A.add(20000 + hid, "head_%d" % hid, "Texture_Head", "streamer head: %s (%s)" % (name[1], name[0]))
        portrait = A.add(30000 + hid, "portrait_%d" % hid, "Texture_Portrait",
                         "streamer portrait: %s (%s)" % (name[1], name[0]))
        cells = ["%d:%d" % (a, v) for a, v in zip(attrs, values)]
        HERO_ROWS.append([hid, ident, L.add(30000, *name), 1, sex, platform, attack] + cells +
                         [skill_id, 0, L.add(30100, *des), head, portrait])
        LIVE_ROWS.append(live_row(hid, tier, cur))
        # The streamer's pieces: item id = streamer id + 1000.
        pid = hid + 1000
        paid = A.add(10000 + pid, "piece_%d" % hid, "Texture_Item", "pieces of %s (head with a badge)" % name[1])
        ITEM_ROWS.append([pid, "piece_" + ident, L.add(30200, name[0] + "的碎片", "Pieces of " + name[1]),
                          PIECE_PRICE[tier], 0, 9, tier, 1,
                          L.add(30300, "%s的应援碎片，攒够了就能为TA升阶。" % name[0],
                                "%s's fan tokens. Save enough to rank them up." % name[1]),
                          L.add(31400, "主播碎片：重复招募会获得30个。", "Streamer pieces: a duplicate recruit gives 30."),
                          paid])
    return counts


def live_row(hid, tier, cur):
    if cur == VIEWS:
        return [hid, VIEWS, 10, 15 + 5 * tier, [1, 2, 2, 3, 3][tier - 1], 1]
    if cur == SUBS:
        return [hid, SUBS, 60, 10 + 10 * tier, 30, 1]
    if cur == SKILLPTS:
        return [hid, SKILLPTS, 600, 1, 1, 20 - 2 * tier]
    return [hid, DIAMONDS, 3600, 1 if tier < 5 else 2, 1, 25 if tier < 5 else 20]


# ----------------------------------------------------------------------------------------------
# Raffle, rates, re-roll bands.

def build_raffle():
    rows = []
    for r in range(1000, 1042):
        hid = 1042 if r == 1000 else r
        rows.append([r, "hero_%d" % hid, 1, 1, hid, TIER_WEIGHT[HERO_TIER[hid]]])
    extra = [(VIEWS, 2000, 600), (VIEWS, 5000, 250), (EXP, 50, 500), (EXP, 150, 200), (SKILLPTS, 5, 400),
             (SKILLPTS, 15, 120), (DIAMONDS, 3, 200), (DIAMONDS, 10, 50), (SUBS, 300, 200),
             (ORN_IDS["gaming_chair"], 1, 40), (ORN_IDS["coffee_machine"], 1, 40), (ORN_IDS["neon_sign"], 1, 20),
             (ORN_IDS["arcade"], 1, 15), (ORN_IDS["cat_tree"], 1, 40), (ORN_IDS["golden_mic"], 1, 5)]
    for k, (item, nums, weight) in enumerate(extra):
        rows.append([2001 + k, "item_%d_x%d" % (item, nums), 2, nums, item, weight * 2])
    table("RaffleConfig", ["id", "identName", "rewardType", "nums", "reward", "weight"], rows)


def build_rates():
    rows = []
    for lvl in range(1, 101):
        r = 200 * (lvl - 1)
        # Levels up to 8 cost half, rising to the full curve at 20: the office's views and the live room's grind keep
        # the first team climbing between chapter 1's levels.
        cost = 0 if lvl == 100 else nice(50 * lvl ** 2.1 * min(1.0, 0.5 + 0.5 * max(0, lvl - 8) / 12))
        rows.append([lvl, r, r, r, r, 1000 * (lvl - 1), cost])
    table("LevelRateConfig", ["id", "first", "second", "third", "fourth", "attack", "cost"], rows)
    q = [(1, 0, 0, 10, 100), (2, 2000, 3000, 20, 300), (3, 5000, 8000, 40, 800), (4, 10000, 15000, 80, 2000),
         (5, 20000, 25000, 0, 0)]
    table("QualityRateConfig", ["id", "first", "second", "third", "fourth", "attack", "cost", "expCost"],
          [[i, r, r, r, r, a, c, e] for i, r, a, c, e in q])
    edges = [0, 50, 100, 200, 300, 450, 600, 800, 1000, 1300, 1600, 2000, 2500, 3000, 3600, 4300, 5000, 100000]
    rows = []
    for k in range(len(edges) - 1):
        rows.append([k + 1, edges[k], edges[k + 1], nice(200 + 20 * edges[k])])
    table("HeroClearConfig", ["id", "min", "max", "cost"], rows)


# ----------------------------------------------------------------------------------------------
# Danmaku texts.

def build_danmaku():
    rows = []
    nid = 1
    for a in range(1, 15):
        for ch, en in danmaku.BY_ATTR[a]:
            rows.append([nid, L.add(33000, ch, en), str(a)])
            nid += 1
    for ch, en, attrs in danmaku.MULTI:
        rows.append([nid, L.add(33000, ch, en), ids(attrs)])
        nid += 1
    table("DanmakuConfig", ["id", "content", "attribute"], rows)


# ----------------------------------------------------------------------------------------------
# Talents.

def build_talents():
    trows, srows = [], []

    def talent(tid, ident, name, des, effect, costs, levels):
        """levels: one talent-skill row (without id) per level, each cumulative."""
        assert len(costs) == len(levels)
        sids = []
        for k, lv in enumerate(levels):
            sid = tid * 100 + k + 1
            srows.append([sid] + lv)
            sids.append(sid)
        trows.append([tid, ident, L.add(32000, *name), L.add(32000, *des), L.add(32000, *effect),
                      len(levels), ids(costs), ids(sids)])

    # type, scene, earnings, attribute, nature, attackType, probability, quality, valueType, value
    def live_attack(v):
        return [4, 1, 0, 0, 1, 1, 10000, 0, 2, int(round(v * 10000))]

    def crit(p):
        return [4, 1, 0, 0, 1, 0, int(round(p * 10000)), 0, 2, 0]

    talent(101, "live_attack_1", ("弹幕互动", "Chat Interaction"), ("和弹幕互动得更积极，点击伤害更高。", "Engage the chat harder: taps hit harder."),
           ("直播间点击伤害提高", "Live-room tap damage up"), [2, 5, 10, 20], [live_attack(v) for v in (0.05, 0.10, 0.15, 0.20)])
    talent(102, "live_views", ("流量密码", "The Traffic Code"), ("掌握流量密码，白色弹幕掉落更多观看量。", "Crack the traffic code: white comments drop more views."),
           ("弹幕观看量奖励提高", "Views from comments up"), [15, 25, 40, 60, 90],
           [[1, 1, 1, 0, 1, 0, 10000, 0, 2, int(v * 10000)] for v in (0.1, 0.2, 0.3, 0.4, 0.5)])
    talent(103, "live_attack_2", ("控场大师", "Master of the Room"), ("一个眼神，全场弹幕都听你的。", "One look and every comment obeys."),
           ("直播间点击伤害大幅提高", "Live-room tap damage greatly up"), [40, 70, 110, 160, 220],
           [live_attack(v) for v in (0.2, 0.4, 0.6, 0.8, 1.0)])
    talent(201, "team_slot", ("三人同台", "Three on Stage"), ("直播间开放第三个主播位。", "Opens the third streamer slot of the live room."),
           ("直播间主播位+1", "Live-room slots +1"), [5], [[3, 1, 0, 0, 1, 0, 10000, 0, 1, 1]])
    talent(301, "boss_slot_1", ("嘉宾邀请函", "Guest Invitation"), ("多邀请一位嘉宾主播来挑战。", "Invite one more guest streamer."),
           ("嘉宾挑战位+1", "Guest slots +1"), [40], [[3, 2, 0, 0, 1, 0, 10000, 0, 1, 1]])
    talent(302, "boss_slot_2", ("嘉宾满座", "Full House"), ("人脉越来越广，嘉宾排着队来。", "Your network grows: guests queue up."),
           ("嘉宾挑战位再+1，满级+2", "Guest slots +1, +2 at max"), [80, 150], [[3, 2, 0, 0, 1, 0, 10000, 0, 1, v] for v in (1, 2)])
    talent(401, "crit_1", ("灵光一闪", "Flash of Insight"), ("偶尔来一下神操作，伤害翻倍。", "Now and then a genius tap deals double damage."),
           ("点击暴击概率", "Tap critical chance"), [5, 10, 20], [crit(p) for p in (0.02, 0.03, 0.04)])
    talent(402, "crit_2", ("神之一手", "Divine Touch"), ("神操作越来越多了。", "Genius taps come more often."),
           ("点击暴击概率", "Tap critical chance"), [30, 45, 65, 90], [crit(p) for p in (0.05, 0.06, 0.07, 0.08)])
    talent(403, "crit_3", ("天选之人", "The Chosen One"), ("你就是天选主播！", "You are the chosen streamer!"),
           ("点击暴击概率", "Tap critical chance"), [100, 130, 160, 200, 250, 300],
           [crit(p) for p in (0.09, 0.10, 0.11, 0.12, 0.13, 0.15)])
    talent(501, "danmaku_count", ("热度爆棚", "Off the Charts"), ("直播间热度越高，弹幕刷得越快。", "The hotter the room, the faster the comments."),
           ("每秒弹幕数量提高", "More comments per second"), [20, 40, 70, 110, 160],
           [[5, 1, 0, 0, 1, 0, 10000, 0, 1, v] for v in (1, 2, 3, 4, 5)])

    def nature(v):
        return [2, 1, 0, 0, 1, 0, 10000, 0, 2, int(round(v * 10000))]

    talent(601, "income_1", ("勤劳致富", "Hard Work Pays"), ("办公室里的主播直播收益提高。", "Office streamers earn more from streaming."),
           ("直播收益提高", "Streaming income up"), [3, 8, 15, 25], [nature(v) for v in (0.05, 0.10, 0.15, 0.20)])
    talent(602, "income_2", ("金牌经纪", "Star Manager"), ("经纪人出马，收益更上一层楼。", "A pro manager takes earnings higher."),
           ("直播收益提高", "Streaming income up"), [40, 60, 85, 120], [nature(v) for v in (0.25, 0.30, 0.35, 0.40)])
    talent(603, "income_3", ("商业帝国", "Business Empire"), ("事务所已经是一个商业帝国了。", "The agency is a business empire now."),
           ("直播收益大幅提高", "Streaming income greatly up"), [150, 200, 260, 330, 400],
           [nature(v) for v in (0.42, 0.44, 0.46, 0.48, 0.50)])

    colour = [("绿色", "green"), ("蓝色", "blue"), ("紫色", "purple"), ("橙色", "orange")]
    chance = [(0.01, 0.02, 0.03, 0.04, 0.05), (0.002, 0.004, 0.006, 0.008, 0.01),
              (0.001, 0.002, 0.003, 0.004, 0.005), (0.0004, 0.0008, 0.0012, 0.0016, 0.002)]
    costs = [[5, 10, 20, 35, 50], [10, 20, 35, 50, 70], [15, 30, 45, 60, 80], [20, 40, 60, 80, 100]]
    titles = [("话题热度", "Topic Buzz"), ("忠实观众", "Loyal Viewers"), ("铁杆粉丝", "Die-Hard Fans"), ("神秘土豪", "Mystery Whale")]
    for g in range(7, 21):
        a = g - 6
        ach, aen = ATTR_CH[a], ATTR_EN[a]
        for i in range(4):
            cch, cen = colour[i]
            talent(g * 100 + i + 1, "%s_q%d" % (ATTR_EN[a].lower(), i + 2),
                   ("%s·%s" % (ach, titles[i][0]), "%s: %s" % (aen, titles[i][1])),
                   ("话题为%s时，%s弹幕出现得更频繁。" % (ach, cch), "In %s rooms, %s comments show up more often." % (aen, cen)),
                   ("%s弹幕出现概率提高" % cch, "%s comment chance up" % cen.capitalize()), costs[i],
                   [[6, 1, 0, a, 1, 0, 10000, i + 2, 2, int(round(v * 10000))] for v in chance[i]])
        talent(g * 100 + 5, "%s_boss_diamonds" % ATTR_EN[a].lower(),
               ("%s·嘉宾赞助" % ach, "%s: Guest Sponsor" % aen),
               ("嘉宾主播的挑战属性含%s时，钻石奖励更多。" % ach, "Guest challenges with %s pay more diamonds." % aen),
               ("嘉宾钻石奖励增加", "Guest diamond reward up"), [10, 25, 45, 70, 100],
               [[6, 2, 2, a, 1, 0, 10000, 0, 1, v] for v in (1, 2, 3, 4, 5)])
    table("TalentConfig", ["id", "identName", "name", "des", "effectDes", "maxlevel", "cost", "talentBuff"], trows)
    table("TalentSkillConfig", ["id", "type", "scene", "earningsType", "attributeType", "natureType", "attackType",
                                "probability", "quality", "valueType", "value"], srows)


# ----------------------------------------------------------------------------------------------
# Achievements.

def build_achievements():
    rows = []
    next_id = [1001]

    def chain(kind, goals, rtype, rewards, level=0, dir_hero="0", dir_item=0, slot=0):
        names = texts.ACH_NAMES[kind]
        first = next_id[0]
        for k, goal in enumerate(goals):
            aid = next_id[0]
            next_id[0] += 1
            nxt = aid + 1 if k + 1 < len(goals) else 0
            rows.append([aid, "%s_%d" % (kind, k + 1), L.add(35500, *names[k]), rw(rewards(k)), rtype, goal, level,
                         0, dir_hero, dir_item, slot, nxt])
        return first

    # Diamonds buy draws and every draw can complete another rung, so the rungs a new agency reaches in its first
    # half hour pay a token; the rungs of the first hours and after pay for the roster's growth.
    chain("heroGot", [1, 3, 5, 8, 12, 16, 20, 25, 30, 36, 42], 1,
          lambda k: [(DIAMONDS, [1, 1, 2, 3, 8, 15, 30, 45, 55, 65, 75][k]), (EXP, 30 + 60 * k * k)])
    chain("quality", [1, 3, 5, 10, 15, 20], 2, lambda k: [(DIAMONDS, [2, 3, 8, 60, 120, 150][k]), (SKILLPTS, 10 + 10 * k)])
    chain("views", [1000, 10000, 100000, 1000000, 10000000, 100000000], 3,
          lambda k: [(DIAMONDS, [2, 5, 40, 70, 100, 130][k]), (EXP, 30 + 300 * k * k)], dir_item=VIEWS)
    chain("subs", [1000, 10000, 50000, 200000, 1000000, 5000000], 3,
          lambda k: [(DIAMONDS, [2, 5, 50, 80, 110, 140][k]), (SKILLPTS, 5 + 10 * k)], dir_item=SUBS)
    chain("heroSlot", [3], 4, lambda k: [(DIAMONDS, 5), (EXP, 300)], slot=1)
    chain("bossSlot", [3, 4, 5], 4, lambda k: [(DIAMONDS, 40 + 20 * k), (EXP, 500 + 500 * k)], slot=2)
    chain("office", [1], 5, lambda k: [(DIAMONDS, 5), (VIEWS, 5000)])
    chain("buy", [1, 3, 5], 6, lambda k: [(DIAMONDS, 1 + 2 * k), (EXP, 40 + 60 * k)])
    chain("lv10", [1, 3, 5, 10], 7, lambda k: [(DIAMONDS, [2, 5, 25, 35][k]), (EXP, 100 + 150 * k)], level=10)
    chain("lv50", [1, 3, 5], 7, lambda k: [(DIAMONDS, 80 + 40 * k), (SKILLPTS, 50 + 30 * k)], level=50)
    chain("lv100", [1, 3], 7, lambda k: [(DIAMONDS, 200 + 100 * k), (SKILLPTS, 150 + 100 * k)], level=100)
    # One fetter per attribute: own the three streamers whose main topic it is.
    by_primary = {}
    for h in heroes.HEROES:
        by_primary.setdefault(h[6][0], []).append(h[0])
    fetter = [("饭桶三人组", "The Foodie Trio"), ("快乐源泉", "Fountain of Joy"), ("天籁乐团", "Heavenly Band"),
              ("舞林大会", "Dance-Off Crew"), ("开黑车队", "Squad Queue"), ("虚拟天团", "Virtual Idol Group"),
              ("影评联盟", "Critics' Guild"), ("二次元同好会", "Otaku Club"), ("知识天团", "Brain Trust"),
              ("生活家", "Life Artists"), ("探险小队", "Expedition Team"), ("毛孩子联盟", "Fur Family"),
              ("带货天团", "Sales Dream Team"), ("老铁情深", "Buddies Forever")]
    for a in range(1, 15):
        aid = next_id[0]
        next_id[0] += 1
        rows.append([aid, "fetter_%s" % ATTR_EN[a].lower(), L.add(35500, *fetter[a - 1]),
                     rw([(DIAMONDS, 5), (SKILLPTS, 30)]), 8, 3, 0, 0, ids(by_primary[a]), 0, 0, 0])
    table("AchivementConfig", ["id", "identName", "name", "reward", "type", "goal", "level", "quality", "dirHero",
                               "dirIten", "slotType", "next"], rows)


# ----------------------------------------------------------------------------------------------
# Office and bag expansion, shop.

def build_expansions():
    table("TileConfig", ["id", "cost"], [[n, c] for n, c in
                                          enumerate([30, 50, 80, 110, 140, 170, 200, 230, 260, 280, 300], 1)])
    table("BagExpanConfig", ["id", "itemCapacity", "heroCapacity", "itemCost", "heroCost"],
          [[n, 10 * n, 0, 20 + 10 * (n - 1), 0] for n in range(1, 16)])
    shop = [(1, "beanbag", ORN_IDS["beanbag"], 1, 1), (2, "ring_light", ORN_IDS["ring_light"], 2, 1),
            (3, "gaming_chair", ORN_IDS["gaming_chair"], 3, 1)]
    table("ShopConfig", ["id", "identName", "goods", "order", "nums"], [list(r) for r in shop])


# ----------------------------------------------------------------------------------------------
# Levels.

def level_heroes():
    """Opponents: chapters 1..3 meet the common streamers, 4..6 the rarer ones, 7..10 the stars;
    every pool is walked in a fixed shuffled order so nobody shows up much more than the rest."""
    import random
    rng = random.Random(2024)
    by_tier = {t: [h[0] for h in heroes.HEROES if h[5] == t] for t in range(1, 6)}
    pools = {"early": by_tier[1] + by_tier[2], "mid": by_tier[2] + by_tier[3], "late": by_tier[3] + by_tier[4],
             "finale": by_tier[3] + by_tier[4] + by_tier[5]}
    for pool in pools.values():
        rng.shuffle(pool)
    cursor = {name: 0 for name in pools}

    def take(name):
        pool = pools[name]
        hid = pool[cursor[name] % len(pool)]
        cursor[name] += 1
        return hid

    plan = []
    for c in range(1, 11):
        band = "early" if c <= 3 else "mid" if c <= 6 else "late"
        plan.append([take(band) for _ in range(9)] + [take("finale")])
    return plan


CHAPTER1_RAMP = 1.47     # HP factor a level from level 106 to the chapter 1 finale
CHAPTER2_STEP = 1.15     # level 201 against the finale: its goal is 5 lower, so the finale's team cannot walk through
# Chapters 7..9 and the first levels of chapter 10 climb barely faster than chapters 4..6, so a week of play reaches
# chapter 9 or 10; the last levels of chapter 10 then steepen, so its finale stays the goal that outlasts the rest.
LATE_STEP = 1.004        # HP factor a level from level 62 to FINALE_FROM
FINALE_FROM = 92
FINALE_STEP = 1.16       # HP factor a level after FINALE_FROM (level 100: 11.8k)
# The HP of level 30 that chapters 4..10 are built on (they were tuned from it and stay as they were).
LEVEL30_HP = 90 * 1.115 ** 4 * 1.42 ** 5 * 1.063 ** 20


def level_hp(n):
    """Base danmaku HP of the n-th level: chapter 1 opens gently and then asks for the first team's live-room grind,
    chapters 2 and 3 climb evenly from just above the finale to level 30 while the team forms, chapters 4..9 stay
    nearly level (growth then comes slowly, from ranks, talents and re-rolls, and the goal still rises) so a week of
    play reaches chapter 9 or 10, and chapter 10's last levels steepen so its finale stays a long-term goal."""
    if n <= 10:
        hp = 90 * 1.115 ** (min(n, 5) - 1)
        if n > 5:
            hp *= CHAPTER1_RAMP ** (n - 5)
        return int(round(hp))
    if n <= 30:
        start = level_hp(10) * CHAPTER2_STEP
        return int(round(start * (round(LEVEL30_HP) / start) ** ((n - 11) / 19)))
    hp = LEVEL30_HP
    if n > 30:
        hp *= 1.005 ** (min(n, 61) - 30)
    if n > 61:
        hp *= LATE_STEP ** (min(n, FINALE_FROM) - 61)
    if n > FINALE_FROM:
        hp *= FINALE_STEP ** (n - FINALE_FROM)
    return int(round(hp))


def level_diamonds(c):
    """Diamonds of an odd level (and level 5) of chapter c >= 2: chapter 2 follows the first half hour and pays
    little, so its levels do not buy a second wave of draws; from chapter 3 on they pay for the roster."""
    return 3 if c == 2 else 5 + c


def build_levels():
    rows = []
    plan = level_heroes()
    hero_by_id = {h[0]: h for h in heroes.HEROES}
    for c in range(1, 11):
        title = L.add(34000, *texts.CHAPTERS[c - 1])
        for pos in range(1, 11):
            n = (c - 1) * 10 + pos
            lid = c * 100 + pos
            hid = plan[c - 1][pos - 1]
            h = hero_by_id[hid]
            hp = level_hp(n)
            goal = min(35, 15 + (n - 1) // 6 + (5 if pos == 10 else 0))
            if c == 1:
                # Chapter 1 pays little in diamonds so recruiting stays a choice; exp keeps Tibi moving.
                rewards = [(DIAMONDS, 10), (EXP, 90)] if pos == 10 else [(VIEWS, 300 * pos), (EXP, 30 + 6 * pos)]
            else:
                exp = nice(40 * c ** 1.6 * (1 + pos / 10))
                if pos == 10:
                    rewards = [(DIAMONDS, 20 + 3 * c), (EXP, exp * 2)]
                elif pos == 5:
                    rewards = [(SKILLPTS, 5 + 3 * c), (DIAMONDS, level_diamonds(c))]
                elif pos % 2:
                    rewards = [(DIAMONDS, level_diamonds(c)), (EXP, exp)]
                else:
                    rewards = [(VIEWS, nice(2000 * c ** 2.2)), (EXP, exp)]
            hook = L.add(34100, *texts.LEVEL_HOOKS[pos - 1])
            goal_line = L.add(34100, "45秒内拿下%d点人气即可通关。" % goal, "Score %d hype points within 45 s to clear." % goal)
            boss_line = h[11][(n + c) % 2]
            tibi = texts.TIBI_LINES[(n * 3) % len(texts.TIBI_LINES)]
            retort = texts.BOSS_RETORTS[n % len(texts.BOSS_RETORTS)]
            if lid == 101:
                dialogue = [(1, L.add(34300, *boss_line)),
                            (0, L.add(34300, "主人，这是我们的第一场挑战！点击弹幕就能击破它们。",
                                      "Boss, our first challenge! Tap the comments to pop them.")),
                            (0, L.add(34300, "彩色的弹幕人气更高，优先点它们！", "Coloured comments are worth more hype. Go for them first!")),
                            (1, L.add(34300, *retort))]
            else:
                dialogue = [(1, L.add(34300, *boss_line)), (0, L.add(34300, *tibi)), (1, L.add(34300, *retort))]
            rows.append([lid, hid, ids(h[6][:2]), hp, "1;2;3;4;5", goal, rw(rewards),
                         ";".join("%d:%d" % d for d in dialogue), ids([hook, goal_line]), title])
    table("LevelConfig", ["id", "hero", "attribute", "hp", "score", "goal", "reward", "dialogue", "desc", "title"], rows)


# ----------------------------------------------------------------------------------------------
# Leader.

def leader_cost(v):
    early = {1: 20, 2: 40, 3: 70, 4: 110}
    return early.get(v, nice(10 * v ** 1.6))


def build_leader():
    rows = []
    q1 = [ORN_IDS[i] for i, *_ in items.ORNAMENTS[1]]
    for look in range(1, 11):
        A.add(40000 + look, "tibi_%d" % look, "Texture_Head", "Tibi the mascot, look %d of 10 (levels %d-%d)" % (look, look * 10 - 9, look * 10))
        A.add(41000 + look, "box_ready_%d" % look, "07_Talent", "gift box %d, ready (glowing)" % look)
        A.add(42000 + look, "box_closed_%d" % look, "07_Talent", "gift box %d, closed" % look)
    for v in range(1, 101):
        times = 3 if v < 10 else 4 if v < 30 else 5 if v < 60 else 6
        exp = nice(30 * v ** 1.35 + 40)
        views = nice(300 * v ** 1.5 + 200)
        gifts = [(EXP, exp, 45), (VIEWS, views, 20), (DIAMONDS, 3 + v // 10, 10), (SKILLPTS, 2 + v // 8, 10),
                 (-1, 3 + v // 20, 10)]
        if v <= 20:
            gifts.append((q1[(v * 7) % len(q1)], 1, 5))
        else:
            gifts[0] = (EXP, exp, 50)
        assert sum(g[2] for g in gifts) == 100
        # The last two lines belong to levels 90 and 100; the others repeat from level 49 on.
        common = len(texts.LEADER_TALK) - 2
        index = {90: common, 100: common + 1}.get(v, (v - 1) % common)
        talk = L.add(35000, *texts.LEADER_TALK[index])
        look = (v - 1) // 10 + 1
        rows.append([v, leader_cost(v), times, ";".join("%d:%d:%d" % g for g in gifts), talk,
                     41000 + look, 42000 + look, 40000 + look])
    table("LeaderConfig", ["id", "cost", "times", "reward", "talk", "readyUrl", "boxUrl", "headUrl"], rows)


# ----------------------------------------------------------------------------------------------
# Daily tasks.

TASK_PLAN = [  # type, quality / currency / battle kind, limit, goal
    (1, 1, 1, 50), (1, 1, 20, 150), (1, 2, 1, 8), (1, 2, 20, 20), (1, 3, 10, 3), (1, 3, 40, 8),
    (1, 4, 20, 2), (1, 5, 40, 1),
    (2, 1, 1, 3000), (2, 1, 20, 50000), (2, 1, 40, 300000), (2, 4, 10, 500), (2, 4, 40, 5000), (2, 3, 20, 5),
    (3, 1, 1, 1), (3, 1, 20, 2), (3, 2, 10, 1), (3, 2, 40, 2),
    (4, 0, 1, 1), (4, 0, 20, 5), (5, 0, 10, 1), (5, 0, 40, 3), (6, 0, 20, 1), (6, 0, 40, 2),
    (7, 0, 1, 5), (7, 0, 20, 10), (7, 0, 40, 20), (8, 0, 10, 3), (8, 0, 40, 5), (9, 0, 1, 1), (9, 0, 20, 2),
]


def build_tasks():
    rows = []
    for k, (ttype, sub, limit, goal) in enumerate(TASK_PLAN):
        tid = 101 + k
        grades = (100 - limit) // 10
        entry = texts.TASKS[ttype]
        if isinstance(entry, dict):
            entry = entry[sub]
        nch, nen, dch, den, tch, ten = entry
        grow = [max(1, int(round(goal * 0.2 * g))) for g in range(1, grades + 1)]
        rewards = [(DIAMONDS, 3 + limit // 4), (SKILLPTS, 5 + limit // 4), (EXP, 100 + 15 * limit)]
        extra = ";".join(":".join(str(max(1, int(round(amount * 0.15 * g)))) for g in range(1, grades + 1))
                         for _, amount in rewards)
        quality = sub if ttype == 1 else 0
        target = sub if ttype == 2 else 0
        mission = sub if ttype == 3 else 0
        rows.append([tid, "task_%d_%d_%d" % (ttype, sub, limit), L.add(36000, nch, nen), ttype, goal, ids(grow),
                     quality, target, limit, mission, rw(rewards), extra, L.add(36000, dch, den),
                     L.add(36000, tch, ten)])
    table("TaskConfig", ["id", "identname", "name", "type", "goal", "goalGrow", "quality", "targetItem", "limit",
                         "missionType", "reward", "extra", "desc", "talk"], rows)


# ----------------------------------------------------------------------------------------------
# Codex.

def build_archive():
    rows = []
    for k, (nch, nen, dch, den, members, bonus) in enumerate(texts.ARCHIVES):
        aid = k + 1
        bid = 3001 + k
        targets = [ORN_IDS[m] for m in members]
        kind = bonus[0]
        if kind == "attr":
            ITEMBUFF_ROWS.append([bid, 2, 0, ids(bonus[1]), 1, bonus[2]])
        elif kind == "rel":
            ITEMBUFF_ROWS.append([bid, 2, 0, ids(bonus[1]), 2, bonus[2]])
        else:
            ITEMBUFF_ROWS.append([bid, 1, bonus[1], "0", 2, bonus[2]])
        tier = max(next(q for q in range(1, 6) if ORN_IDS[m] in {ORN_IDS[i[0]] for i in items.ORNAMENTS[q]}) for m in members)
        # The first sets are finished within the first hour, so they pay a little; the rarer ones pay for draws.
        diamonds = 2 + 2 * len(members) if tier == 1 else 20 * tier + 10 * len(members)
        reward = [(DIAMONDS, diamonds), (SKILLPTS, 10 * tier)]
        rows.append([aid, "set_%02d" % aid, L.add(36500, nch, nen), ids(targets), bid, L.add(36500, dch, den), rw(reward)])
    table("ArchiveConfig", ["id", "identName", "name", "targetItem", "buff", "desc", "reward"], rows)


# ----------------------------------------------------------------------------------------------
# Tutorial.

GUIDE = [  # id, type, data, talk lines, window, shape, path, delay (1/100 s)
    # Each step's last line says what to tap or do next; the highlight then shows where.
    (101, 1, "ShopWin", [("主人你好！我是Tibi，这家直播事务所的吉祥物兼经纪人~", "Hello boss! I'm Tibi, mascot and manager of this streaming agency~"),
                         ("事务所刚刚开张，连一个主播都还没有呢。", "The agency has just opened and we don't have a single streamer yet."),
                         ("点下面的“商店”，去招募第一位主播吧！", "Tap \"Shop\" below to recruit our first streamer!")], "MainWin", 0, "Lable_system;Btn_shop", 0),
    (102, 2, "", [("第一次单抽是免费的！点“招募1次”，", "Your first single recruit is free! Tap \"Recruit once\","),
                  ("抽完后点一下结果就能收下。", "then tap the result to take it.")], "ShopWin", 0, "Btn_once", 30),
    (103, 1, "MainWin", [("是元气小柚！她就是事务所的第一位主播。", "It's Sunny Yuzu! She's the agency's very first streamer."),
                         ("点左上角的小房子，回办公室。", "Tap the little house at the top left to go back to the office.")], "ShopWin", 0, "Btn_main", 0),
    (104, 1, "BattleWin", [("有了主播就能开直播啦！点下面的“直播”。", "With a streamer we can go live! Tap \"Live\" below.")], "MainWin", 0,
     "Lable_system;Btn_battle", 0),
    (105, 1, "TeamWin", [("直播间还空着。点右边的“主播”，安排阵容。", "The live room is still empty. Tap \"Streamers\" on the right to set up the team.")],
     "BattleWin", 0, "Btn_heroSelect", 0),
    (106, 3, "", [("点一下第一个主播位。", "Tap the first slot of the team.")], "TeamWin", 1, "List_hero;listChild", 0),
    (107, 1, "TrainingWin", [("点小柚的头像。", "Tap Yuzu's picture.")], "TeamWin", 0, "Com_heroList;List_hasHead;listChild", 20),
    (108, 3, "", [("点“上阵”，让她开播！", "Tap \"Go live\" to put her on air!")], "TrainingWin", 0, "select", 0),
    (109, 4, "", [("小柚开播啦！弹幕会从上往下飘，每一条都是观众的心声。", "Yuzu is on air! Comments float down the screen; each one is a viewer talking."),
                  ("点一下弹幕就能击破它，赚到观看量和关注。", "Tap a comment to pop it and earn views and subscribers."),
                  ("先关掉这个窗口，然后点掉一条弹幕试试！", "Close this window, then pop a comment!")], "TeamWin", 0, "Btn_Close", 0),
    (110, 1, "BossWin", [("太棒了！关注越多，弹幕越难打，奖励也越多。", "Great! More subscribers make tougher comments, and better rewards."),
                         ("接下来挑战关卡吧。点右边的“挑战”。", "Now let's take on a level. Tap \"Challenge\" on the right.")], "BattleWin", 0,
     "Btn_bossSelect", 0),
    (111, 3, "", [("关卡在“主线关卡”里，点开它。", "Levels are under \"Main levels\". Open that tab.")], "BossWin", 0, "Btn_tabLevel", 30),
    (112, 1, "Level", [("这是第一关。45秒内把人气条打满就能通关。", "This is the first level. Fill the hype bar within 45 seconds to clear it."),
                       ("点开第一关，再点“挑战”出发！", "Tap the first level to open it, then tap \"Fight\" to start!")], "BossWin", 1,
     "Com_level;List_level;listChild;List_level;listChild;top", 0),
    (113, 5, "", [("击破弹幕就能攒人气，彩色弹幕人气更高！快点弹幕！", "Popping comments earns hype, coloured ones more! Keep tapping them!")],
     "BattleWin", 1, "ChallengeWin", 0),
    (114, 3, "", [("通关啦！关卡奖励已经到账。", "Cleared! The level's reward is yours."),
                  ("点“确定”收下。", "Tap \"OK\" to take it.")], "BattleWin", 0, "reward;Btn_confirm", 50),
    (115, 1, "MainWin", [("回办公室给小柚安排个工位吧。点左下角的小房子。", "Let's give Yuzu a desk in the office. Tap the little house at the bottom left.")],
     "BossWin", 0, "Btn_main", 0),
    (116, 6, "", [("在办公室里工作的主播会自己直播赚观看量哦！", "Streamers working in the office stream and earn views by themselves!"),
                  ("按住一块空地板一秒钟，就能在那里摆放主播和家具。", "Press and hold an empty floor tile for a second to place streamers and furniture there.")],
     "MainWin", 1, "officeFloor", 0),
    (117, 3, "", [("选择“主播”。", "Choose \"Streamers\".")], "MainWin", 0, "Label_tileMenu;hero", 20),
    (118, 1, "TrainingWin", [("点小柚。", "Tap Yuzu.")], "MainWin", 1, "Com_tileSelect;List_hero;listChild", 20),
    (119, 3, "", [("点“去工作”，让她坐到这个工位上。", "Tap \"To work\" to seat her at this desk.")], "TrainingWin", 0, "Btn_set", 30),
    (120, 1, "LeaderWin", [("她开始工作了！接下来来看看Tibi吧：点下面的“天赋”。", "She's at work! Now come and see me: tap \"Talent\" below.")], "MainWin", 0,
     "Lable_system;Btn_training", 0),
    (121, 3, "", [("Tibi的礼盒每小时装满一次。点礼盒打开它！", "My gift box fills up every hour. Tap it to open it!")], "LeaderWin", 0, "Label_box;Loader_box", 30),
    (122, 3, "", [("礼物收好啦！点一下空白处收起。", "Gifts collected! Tap anywhere to put them away."),
                  ("再用关卡得到的经验给Tibi升级：点“升级”。主播的等级不能超过Tibi哦。",
                   "Then use the level's experience to level me up: tap \"Level up\". Streamers can never out-level me!")],
     "LeaderWin", 1, "Label_levelInfo;Btn_levelUp", 0),
    (123, 0, "", [("新手教学到这里就结束啦！", "That's the end of the tutorial!"),
                  ("天赋要用技能点学习；每天的任务在办公室等着你，完成后奖励多多。", "Talents are studied with skill points, and daily tasks wait in the office with plenty of rewards."),
                  ("点左上角的小房子回办公室，一起把事务所做成全网第一吧，主人！", "Tap the little house at the top left to go back, and let's make this the number one agency online, boss!")],
     "LeaderWin", 0, "Btn_main", 0),
]


def build_guide():
    rows = []
    for k, (gid, gtype, data, talk, win, shape, path, delay) in enumerate(GUIDE):
        nxt = GUIDE[k + 1][0] if k + 1 < len(GUIDE) else 0
        tids = ids(L.add(37000, ch, en) for ch, en in talk) if talk else "0"
        rows.append([gid, gtype, data, tids, win, shape, path, delay, nxt])
    table("GuideConfig", ["id", "type", "targetData", "dialogue", "winName", "shape", "objectPath", "delay", "nextId"], rows)


def main():
    fixed_texts()
    build_items()
    counts = build_heroes()
    build_raffle()
    build_rates()
    build_danmaku()
    build_talents()
    build_achievements()
    build_expansions()
    build_levels()
    build_leader()
    build_tasks()
    build_archive()
    build_guide()
    table("ItemConfig", ["id", "identName", "name", "price", "buff", "type", "quality", "inBag", "des", "skillDes", "url"],
          ITEM_ROWS)
    table("ItemBuffConfig", ["id", "type", "reward", "attribute", "valueType", "data"], ITEMBUFF_ROWS)
    table("HeroConfig", ["id", "identName", "name", "level", "sex", "platform", "attack", "first", "second", "third",
                         "fourth", "skill", "liveReward", "des", "url", "portrait"], HERO_ROWS)
    table("SkillConfig", ["id", "identName", "name", "type", "buff", "Fx", "cd", "des"], SKILL_ROWS)
    table("BuffConfig", ["id", "triggerType", "buffType", "calculateType", "buffOverlap", "shutDownType", "attackTarget",
                         "effectTarget", "attribute", "maxLimit", "time", "interval", "probability", "data"], BUFF_ROWS)
    table("HeroLiveConfig", ["id", "reward", "intervalTime", "initial", "increment", "upInterval"], LIVE_ROWS)
    table("ArtResourceConfig", ["id", "url"], A.table())
    table("LanguageConfig", ["id", "ch", "en"], sorted(L.table() + kept_language_rows(L), key=lambda row: row[0]))
    write_art_list()
    for name in sorted(COUNTS):
        print("%-20s %5d" % (name, COUNTS[name]))
    print("streamers per attribute:", " ".join("%s=%d" % (ATTR_EN[a], counts[a]) for a in range(1, 15)))


def kept_language_rows(lang):
    """The rows of the language table that no module here makes (the windows' and layouts' texts,
    added to the file as the windows were built), kept as they stand after the generated ones."""
    import csv
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "tables",
                        "LanguageConfig.tsv")
    if not os.path.exists(path):
        return []
    made = {row[0] for row in lang.table()}
    kept = []
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if len(row) == 3 and row[0] != "id" and int(row[0]) not in made:
                kept.append([int(row[0]), row[1], row[2]])
    return kept


def write_art_list():
    """The picture list for whoever draws the art: package, item name, what it shows."""
    import os
    from common import ROOT
    path = os.path.join(ROOT, "content", "art-list.tsv")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("id\tpackage\titem\tshows\n")
        for aid in sorted(A.rows):
            pkg, note = A.notes[aid]
            out.write("%d\t%s\t%s\t%s\n" % (aid, pkg, A.rows[aid], note))
    # The same list, readable, at the end of content/README.md.
    readme = os.path.join(ROOT, "content", "README.md")
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    marker = "<!-- art list: written by tools/tables/gen.py -->"
    head = text.split(marker)[0].rstrip("\n")
    lines = [head, "", marker, "", "## Appendix: every picture named by the tables", "",
             "| art id | package | item name | shows |", "|---|---|---|---|"]
    for aid in sorted(A.rows):
        pkg, note = A.notes[aid]
        lines.append("| %d | %s | `%s` | %s |" % (aid, pkg, A.rows[aid], note.replace("|", "/")))
    with open(readme, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main())
