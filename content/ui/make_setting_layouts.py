#!/usr/bin/python3
"""Writes the settings window of 02_Main (SettingWin and its Setting* pieces) in the look of
the bag and talent windows. Run by hand after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_setting_layouts.py
"""
import layout_kit
from layout_kit import CREAM, INK, PINK, SKY, SOFT, box, loader, place, shown_on, text

MAIN = "02_Main"
YELLOW = layout_kit.GOLD
GREY = "#CFC4D6"
# The head picker's grid: four heads to a row.
CELL = 112
COLUMNS = 4
GAP = 14


def save(name, obj):
    layout_kit.write(MAIN, name, obj)


# A panel catches the taps that land on it, so they never reach the mask that closes the window.
def panel(name, xy, size):
    return box(name, xy, size, CREAM, radius=36, touchable=True, opaque=True)


def disc(name, xy, d, color, **kw):
    g = {"type": "graph", "name": name, "shape": "circle", "xy": xy, "size": [d, d], "color": color,
         "lineColor": INK, "lineSize": 3, "touchable": False}
    g.update(kw)
    return g


def mask(name="mask", **kw):
    m = {"type": "graph", "name": name, "shape": "rect", "size": [640, 1136], "color": "#000000AA",
         "anchor": "stretch", "opaque": True}
    m.update(kw)
    return m


def pill(name, color, down, size=(184, 64), fs=26):
    layout_kit.pill(MAIN, name, color, down, size, fs)


pill("SettingButton", YELLOW, "#E0A830")
pill("SettingWideButton", SKY, "#4FB3E0", size=(360, 72), fs=28)
pill("SettingHalfButton", SKY, "#4FB3E0", size=(224, 72), fs=24)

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

# The display and sound settings, on a page of their own: the language, music and effects apart,
# how figures are written, and less motion.
pill("SettingChoice", "#FFFFFF", "#F0E0EA", size=(150, 60), fs=24)
ROW_Y = 330
ROW_H = 104


def option_row(name, caption, index, control, width=250):
    y = ROW_Y + index * ROW_H
    return [box(name + "Row", [90, y], [460, 88], "#FFFFFF", radius=28, line="#E6D6E6"),
            text(name + "Caption", [112, y], [width, 88], caption, fs=26, color=INK, align="left", bold=True,
                 singleLine=True, autoSize="shrink")] + control(y)


def choice(name, x, page, caption):
    return lambda y: [place(name, "SettingChoice", [x, y + 14], title=caption,
                            gears=[{"prop": "look", "controller": "language",
                                    "values": {page: {"alpha": 1.0}, **{p: {"alpha": 0.45} for p in ("ch", "en") if p != page}}}])]


save("SettingOptions", {
    "size": [640, 1136],
    "controllers": [{"name": "language", "pages": ["ch", "en"]}],
    "children": [mask(), panel("panel", [70, 220], [500, 700]),
                 text("title", [90, 244], [460, 60], "更多设置", fs=34, color=INK, bold=True)] +
                option_row("language", "语言", 0,
                           lambda y: choice("Btn_langCh", 236, "ch", "中文")(y) + choice("Btn_langEn", 392, "en", "English")(y),
                           width=118) +
                option_row("music", "音乐", 1, lambda y: [place("Btn_music", "SettingVoice", [380, y + 12])]) +
                option_row("effects", "音效", 2, lambda y: [place("Btn_effects", "SettingVoice", [380, y + 12])]) +
                option_row("number", "数字显示", 3,
                           lambda y: [place("Btn_numberStyle", "SettingChoice", [380, y + 14])]) +
                option_row("motion", "减少动效", 4, lambda y: [place("Btn_motion", "SettingVoice", [380, y + 12])]) +
                [text("numberHint", [90, ROW_Y + 5 * ROW_H], [460, 40], "点击切换数字的写法", fs=22, color=SOFT),
                 place("Btn_popupClose", "SettingClose", [520, 190])]})


# ---- the save's backups and its text form ----

pill("SettingSmallButton", PINK, "#E0708F", size=(120, 56), fs=24)

# One backup: when it was written, how far the game was, and the button that restores it.
save("SettingBackupCell", {
    "type": "label", "size": [480, 104],
    "children": [
        box("bg", [0, 0], [480, 104], "#FFFFFF", radius=24, line="#E6D6E6"),
        text("title", [18, 10], [320, 44], "", fs=26, color=INK, align="left", bold=True, singleLine=True),
        text("progress", [18, 54], [330, 40], "", fs=20, color=SOFT, align="left", singleLine=True,
             autoSize="shrink"),
        place("Btn_restore", "SettingSmallButton", [344, 24], title="恢复")]})


