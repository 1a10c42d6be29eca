"""The pieces every layout script of content/ui builds its JSON from: the
palette, the writer (one committed file per component, so a rerun with no
change of look leaves the files as they were), the component helpers and the
bars the full-screen windows share. The make_*layouts.py scripts import it;
it writes nothing by itself.
"""
import csv
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGE_TABLE = os.path.join(HERE, "..", "tables", "LanguageConfig.tsv")

INK = "#3B2A4A"
CREAM = "#FFF4E0"
PINK = "#FF8FB1"
SKY = "#6FD3FF"
SOFT = "#9A7A90"
GOLD = "#FFC94D"
GREEN = "#4FC36A"
RED = "#FF6B6B"
OUTLINE = {"color": INK, "width": 2}


_HAN = re.compile("[\u3400-\u9fff\uf900-\ufaff]")
_text_ids = None


def text_ids():
    """Chinese text -> its row id in the language table (the first row that says it)."""
    global _text_ids
    if _text_ids is None:
        _text_ids = {}
        with open(LANGUAGE_TABLE, encoding="utf-8", newline="") as f:
            for row in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
                if len(row) >= 3 and row[0] != "id":
                    _text_ids.setdefault(row[1].replace("\\n", "\n"), int(row[0]))
    return _text_ids


def translatable(obj, where="", missing=None):
    """Every text a player reads goes through the language table: a Chinese text or title
    becomes the "textId" of its row, and a text binding's Chinese value the row's id. A text
    no row says is listed in `missing`."""
    if missing is None:
        missing = []
    if isinstance(obj, dict):
        for key in ("text", "title"):
            value = obj.get(key)
            if isinstance(value, str) and _HAN.search(value):
                if value in text_ids():
                    del obj[key]
                    obj["textId"] = text_ids()[value]
                else:
                    missing.append(f"{where}: {value!r}")
        if obj.get("type") == "combo" and isinstance(obj.get("items"), list):
            for i, value in enumerate(obj["items"]):
                if isinstance(value, str) and _HAN.search(value):
                    if value in text_ids():
                        obj["items"][i] = text_ids()[value]
                    else:
                        missing.append(f"{where}: {value!r}")
        if obj.get("prop") == "text" and isinstance(obj.get("values"), dict):
            for page, value in obj["values"].items():
                if isinstance(value, str) and _HAN.search(value):
                    if value in text_ids():
                        obj["values"][page] = text_ids()[value]
                    else:
                        missing.append(f"{where}: {value!r}")
        for key, value in obj.items():
            translatable(value, f"{where}/{obj.get('name', key)}", missing)
    elif isinstance(obj, list):
        for value in obj:
            translatable(value, where, missing)
    return missing


def write(package, name, obj):
    missing = translatable(obj, f"{package}/{name}")
    if missing:
        raise SystemExit("texts with no row in content/tables/LanguageConfig.tsv (add them, both languages):\n  "
                         + "\n  ".join(missing))
    with open(os.path.join(HERE, package, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def text(name, xy, size, value="", fs=24, color="#FFFFFF", align="center", **kw):
    t = {"type": "text", "name": name, "xy": xy, "size": size, "text": value, "fontSize": fs,
         "color": color, "align": align, "valign": "middle", "touchable": False}
    t.update(kw)
    return t


def box(name, xy, size, color, radius=20, line=INK, **kw):
    g = {"type": "graph", "name": name, "shape": "roundRect", "xy": xy, "size": size, "color": color,
         "radius": radius, "lineColor": line, "lineSize": 3, "touchable": False}
    g.update(kw)
    return g


def loader(name, xy, size, url="", fill="scale", **kw):
    l = {"type": "loader", "name": name, "xy": xy, "size": size, "url": url, "fill": fill, "touchable": False}
    l.update(kw)
    return l


def place(name, src, xy, **kw):
    c = {"type": "component", "name": name, "src": src, "xy": xy}
    c.update(kw)
    return c


# A graph that only takes (or blocks) touches.
def area(name, xy, size, **kw):
    g = {"type": "graph", "name": name, "shape": "none", "xy": xy, "size": size}
    g.update(kw)
    return g


def mask(name="mask"):
    return {"type": "graph", "name": name, "shape": "rect", "size": [640, 1136], "color": "#000000AA",
            "anchor": "stretch"}


def shown_on(controller, *pages):
    return [{"prop": "visible", "controller": controller, "pages": [str(p) for p in pages]}]


# A rounded button that darkens while held; with an icon the title moves right of it.
def pill(package, name, color, down, size=(150, 64), fs=26, icon=None):
    w, h = size
    children = [box("bg", [0, 0], [w, h], color, radius=h // 2, anchor="stretch",
                    gears=[{"prop": "color", "controller": "button", "values": {"down": down}}])]
    if icon:
        children.append(loader("icon", [10, (h - 40) // 2], [40, 40], icon))
        children.append(text("title", [48, 0], [w - 58, h], fs=fs, color=INK, anchor="stretch", singleLine=True,
                             autoSize="shrink", bold=True))
    else:
        children.append(text("title", [0, 0], [w, h], fs=fs, color=INK, anchor="stretch", singleLine=True,
                             autoSize="shrink"))
    write(package, name, {"type": "button", "size": [w, h],
                          "controllers": [{"name": "button", "pages": ["up", "down"]}], "children": children})


def close_button(package, name):
    write(package, name, {
        "type": "button", "size": [72, 72],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [loader("icon", [0, 0], [72, 72], "ui://01_Public/btn_close",
                            gears=[{"prop": "xy", "controller": "button", "values": {"down": [0, 3]}}])]})


# The bars of a full-screen window: the top information bar with the way back
# to the main screen, the system bar along the bottom and the floating tip.
def top_bars():
    return [
        place("Lable_topInfo", "ui://01_Public/TopInfo", [0, 0], anchor="width"),
        place("Btn_main", "ui://01_Public/MainButton", [14, 92])]


def system_bar():
    return place("Lable_system", "ui://01_Public/SystemBar", [0, 1012], anchor=["width", "bottom"])


def wave_tips():
    return place("Label_waveTips", "ui://01_Public/WaveTips", [320, 560], pivotAsAnchor=True, visible=False)
