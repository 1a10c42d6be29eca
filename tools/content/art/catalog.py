"""Which pictures the game needs, read from the design tables when they are there.

The art ids in ItemConfig, HeroConfig and LeaderConfig name items of ArtResourceConfig; the
reader of each column decides the UI package the name lives in. Every row therefore becomes
one or more jobs: (staged path without ".png", kind, parameters). When a table is missing the
catalogue falls back to the counts the design gives, so the pipeline always yields a full set.
"""

import os

PACKAGES = ["01_Public", "02_Main", "03_Bag", "04_Achivement", "05_Shop", "06_Battle",
            "07_Talent", "Texture_Head", "Texture_Item", "Texture_Portrait"]

CURRENCIES = {1: "views", 2: "diamonds", 3: "skillPoints", 4: "subscribers", 5: "exp"}

# Talent groups 1..20 with their item counts; ids are group * 100 + item.
TALENT_GROUPS = [3, 1, 2, 3, 1, 3] + [5] * 14


class TableError(Exception):
    pass


def read_tsv(path):
    """Rows of a table file as dictionaries keyed by the header's field names."""
    with open(path, encoding="utf-8-sig") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        raise TableError("%s: empty" % path)
    header = [c.rstrip("\r") for c in lines[0].split("\t")]
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        cells = line.rstrip("\r").split("\t")
        if len(cells) != len(header):
            raise TableError("%s:%d: %d cells, the header has %d" % (path, n, len(cells), len(header)))
        rows.append(dict(zip(header, cells)))
    return rows


def _int(row, field, path):
    try:
        return int(row[field])
    except (KeyError, ValueError):
        raise TableError("%s: row %r: field %s is not a whole number" % (path, row.get("id"), field))


class Catalog:
    def __init__(self):
        self.jobs = {}       # staged path -> (kind, params)
        self.source = []     # what the catalogue was built from, for the summary line

    def add(self, path, kind, **params):
        # The first job for a path wins; a name shared by two readers is one picture.
        if path not in self.jobs:
            self.jobs[path] = (kind, params)


