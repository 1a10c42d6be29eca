#!/usr/bin/python3
"""Draws every picture of the game into a staging folder for the content builder.

    /usr/bin/python3 tools/content/art/make_art.py --out DIR [--tables content/tables] [--jobs N]

The list of pictures comes from the design tables (catalog.py); the staged layout is the one
tools/content/README.md describes. The output depends only on the sources and the tables:
fixed seeds, no clock, and PNG files without time stamps.
"""

import argparse
import multiprocessing
import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalog  # noqa: E402


def render(kind, p):
    """Returns a picture, or for a bundle folder a dict of file name -> picture or text."""
    import battle
    import icons
    import office
    import people
    import ui
    if kind == "head":
        return people.head(p["hero"])
    if kind == "portrait":
        return people.portrait(p["hero"])
    if kind == "hero_tile":
        return office.hero_tile(p["hero"], p["dragged"])
    if kind == "item_tile":
        return office.item_tile(p["item"], p["dragged"])
    if kind == "floor_tile":
        return office.floor_tile(p["item"])
    if kind == "wall_tile":
        return office.wall_tile(p["item"], p["side"])
    if kind == "expand_tile":
        return office.expand_tile()
    if kind == "currency":
        return icons.currency_for(p["item"])
    if kind == "ornament":
        return icons.ornament(p["item"])
    if kind == "floor_icon":
        return office.floor_icon(p["item"])
    if kind == "wall_icon":
        return office.wall_icon(p["item"])
    if kind == "piece":
        h = p.get("hero")
        return icons.piece(p["item"], people.head(h, 128) if h else None)
    if kind == "attribute":
        return icons.attribute(p["name"])
    if kind == "talent":
        return icons.talent(p["id"], p.get("ident", ""))
    if kind == "gift_box":
        return icons.gift_box(p["look"], p["ready"])
    if kind == "leader_head":
        if p.get("big"):
            return people.leader(p["look"], 256, framed=False)
        return people.leader(p["look"])
    if kind == "spare":
        return icons.spare(p["name"])
    if kind == "quality_frame":
        return ui.quality_frame(p["quality"], p["hero"])
    if kind == "danmaku_icon":
        return battle.danmaku_icon(p["quality"])
    if kind == "danmaku_bg":
        return battle.danmaku_bg(p["quality"])
    if kind == "decorate":
        return battle.decorate(p["n"])
    if kind == "crack":
        return battle.crack(p["n"], p["big"])
    if kind == "burst":
        return battle.burst(p["frame"], p["frames"])
    if kind == "burst_sheet":
        return battle.burst_sheet(p["frames"])
    if kind == "effect":
        return battle.effect_files(p["effect"])
    if kind == "live_bg":
        return battle.live_bg(p["name"])
    if kind == "live_atlas":
        return battle.live_atlas(p["name"])
    if kind == "scene":
        import scenes
        what = p["what"]
        if what == "trophy":
            return scenes.trophy(p["quality"])
        if what == "recruit_frame":
            return scenes.recruit_frame(p["frame"])
        if what == "slot":
            return scenes.slot(p["slot"])
        if what == "thin_bar":
            import style
            return scenes.thin_bar({"bg": style.mix(style.INK, style.WHITE, 0.5), "fill": style.MINT,
                                    "lost": style.CORAL}[p["colour"]])
        return getattr(scenes, what)()
    if kind == "logo":
        return ui.logo(p.get("small", False))
    if kind == "skin":
        return ui.render_skin(p["name"])
    raise ValueError("unknown picture kind %r" % kind)


def _save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", compress_level=6)


def work(job):
    out, rel, kind, params = job
    result = render(kind, params)
    target = os.path.join(out, rel)
    if isinstance(result, dict):
        os.makedirs(target, exist_ok=True)
        for name, value in sorted(result.items()):
            if isinstance(value, str):
                with open(os.path.join(target, name), "w", encoding="utf-8", newline="\n") as f:
                    f.write(value)
            else:
                _save(value, os.path.join(target, name))
    else:
        _save(result, target + ".png")
    return rel


def clear(out):
    """Removes what an earlier run staged (only the folders this script writes)."""
    for name in catalog.PACKAGES + ["sprites"]:
        path = os.path.join(out, name)
        if os.path.isdir(path):
            shutil.rmtree(path)