# A question over a page, with its two answers, and the text that follows a done step.
def question(yes, no):
    return {
        "type": "label", "size": [640, 1136],
        "controllers": [{"name": "step", "pages": ["ask", "done"]}],
        "children": [
            mask(),
            panel("panel", [80, 400], [480, 340]),
            text("question", [104, 420], [432, 200], "", fs=26, color=INK, valign="middle"),
            place("Btn_confirm", "SettingButton", [110, 640], title=yes, gears=shown_on("step", "ask")),
            place("Btn_cancel", "SettingButton", [346, 640], title=no, gears=shown_on("step", "ask")),
            place("Btn_done", "SettingButton", [228, 640], title="确定", gears=shown_on("step", "done"))]}


save("SettingRestoreConfirm", question("恢复", "取消"))
save("SettingImportConfirm", question("导入", "取消"))

save("SettingBackups", {
    "size": [640, 1136],
    "controllers": [{"name": "confirm", "pages": 2}],
    "children": [
        mask(),
        panel("panel", [60, 180], [520, 820]),
        text("title", [80, 204], [480, 56], "存档备份", fs=34, color=INK, bold=True),
        text("hint", [80, 258], [480, 60], "每小时、每天的最后一次存档", fs=22, color=SOFT),
        {"type": "list", "name": "List_backup", "xy": [80, 326], "size": [480, 650], "layout": "column",
         "lineGap": 12, "defaultItem": "SettingBackupCell", "selection": "none",
         "scroll": {"direction": "vertical", "bounce": True, "inertia": True}},
        text("emptyText", [80, 500], [480, 80], "还没有备份", fs=26, color=SOFT),
        place("Btn_popupClose", "SettingClose", [530, 150]),
        place("Label_restoreConfirm", "SettingRestoreConfirm", [0, 0], anchor="stretch",
              gears=shown_on("confirm", 1))]})

save("SettingSaveText", {
    "size": [640, 1136],
    "controllers": [{"name": "confirm", "pages": 2}],
    "children": [
        mask(),
        panel("panel", [60, 260], [520, 600]),
        text("title", [80, 284], [480, 56], "导出 / 导入存档", fs=34, color=INK, bold=True),
        text("hint", [90, 344], [460, 110], "存档可以作为一行文字复制到剪贴板，在另一台设备上粘贴导入。", fs=22,
             color=SOFT),
        place("Btn_export", "SettingWideButton", [140, 470], title="复制到剪贴板"),
        place("Btn_import", "SettingWideButton", [140, 566], title="从剪贴板导入"),
        box("statusBg", [90, 664], [460, 170], "#FFFFFF", radius=24, line="#E6D6E6"),
        text("status", [104, 670], [432, 158], "", fs=22, color=INK),
        place("Btn_popupClose", "SettingClose", [530, 230]),
        place("Label_importConfirm", "SettingImportConfirm", [0, 0], anchor="stretch",
              gears=shown_on("confirm", 1))]})