def build(tables_dir):
    cat = Catalog()
    tables = {}
    for name in ("ArtResourceConfig", "ItemConfig", "HeroConfig", "LeaderConfig", "TalentConfig"):
        path = os.path.join(tables_dir, name + ".tsv")
        if os.path.isfile(path):
            tables[name] = (path, read_tsv(path))
    art = {}
    if "ArtResourceConfig" in tables:
        path, rows = tables["ArtResourceConfig"]
        for row in rows:
            art[_int(row, "id", path)] = row["url"]

    def url(aid, fallback):
        if not art:
            return fallback
        if aid == 0:
            return None
        return art.get(aid)   # an unknown id is the table check's business, not ours

    used_art = set()

    # Streamers first: pieces draw the streamer's head.
    heroes = {}
    if "HeroConfig" in tables and art:
        path, rows = tables["HeroConfig"]
        cat.source.append("HeroConfig")
        for row in rows:
            hid = _int(row, "id", path)
            attrs = []
            for field in ("first", "second", "third", "fourth"):
                try:
                    attrs.append(int(row[field].split(":")[0]))
                except (KeyError, ValueError, IndexError):
                    attrs.append(1)
            heroes[hid] = dict(id=hid, ident=row.get("identName", str(hid)), sex=_int(row, "sex", path),
                               attack=_int(row, "attack", path), attrs=attrs,
                               head=url(_int(row, "url", path), None),
                               portrait=url(_int(row, "portrait", path), None))
            used_art.update({_int(row, "url", path), _int(row, "portrait", path)})
    else:
        cat.source.append("42 streamers by count")
        for k in range(42):
            hid = 1001 + k
            heroes[hid] = dict(id=hid, ident="hero%d" % hid, sex=2 if k % 2 == 0 else 1,
                               attack=(25, 40, 55)[k % 3], attrs=[k % 14 + 1, (k + 5) % 14 + 1, (k + 9) % 14 + 1, (k + 3) % 14 + 1],
                               head="head_%d" % hid, portrait="portrait_%d" % hid)
    seen = {}
    for index, (hid, h) in enumerate(sorted(heroes.items())):
        h["index"] = index
        # streamers sharing a first attribute take turns between its two looks
        first = h["attrs"][0] if h["attrs"] else 0
        h["variant"] = seen.get(first, 0) % 2
        seen[first] = seen.get(first, 0) + 1
        if h["head"]:
            cat.add("Texture_Head/" + h["head"], "head", hero=h)
        if h["portrait"]:
            cat.add("Texture_Portrait/" + h["portrait"], "portrait", hero=h)
        cat.add("sprites/Tile/Hero_G/hero_%d" % hid, "hero_tile", hero=h, dragged=False)
        cat.add("sprites/Tile/Hero_E/hero_%d" % hid, "hero_tile", hero=h, dragged=True)

    # Items.
    items = []
    if "ItemConfig" in tables and art:
        path, rows = tables["ItemConfig"]
        cat.source.append("ItemConfig")
        for row in rows:
            aid = _int(row, "url", path)
            used_art.add(aid)
            items.append(dict(id=_int(row, "id", path), ident=row.get("identName", ""),
                              type=_int(row, "type", path), quality=_int(row, "quality", path),
                              url=url(aid, None)))
    else:
        cat.source.append("items by count")
        for cid, ident in CURRENCIES.items():
            items.append(dict(id=cid, ident=ident, type=8, quality=1, url="item_" + ident))
        for hid in sorted(heroes):
            items.append(dict(id=hid + 1000, ident="piece_%d" % hid, type=9, quality=3, url="piece_%d" % hid))
        from icons import ITEM_EMOJI
        from office import FLOOR_KINDS, WALL_KINDS
        names = list(ITEM_EMOJI)
        for k, ident in enumerate(names):
            items.append(dict(id=1100 + k, ident=ident, type=2, quality=min(5, 1 + k * 5 // len(names)), url="item_%d" % (1100 + k)))
        for k in range(12):
            items.append(dict(id=1300 + k, ident="floor_" + FLOOR_KINDS[k], type=3, quality=k // 3 + 1, url="item_%d" % (1300 + k)))
            items.append(dict(id=1350 + k, ident="wall_" + WALL_KINDS[k], type=4, quality=k // 3 + 1, url="item_%d" % (1350 + k)))
    for it in items:
        kind = {8: "currency", 9: "piece", 2: "ornament", 3: "floor_icon", 4: "wall_icon"}.get(it["type"], "ornament")
        params = dict(item=it)
        if kind == "piece":
            params["hero"] = heroes.get(it["id"] - 1000)
        if it["url"]:
            cat.add("Texture_Item/" + it["url"], kind, **params)
            # Rewards of achievements, levels, bosses and tasks are drawn from 01_Public.
            cat.add("01_Public/" + it["url"], kind, **params)
        if it["type"] == 2:
            cat.add("sprites/Tile/Item_G/item_%d" % it["id"], "item_tile", item=it, dragged=False)
            cat.add("sprites/Tile/Item_E/item_%d" % it["id"], "item_tile", item=it, dragged=True)
        elif it["type"] == 3:
            cat.add("sprites/Tile/Other/floor_%d" % it["id"], "floor_tile", item=it)
        elif it["type"] == 4:
            for side in ("topWall", "leftWall", "rightWall"):
                cat.add("sprites/Tile/Other/%s_%d" % (side, it["id"]), "wall_tile", item=it, side=side)
    if not any(it["type"] == 3 and it["id"] == 1300 for it in items):
        cat.add("sprites/Tile/Other/floor_1300", "floor_tile", item=dict(id=1300, ident="floor_concrete", type=3, quality=1))
    if not any(it["type"] == 4 and it["id"] == 1350 for it in items):
        for side in ("topWall", "leftWall", "rightWall"):
            cat.add("sprites/Tile/Other/%s_1350" % side, "wall_tile", item=dict(id=1350, ident="wall_white", type=4, quality=1), side=side)
    cat.add("sprites/Tile/Other/bg/expand", "expand_tile")

    # The leader: about ten looks of head and gift box, in the order the levels use them.
    looks = {"head": [], "box": [], "ready": []}
    if "LeaderConfig" in tables and art:
        path, rows = tables["LeaderConfig"]
        cat.source.append("LeaderConfig")
        for row in rows:
            for field, key in (("headUrl", "head"), ("boxUrl", "box"), ("readyUrl", "ready")):
                aid = _int(row, field, path)
                used_art.add(aid)
                name = url(aid, None)
                if name and name not in looks[key]:
                    looks[key].append(name)
    else:
        cat.source.append("10 leader looks by count")
        for n in range(1, 11):
            looks["head"].append("leader_head_%d" % n)
            looks["box"].append("box_closed_%d" % n)
            looks["ready"].append("box_ready_%d" % n)
    for n, name in enumerate(looks["head"]):
        cat.add("Texture_Head/" + name, "leader_head", look=n)
    for n, name in enumerate(looks["box"]):
        cat.add("07_Talent/" + name, "gift_box", look=n, ready=False)
    for n, name in enumerate(looks["ready"]):
        cat.add("07_Talent/" + name, "gift_box", look=n, ready=True)
    # The leader window's big mascot picture.
    cat.add("07_Talent/leader", "leader_head", look=0, big=True)

    # Art rows no reader names still get a picture, placed by the look of their name.
    for aid, name in sorted(art.items()):
        if aid in used_art or not name:
            continue
        low = name.lower()
        if "portrait" in low:
            cat.add("Texture_Portrait/" + name, "spare", name=name)
        elif "head" in low:
            cat.add("Texture_Head/" + name, "spare", name=name)
        elif "box" in low or "talent" in low:
            cat.add("07_Talent/" + name, "spare", name=name)
        else:
            cat.add("Texture_Item/" + name, "spare", name=name)

    # Talents.
    talents = []
    if "TalentConfig" in tables:
        path, rows = tables["TalentConfig"]
        cat.source.append("TalentConfig")
        talents = [(_int(row, "id", path), row.get("identName", "")) for row in rows]
    else:
        cat.source.append("83 talents by count")
        for g, count in enumerate(TALENT_GROUPS, start=1):
            for i in range(1, count + 1):
                talents.append((g * 100 + i, ""))
    for tid, ident in talents:
        cat.add("07_Talent/Talent_%d" % tid, "talent", id=tid, ident=ident)

    fixed(cat)
    return cat


def fixed(cat):
    """Names the code and the packages fix, whatever the tables say."""
    from style import ATTRIBUTES
    for name, _, _ in ATTRIBUTES:
        cat.add("01_Public/" + name, "attribute", name=name)
        cat.add("sprites/BgAni/Prefab/" + name, "live_bg", name=name)
        cat.add("sprites/Atlas/BgAniSprite" + name, "live_atlas", name=name)
    for cid, ident in CURRENCIES.items():
        # The top bars and tips show the currencies by their own names too.
        cat.add("01_Public/" + ident, "currency", item=dict(id=cid, ident=ident, type=8, quality=1))
    for q in range(1, 6):
        cat.add("03_Bag/Hero_Quality%d" % q, "quality_frame", quality=q, hero=True)
        cat.add("03_Bag/Item_Quality%d" % q, "quality_frame", quality=q, hero=False)
        cat.add("06_Battle/danmaku_%d" % q, "danmaku_icon", quality=q)
        cat.add("06_Battle/danmakuBg_%d" % q, "danmaku_bg", quality=q)
    for n in range(1, 14):
        cat.add("06_Battle/decorate_%d" % n, "decorate", n=n)
    for n in range(1, 7):
        cat.add("06_Battle/smallBroken_%d" % n, "crack", n=n, big=False)
        cat.add("06_Battle/bigBroken_%d" % n, "crack", n=n, big=True)
    for n in range(1, 9):
        cat.add("06_Battle/DanmakuAni_%d" % n, "burst", frame=n - 1, frames=8)
    cat.add("06_Battle/DanmakuAni", "burst_sheet", frames=8)
    cat.add("sprites/Effect/Prefab/SkillClick.bundle", "effect", effect="SkillClick")
    cat.add("sprites/Effect/Prefab/TrainingEffect.bundle", "effect", effect="TrainingEffect")
    cat.add("sprites/Effect/Prefab/TouchEffect.bundle", "effect", effect="TouchEffect")
    cat.add("02_Main/main_bg", "scene", what="main_bg")
    cat.add("05_Shop/shop_bg", "scene", what="shop_bg")
    cat.add("05_Shop/recruit_card", "scene", what="card_back")
    for n in range(1, 13):
        cat.add("05_Shop/recruitAni_%d" % n, "scene", what="recruit_frame", frame=n - 1)
    cat.add("05_Shop/recruitAni", "scene", what="recruit_sheet")
    for q in range(1, 6):
        cat.add("04_Achivement/trophy_%d" % q, "scene", what="trophy", quality=q)
    cat.add("06_Battle/slot_empty", "scene", what="slot", slot="empty")
    cat.add("06_Battle/slot_locked", "scene", what="slot", slot="locked")
    cat.add("06_Battle/hp_bg", "scene", what="thin_bar", colour="bg")
    cat.add("06_Battle/hp_fill", "scene", what="thin_bar", colour="fill")
    cat.add("06_Battle/hp_lost", "scene", what="thin_bar", colour="lost")
    cat.add("01_Public/logo", "logo")
    cat.add("01_Public/logo_small", "logo", small=True)
    import ui
    for name, skin in ui.SKINS.items():
        cat.add("01_Public/" + name, "skin", name=name)