def write_deps(out):
    """A live-room background needs its particle atlas loaded first."""
    from style import ATTRIBUTES
    for name, _, _ in ATTRIBUTES:
        path = os.path.join(out, "sprites", "BgAni", "Prefab", name + ".deps")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("Atlas/BgAniSprite%s\n" % name)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="staging folder (cleared of earlier output)")
    ap.add_argument("--tables", default=os.path.join("content", "tables"),
                    help="design tables to read the art names from (default content/tables)")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes (default: one per core)")
    ap.add_argument("--only", default="", help="draw only the staged paths that contain this text")
    ap.add_argument("--check", action="store_true",
                    help="after drawing, check that every picture the tables and the fixed names ask for is staged")
    args = ap.parse_args(argv)
    started = time.monotonic()
    try:
        cat = catalog.build(args.tables)
    except catalog.TableError as e:
        print("make_art: %s" % e, file=sys.stderr)
        return 1
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    if not args.only:
        clear(out)
    jobs = [(out, rel, kind, params) for rel, (kind, params) in sorted(cat.jobs.items()) if args.only in rel]
    # the slow kinds first, so the pool ends together
    heavy = {"live_bg": 0, "scene": 0, "portrait": 1, "effect": 2, "hero_tile": 3, "piece": 4}
    jobs.sort(key=lambda j: (heavy.get(j[2], 9), j[1]))
    workers = args.jobs or len(os.sched_getaffinity(0)) or 1
    if workers > 1:
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            for _ in pool.imap_unordered(work, jobs, chunksize=4):
                pass
    else:
        for job in jobs:
            work(job)
    if not args.only:
        write_deps(out)
    print("make_art: %d pictures from %s in %.1f s" % (len(jobs), ", ".join(cat.source), time.monotonic() - started))
    if args.check:
        return check(out, args.tables, cat)
    return 0


def check(out, tables, cat):
    """Looks for each expected file on disk, reading the tables afresh rather than trusting
    the catalogue that wrote them."""
    from PIL import Image
    missing = []
    expected = set()

    def want(rel):
        if rel in expected:
            return
        expected.add(rel)
        path = os.path.join(out, rel)
        if not (os.path.isfile(path) or os.path.isdir(path[:-4])):
            missing.append(rel)

    art = {}
    path = os.path.join(tables, "ArtResourceConfig.tsv")
    if os.path.isfile(path):
        art = {int(r["id"]): r["url"] for r in catalog.read_tsv(path)}
    columns = [("HeroConfig", "url", "Texture_Head"), ("HeroConfig", "portrait", "Texture_Portrait"),
               ("ItemConfig", "url", "Texture_Item"), ("ItemConfig", "url", "01_Public"),
               ("LeaderConfig", "headUrl", "Texture_Head"), ("LeaderConfig", "boxUrl", "07_Talent"),
               ("LeaderConfig", "readyUrl", "07_Talent")]
    for table, field, package in columns:
        path = os.path.join(tables, table + ".tsv")
        if not art or not os.path.isfile(path):
            continue
        for row in catalog.read_tsv(path):
            aid = int(row[field])
            if aid and aid in art:
                want("%s/%s.png" % (package, art[aid]))
            if table == "HeroConfig" and field == "url":
                want("sprites/Tile/Hero_G/hero_%s.png" % row["id"])
                want("sprites/Tile/Hero_E/hero_%s.png" % row["id"])
            if table == "ItemConfig" and field == "url" and package == "Texture_Item":
                kind = int(row["type"])
                if kind == 2:
                    want("sprites/Tile/Item_G/item_%s.png" % row["id"])
                    want("sprites/Tile/Item_E/item_%s.png" % row["id"])
                elif kind == 3:
                    want("sprites/Tile/Other/floor_%s.png" % row["id"])
                elif kind == 4:
                    for side in ("topWall", "leftWall", "rightWall"):
                        want("sprites/Tile/Other/%s_%s.png" % (side, row["id"]))
    path = os.path.join(tables, "TalentConfig.tsv")
    if os.path.isfile(path):
        for row in catalog.read_tsv(path):
            want("07_Talent/Talent_%s.png" % row["id"])
    for rel in sorted(cat.jobs):
        want(rel + ".png")
    broken = []
    for rel in sorted(expected):
        path = os.path.join(out, rel)
        if os.path.isfile(path):
            try:
                with Image.open(path) as im:
                    im.verify()
            except Exception as e:  # a half-written or corrupt file
                broken.append("%s (%s)" % (rel, e))
    missing = [m for m in missing if not m.endswith(".bundle.png")]
    for m in missing:
        print("make_art: missing %s" % m, file=sys.stderr)
    for b in broken:
        print("make_art: unreadable %s" % b, file=sys.stderr)
    print("make_art: checked %d pictures, %d missing, %d unreadable" % (len(expected), len(missing), len(broken)))
    return 1 if missing or broken else 0


if __name__ == "__main__":
    sys.exit(main())
