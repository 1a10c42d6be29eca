#!/usr/bin/python3
"""Writes the settings window of 02_Main (SettingWin and its Setting* pieces) in the look of
the bag and talent windows. Run by hand after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_setting_layouts.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN = "02_Main"
INK = "#3B2A4A"
CREAM = "#FFF4E0"
PINK = "#FF8FB1"
SKY = "#6FD3FF"
SOFT = "#9A7A90"
YELLOW = "#FFC94D"
GREY = "#CFC4D6"
# The head picker's grid: four heads to a row.
CELL = 112
COLUMNS = 4
GAP = 14


def save(name, obj):
    with open(os.path.join(HERE, MAIN, name + ".json"), "w", encoding="utf-8") as f:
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


# A panel catches the taps that land on it, so they never reach the mask that closes the window.
def panel(name, xy, size):
    return box(name, xy, size, CREAM, radius=36, touchable=True, opaque=True)


def disc(name, xy, d, color, **kw):
    g = {"type": "graph", "name": name, "shape": "circle", "xy": xy, "size": [d, d], "color": color,
         "lineColor": INK, "lineSize": 3, "touchable": False}
    g.update(kw)
    return g


def loader(name, xy, size, url="", **kw):
    l = {"type": "loader", "name": name, "xy": xy, "size": size, "url": url, "fill": "scale", "touchable": False}
    l.update(kw)
    return l


def place(name, src, xy, **kw):
    c = {"type": "component", "name": name, "src": src, "xy": xy}
    c.update(kw)
    return c


def mask(name="mask", **kw):
    m = {"type": "graph", "name": name, "shape": "rect", "size": [640, 1136], "color": "#000000AA",
         "anchor": "stretch", "opaque": True}
    m.update(kw)
    return m


def shown_on(controller, *pages):
    return [{"prop": "visible", "controller": controller, "pages": [str(p) for p in pages]}]


def pill(name, color, down, size=(184, 64), fs=26):
    w, h = size
    save(name, {
        "type": "button", "size": [w, h],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [
            box("bg", [0, 0], [w, h], color, radius=h // 2, anchor="stretch",
                gears=[{"prop": "color", "controller": "button", "values": {"down": down}}]),
            text("title", [0, 0], [w, h], fs=fs, color=INK, anchor="stretch", singleLine=True, autoSize="shrink")]})


pill("SettingButton", YELLOW, "#E0A830")
pill("SettingWideButton", SKY, "#4FB3E0", size=(360, 72), fs=28)

save("SettingClose", {
    "type": "button", "size": [72, 72],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        disc("disc", [4, 4], 64, PINK, gears=[{"prop": "color", "controller": "button", "values": {"down": "#E0708F"}}]),
        text("cross", [4, 4], [64, 64], "✕", fs=32, bold=True),
        loader("icon", [0, 0], [72, 72], "ui://01_Public/btn_close",
               gears=[{"prop": "xy", "controller": "button", "values": {"down": [0, 3]}}])]})

# The sound switch: a track that turns pink and a knob that slides right while the sound is on.
save("SettingVoice", {
    "type": "button", "size": [150, 64],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "voice", "pages": ["on", "off"]}],
    "children": [
        box("track", [0, 0], [150, 64], PINK, radius=32,
            gears=[{"prop": "color", "controller": "voice", "values": {"off": GREY}}]),
        text("onText", [14, 0], [70, 64], "开", fs=26, bold=True, gears=shown_on("voice", "on")),
        text("offText", [66, 0], [70, 64], "关", fs=26, color=INK, bold=True, gears=shown_on("voice", "off")),
        disc("knob", [92, 6], 52, "#FFFFFF",
             gears=[{"prop": "xy", "controller": "voice", "values": {"off": [6, 6]}}])]})

# A head of the picker: the streamer's picture, and a lock over the ones not yet owned.
save("SettingHeadCell", {
    "type": "button", "size": [CELL, CELL],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "clock", "pages": ["open", "locked"]}],
    "children": [
        disc("frame", [0, 0], CELL, "#FFFFFF",
             gears=[{"prop": "color", "controller": "button", "values": {"down": "#F0E0EA"}}]),
        loader("icon", [8, 8], [CELL - 16, CELL - 16]),
        box("lockShade", [0, 0], [CELL, CELL], "#3B2A4A88", radius=CELL // 2, line="#00000000",
            gears=shown_on("clock", "locked")),
        text("lock", [0, 0], [CELL, CELL], "未拥有", fs=22, bold=True, gears=shown_on("clock", "locked"))]})

# The question before a head is taken.
save("SettingConfirm", {
    "size": [640, 1136],
    "children": [
        mask(),
        panel("panel", [90, 380], [460, 400]),
        text("question", [110, 404], [420, 56], "使用这个头像？", fs=30, color=INK, bold=True),
        disc("headBg", [250, 472], 140, "#FFFFFF"),
        loader("Loader_head", [260, 482], [120, 120]),
        place("Btn_confirm", "SettingButton", [228, 680], title="确定"),
        place("Btn_popupClose", "SettingClose", [500, 350])]})

list_width = COLUMNS * CELL + (COLUMNS - 1) * GAP
list_x = (640 - list_width) // 2
save("SettingHeadWin", {
    "size": [640, 1136],
    "controllers": [{"name": "headConfirm", "pages": 2}],
    "children": [
        mask(),
        panel("panel", [list_x - 40, 200], [list_width + 80, 780]),
        text("title", [list_x, 224], [list_width, 56], "选择头像", fs=34, color=INK, bold=True),
        text("hint", [list_x, 278], [list_width, 36], "拥有的主播可以作为头像", fs=22, color=SOFT),
        {"type": "list", "name": "List_hasHead", "xy": [list_x, 330], "size": [list_width, 620],
         "layout": "grid", "columns": COLUMNS, "lineGap": GAP, "columnGap": GAP, "selection": "none",
         "defaultItem": "SettingHeadCell", "scroll": {"direction": "vertical", "bounce": True, "inertia": True}},
        place("Btn_popupClose", "SettingClose", [list_x + list_width + 4, 170]),
        place("Label_confirmWin", "SettingConfirm", [0, 0], anchor="stretch", gears=shown_on("headConfirm", 1))]})


def game_tile(name, xy, color, caption):
    return [box(name + "Bg", xy, [200, 170], color, radius=30),
            text(name + "Caption", [xy[0], xy[1] + 116], [200, 44], caption, fs=24, color=INK, bold=True),
            text(name + "Mark", [xy[0], xy[1] + 10], [200, 100], "★", fs=72, color="#FFFFFF"),
            place(name, "SettingButton", [xy[0] + 8, xy[1] + 184], title="去看看")]


save("SettingMoreGame", {
    "size": [640, 1136],
    "children": [mask(), panel("panel", [70, 240], [500, 660]),
                 text("title", [90, 264], [460, 56], "更多游戏", fs=34, color=INK, bold=True)] +
                game_tile("Btn_sister1", [100, 330], PINK, "姐妹主播") +
                game_tile("Btn_sister2", [340, 330], "#FFB3C8", "姐妹主播2") +
                game_tile("Btn_animal1", [100, 600], SKY, "动物乐园") +
                game_tile("Btn_animal2", [340, 600], "#A8E4FF", "动物乐园2") +
                [place("Btn_popupClose", "SettingClose", [520, 210])]})

SETTINGS = shown_on("headChange", 0)
save("SettingWin", {
    "size": [640, 1136],
    "controllers": [{"name": "headChange", "pages": 3}],
    "children": [
        mask("bgmask"),
        place("Lable_topInfo", "ui://01_Public/TopInfo", [0, 0], anchor="width"),
        place("Btn_main", "ui://01_Public/MainButton", [14, 92]),
        panel("panel", [70, 250], [500, 640]),
        text("title", [90, 274], [460, 60], "设置", fs=38, color=INK, bold=True),
        disc("headBg", [230, 350], 180, "#FFFFFF"),
        text("headHint", [230, 350], [180, 180], "头像", fs=30, color=SOFT),
        {"type": "loader", "name": "Loader_head", "xy": [240, 360], "size": [160, 160], "url": "",
         "fill": "scale", "opaque": True},
        text("headCaption", [90, 540], [460, 40], "点击头像更换", fs=22, color=SOFT),
        box("voiceRow", [110, 604], [420, 96], "#FFFFFF", radius=30, line="#E6D6E6"),
        text("voiceCaption", [134, 604], [220, 96], "声音", fs=30, color=INK, align="left", bold=True),
        place("Btn_voice", "SettingVoice", [360, 620]),
        place("Btn_moreGame", "SettingWideButton", [140, 744], title="更多游戏"),
        place("HeadWin", "SettingHeadWin", [0, 0], anchor="stretch", gears=shown_on("headChange", 1)),
        place("MorGame", "SettingMoreGame", [0, 0], anchor="stretch", gears=shown_on("headChange", 2)),
        {"type": "component", "name": "Label_waveTips", "src": "ui://01_Public/WaveTips", "xy": [320, 560],
         "pivotAsAnchor": True, "visible": False}]})
