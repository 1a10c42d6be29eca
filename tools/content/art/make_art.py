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
    return 0


if __name__ == "__main__":
    sys.exit(main())