SETTINGS = shown_on("headChange", 0)
save("SettingWin", {
    "size": [640, 1136],
    "controllers": [{"name": "headChange", "pages": 6}],
    "children": [
        mask("bgmask"),
        place("Lable_topInfo", "ui://01_Public/TopInfo", [0, 0], anchor="width"),
        place("Btn_main", "ui://01_Public/MainButton", [14, 92]),
        panel("panel", [70, 250], [500, 680]),
        text("title", [90, 274], [460, 60], "设置", fs=38, color=INK, bold=True),
        disc("headBg", [230, 350], 180, "#FFFFFF"),
        text("headHint", [240, 350], [160, 180], "头像", fs=30, color=SOFT, singleLine=True, autoSize="shrink"),
        {"type": "loader", "name": "Loader_head", "xy": [240, 360], "size": [160, 160], "url": "",
         "fill": "scale", "opaque": True},
        text("headCaption", [90, 540], [460, 40], "点击头像更换", fs=22, color=SOFT),
        box("voiceRow", [110, 604], [420, 96], "#FFFFFF", radius=30, line="#E6D6E6"),
        text("voiceCaption", [134, 604], [220, 96], "声音", fs=30, color=INK, align="left", bold=True),
        place("Btn_voice", "SettingVoice", [360, 620]),
        place("Btn_moreGame", "SettingHalfButton", [90, 724], title="更多游戏"),
        place("Btn_options", "SettingHalfButton", [326, 724], title="更多设置"),
        place("Btn_backups", "SettingHalfButton", [90, 808], title="存档备份"),
        place("Btn_saveText", "SettingHalfButton", [326, 808], title="导出 / 导入存档"),
        text("Label_offline", [90, 880], [460, 40], "", fs=22, color=SOFT, singleLine=True, autoSize="shrink"),
        place("HeadWin", "SettingHeadWin", [0, 0], anchor="stretch", gears=shown_on("headChange", 1)),
        place("MorGame", "SettingMoreGame", [0, 0], anchor="stretch", gears=shown_on("headChange", 2)),
        place("BackupWin", "SettingBackups", [0, 0], anchor="stretch", gears=shown_on("headChange", 3)),
        place("SaveTextWin", "SettingSaveText", [0, 0], anchor="stretch", gears=shown_on("headChange", 4)),
        place("Label_options", "SettingOptions", [0, 0], anchor="stretch", gears=shown_on("headChange", 5)),
        {"type": "component", "name": "Label_waveTips", "src": "ui://01_Public/WaveTips", "xy": [320, 560],
         "pivotAsAnchor": True, "visible": False}]})

# ---- the codex window (ArchiveWin and its Archive* pieces) ----

LOCKED = shown_on("state", 0)
OPENED = shown_on("state", 1)

save("ArchivePoint", {
    "size": [26, 26],
    "controllers": [{"name": "pointState", "pages": 2}],
    "children": [box("dot", [3, 3], [20, 20], "#E6D6E6", radius=10, line="#00000000",
                     gears=[{"prop": "color", "controller": "pointState", "values": {"1": YELLOW}}])]})

pill("ArchiveInfoButton", PINK, "#E0708F", size=(200, 56), fs=24)

# An entry: number, name on its button, description, and a point per item of the set.
save("ArchiveCell", {
    "type": "label", "size": [580, 150],
    "controllers": [{"name": "state", "pages": 2}],
    "children": [
        box("bg", [0, 0], [580, 150], "#FFFFFF", radius=26, line="#E6D6E6",
            gears=[{"prop": "color", "controller": "state", "values": {"0": "#EEE6EE"}}]),
        box("idBg", [18, 16], [84, 40], INK, radius=20, line="#00000000"),
        text("Text_id", [18, 16], [84, 40], "000", fs=22, bold=True, singleLine=True),
        place("Btn_info", "ArchiveInfoButton", [116, 8]),
        text("title", [20, 66], [540, 44], "", fs=22, color=INK, align="left", singleLine=True, autoSize="shrink",
             gears=OPENED),
        text("lockText", [20, 66], [540, 44], "集齐这一套家具后解锁", fs=22, color=SOFT, align="left",
             gears=LOCKED),
        {"type": "list", "name": "List_point", "xy": [20, 114], "size": [8 * 26 + 7 * 8, 26], "layout": "row",
         "columnGap": 8, "defaultItem": "ArchivePoint", "selection": "none", "gears": OPENED,
         "items": [{"name": str(i)} for i in range(8)]},
        text("lockMark", [470, 16], [90, 40], "未解锁", fs=22, color=SOFT, bold=True, gears=LOCKED)]})

ITEM = 120


def icon_button(name, size):
    save(name, {"type": "button", "size": [size, size],
                "controllers": [{"name": "button", "pages": ["up", "down"]}],
                "children": [loader("icon", [0, 0], [size, size], anchor="stretch")]})


icon_button("ArchiveItemButton", ITEM - 20)
icon_button("ArchiveRewardButton", 90)
save("ArchiveItemCell", {
    "size": [ITEM, ITEM],
    "controllers": [{"name": "state", "pages": 2}],
    "children": [
        box("frame", [0, 0], [ITEM, ITEM], "#FFFFFF", radius=22,
            gears=[{"prop": "color", "controller": "state", "values": {"0": "#EEE6EE"}}]),
        place("Btn_item", "ArchiveItemButton", [10, 10], touchable=False, gears=OPENED),
        loader("quality", [0, 0], [ITEM, ITEM], gears=OPENED),
        text("unknown", [0, 0], [ITEM, ITEM], "?", fs=56, color=SOFT, bold=True, gears=LOCKED)]})

save("ArchiveRewardCell", {
    "type": "label", "size": [110, 140],
    "children": [
        box("frame", [0, 0], [110, 110], "#FFFFFF", radius=22),
        place("item", "ArchiveRewardButton", [10, 10], touchable=False),
        loader("quality", [0, 0], [110, 110]),
        text("title", [0, 110], [110, 30], "0", fs=22, color=INK, bold=True, singleLine=True)]})

save("ArchiveReward", {
    "type": "label", "size": [640, 1136],
    "children": [
        panel("panel", [70, 420], [500, 300]),
        text("caption", [90, 440], [460, 50], "获得奖励", fs=32, color=INK, bold=True),
        {"type": "list", "name": "reward", "xy": [95, 510], "size": [450, 140], "layout": "row", "columnGap": 12,
         "defaultItem": "ArchiveRewardCell", "selection": "none"},
        text("hint", [90, 660], [460, 40], "点击任意处关闭", fs=20, color=SOFT),
        text("title", [0, 0], [0, 0], "", fs=1, visible=False)]})

STATE_LOCK = shown_on("state", 0)
STATE_OPEN = shown_on("state", 1)
STATE_TAKEN = shown_on("state", 2)
save("ArchiveDetails", {
    "type": "label", "size": [640, 1136],
    "controllers": [{"name": "state", "pages": 3}, {"name": "isUsed", "pages": 2}],
    "children": [
        mask(),
        panel("panel", [50, 220], [540, 700]),
        text("title", [80, 246], [480, 56], "", fs=34, color=INK, bold=True, singleLine=True, autoSize="shrink"),
        text("Text_number", [80, 302], [480, 36], "No.000", fs=22, color=SOFT),
        text("Text_desc", [80, 346], [480, 100], "", fs=24, color=INK, valign="top"),
        box("itemsBg", [74, 456], [492, 280], "#FFFFFF80", radius=26, line="#E6D6E6"),
        {"type": "list", "name": "List_item", "xy": [90, 472], "size": [460, 250], "layout": "grid", "columns": 3,
         "lineGap": 10, "columnGap": 50, "defaultItem": "ArchiveItemCell", "selection": "none",
         "scroll": {"direction": "vertical", "bounce": True, "inertia": True}},
        box("usedBg", [200, 750], [240, 44], SKY, radius=22, line="#00000000", gears=shown_on("isUsed", 1)),
        text("usedText", [200, 750], [240, 44], "加成生效中", fs=22, color=INK, bold=True, gears=shown_on("isUsed", 1)),
        text("lockText", [80, 810], [480, 80], "集齐这一套家具后可以领取奖励", fs=24, color=SOFT, gears=STATE_LOCK),
        place("Btn_reward", "SettingButton", [228, 816], title="领取奖励", gears=STATE_OPEN),
        text("takenText", [80, 810], [480, 80], "奖励已领取", fs=26, color=SOFT, bold=True, gears=STATE_TAKEN),
        place("Btn_close", "SettingClose", [534, 192])]})

save("ArchiveWin", {
    "size": [640, 1136],
    "controllers": [{"name": "ArchiveInfo", "pages": 2}, {"name": "reward", "pages": 2}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#F6E9F2", "anchor": "stretch"},
        place("Lable_topInfo", "ui://01_Public/TopInfo", [0, 0], anchor="width"),
        place("Btn_main", "ui://01_Public/MainButton", [14, 92]),
        text("title", [120, 116], [400, 60], "图鉴", fs=40, color=INK, bold=True),
        box("listBg", [20, 204], [600, 798], CREAM, radius=36),
        {"type": "list", "name": "List_archive", "xy": [30, 218], "size": [580, 770], "layout": "column",
         "lineGap": 14, "defaultItem": "ArchiveCell", "selection": "none",
         "scroll": {"direction": "vertical", "bounce": True, "inertia": True}},
        place("Lable_system", "ui://01_Public/SystemBar", [0, 1012], anchor=["width", "bottom"]),
        place("Label_info", "ArchiveDetails", [0, 0], anchor="stretch", gears=shown_on("ArchiveInfo", 1)),
        mask("rewardMask", gears=shown_on("reward", 1)),
        place("Label_reward", "ArchiveReward", [0, 0], anchor="stretch", gears=shown_on("reward", 1)),
        {"type": "component", "name": "Label_waveTips", "src": "ui://01_Public/WaveTips", "xy": [320, 560],
         "pivotAsAnchor": True, "visible": False}]})
