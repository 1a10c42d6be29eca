#!/usr/bin/python3
"""Writes the main window of 02_Main (MainWin and its Main* pieces): the floating buttons over the
office, the office's tile menu, selection window and cards, the combination list, the popups,
the reward list that doubles as the welcome-back summary, and the debug test panel. Run by hand
after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_main_layouts.py

Texts written here are placeholders in Chinese: the window fills every caption from the language
table when it is built, so both languages show.
"""
import layout_kit
from layout_kit import CREAM, GREEN, INK, OUTLINE, PINK, SKY, SOFT, box, loader, place, shown_on, text

MAIN = "02_Main"
YELLOW = layout_kit.GOLD
GREY = "#CFC4D6"
CELL = (120, 150)
COLUMNS = 4


def save(name, obj):
    layout_kit.write(MAIN, name, obj)


def pill(name, color, down, size=(184, 64), fs=26):
    layout_kit.pill(MAIN, name, color, down, size, fs)


# A panel catches the taps that land on it, so they never reach the mask that closes it.
def panel(name, xy, size, color=CREAM):
    return box(name, xy, size, color, radius=36, touchable=True, opaque=True)


def mask(name, **kw):
    m = {"type": "graph", "name": name, "shape": "rect", "size": [640, 1136], "color": "#000000AA",
         "anchor": "stretch", "opaque": True}
    m.update(kw)
    return m


def disc(name, xy, d, color, **kw):
    g = {"type": "graph", "name": name, "shape": "circle", "xy": xy, "size": [d, d], "color": color,
         "lineColor": INK, "lineSize": 3, "touchable": False}
    g.update(kw)
    return g


def pressed(down):
    return [{"prop": "color", "controller": "button", "values": {"down": down}}]


def close(name):
    save(name, {
        "type": "button", "size": [72, 72],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [
            disc("disc", [4, 4], 64, PINK, gears=pressed("#E0708F")),
            text("cross", [4, 4], [64, 64], "✕", fs=32, bold=True)]})


pill("MainButton", YELLOW, "#E0A830")
pill("MainPinkButton", PINK, "#E0708F")
pill("MainSkyButton", SKY, "#4FB3E0", size=(150, 60), fs=24)
close("MainClose")

# A round floating button over the office: a disc, its picture and a caption under it.
def floating(name, color, picture, controllers=(), extra=()):
    save(name, {
        "type": "button", "size": [100, 124],
        "controllers": [{"name": "button", "pages": ["up", "down"]}] + list(controllers),
        "children": [
            disc("disc", [4, 4], 92, color, gears=pressed("#F0E0EA")),
            loader("icon", [4, 4], [92, 92], picture),
            box("captionBg", [0, 92], [100, 32], INK, radius=16, line="#00000000"),
            text("caption", [0, 92], [100, 32], "", fs=18, singleLine=True, autoSize="shrink")] + list(extra)})


RED_DOT = disc("redDot", [72, 2], 26, "#FF4D4D", gears=shown_on("redPoint", 1))
floating("MainAdButton", YELLOW, "ui://01_Public/btn_ad", [{"name": "state", "pages": 2}],
         [box("coolBg", [4, 4], [92, 92], "#00000066", radius=46, line="#00000000", gears=shown_on("state", 1)),
          text("cool", [4, 4], [92, 92], "…", fs=40, bold=True, gears=shown_on("state", 1))])
floating("MainArchiveButton", SKY, "ui://01_Public/btn_archive", [{"name": "state", "pages": 2},
                                          {"name": "redPoint", "pages": 2}],
         [box("lockBg", [4, 4], [92, 92], "#00000066", radius=46, line="#00000000", gears=shown_on("state", 0)),
          text("lock", [4, 4], [92, 92], "🔒", fs=40, gears=shown_on("state", 0)), RED_DOT])

# A task slot: the streamer's head, and by "State" (offered, accepted, finished, refused) a badge;
# a refused task shows its waiting time in the title. "task" pulses the button when it changes.
save("MainTaskButton", {
    "type": "button", "size": [100, 124],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "State", "pages": 4}],
    "children": [
        disc("disc", [4, 4], 92, CREAM, gears=pressed("#F0E0EA")),
        loader("icon", [10, 10], [80, 80]),
        box("coolBg", [4, 4], [92, 92], "#00000088", radius=46, line="#00000000", gears=shown_on("State", 3)),
        text("title", [4, 4], [92, 92], "", fs=26, bold=True, outline=OUTLINE, singleLine=True,
             gears=shown_on("State", 3)),
        disc("newBadge", [68, 0], 30, SKY, gears=shown_on("State", 0)),
        text("newMark", [68, 0], [30, 30], "?", fs=20, bold=True, gears=shown_on("State", 0)),
        disc("doneBadge", [68, 0], 30, "#FF4D4D", gears=shown_on("State", 2)),
        text("doneMark", [68, 0], [30, 30], "!", fs=20, bold=True, gears=shown_on("State", 2)),
        box("captionBg", [0, 92], [100, 32], INK, radius=16, line="#00000000"),
        text("caption", [0, 92], [100, 32], "", fs=18, singleLine=True, autoSize="shrink")],
    "transitions": [{"name": "task", "items": [
        {"time": 0, "prop": "scale", "from": [1, 1], "to": [1.2, 1.2], "duration": 0.15, "ease": "quadOut"},
        {"time": 0.15, "prop": "scale", "from": [1.2, 1.2], "to": [1, 1], "duration": 0.25, "ease": "backOut"}]}]})

save("MainHead", {
    "type": "button", "size": [100, 100],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        disc("disc", [2, 2], 96, CREAM, gears=pressed("#F0E0EA")),
        loader("icon", [8, 8], [84, 84]),
        loader("frame", [0, 0], [100, 100], "ui://01_Public/head_frame")]})

# The long-press ring, placed at the finger by the window.
save("MainTilePro", {
    "size": [112, 112], "pivot": [0.5, 0.5],
    "children": [
        disc("track", [8, 8], 96, "#FFFFFF55", lineColor="#FFFFFFAA"),
        loader("schedule", [0, 0], [112, 112], "ui://01_Public/ring",
               fillMethod={"method": "radial360", "amount": 0, "origin": "top", "clockwise": True})]})

# The tile menu at the touch point: "Open" spreads the two choices out of the close button; the
# close button shrinks when it closes, and the window waits for the end of that tween.
def round_choice(name, color, glyph):
    save(name, {
        "type": "button", "size": [124, 124],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [
            disc("disc", [0, 0], 124, color, anchor="stretch", gears=pressed("#F0E0EA")),
            text("glyph", [0, 12], [124, 64], glyph, fs=40, anchor="width"),
            text("title", [10, 68], [104, 36], "", fs=20, color=INK, bold=True, anchor="width", singleLine=True,
                 autoSize="shrink")]})


round_choice("MainMenuChoice", CREAM, "")
round_choice("MainMenuClose", PINK, "✕")
OPEN_TWEEN = {"duration": 0.2, "ease": "quadOut"}
save("MainTileMenu", {
    "size": [360, 260], "pivot": [0.5, 0.5],
    "controllers": [{"name": "Open", "pages": 2}],
    "children": [
        place("hero", "MainMenuChoice", [118, 68], title="主播",
              gears=[{"prop": "xy", "controller": "Open", "values": {"1": [0, 14]}, "tween": OPEN_TWEEN},
                     {"prop": "visible", "controller": "Open", "pages": ["1"]}]),
        place("item", "MainMenuChoice", [118, 68], title="家具",
              gears=[{"prop": "xy", "controller": "Open", "values": {"1": [236, 14]}, "tween": OPEN_TWEEN},
                     {"prop": "visible", "controller": "Open", "pages": ["1"]}]),
        place("close", "MainMenuClose", [180, 130], pivot=[0.5, 0.5], pivotAsAnchor=True, size=[10, 10],
              gears=[{"prop": "size", "controller": "Open", "values": {"1": [96, 96]}, "tween": OPEN_TWEEN}])]})

# The cells of the selection window.
cw, ch = CELL
save("MainHeroCell", {
    "type": "button", "size": [cw, ch],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "isWorking", "pages": 2}],
    "children": [
        box("frame", [0, 0], [cw, cw], CREAM, radius=22, gears=pressed("#F0E0EA")),
        loader("icon", [10, 10], [cw - 20, cw - 20]),
        loader("quality", [0, 0], [cw, cw]),
        box("workBg", [0, cw - 34], [cw, 34], "#4FC36ACC", radius=14, line="#00000000",
            gears=shown_on("isWorking", 1)),
        text("working", [0, cw - 34], [cw, 34], "工作中", fs=18, bold=True, singleLine=True, autoSize="shrink",
             gears=shown_on("isWorking", 1)),
        box("levelBg", [16, cw + 2], [cw - 32, ch - cw - 4], PINK, radius=(ch - cw - 4) // 2, line="#00000000"),
        text("title", [16, cw + 2], [cw - 32, ch - cw - 4], "1", fs=20, bold=True, singleLine=True,
             autoSize="shrink")]})

save("MainItemCell", {
    "type": "button", "size": [cw, ch],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        box("frame", [0, 0], [cw, cw], "#FFFFFF", radius=22, gears=pressed("#F0E0EA")),
        loader("icon", [10, 10], [cw - 20, cw - 20]),
        loader("quality", [0, 0], [cw, cw]),
        box("countBg", [16, cw + 2], [cw - 32, ch - cw - 4], INK, radius=(ch - cw - 4) // 2, line="#00000000"),
        text("title", [16, cw + 2], [cw - 32, ch - cw - 4], "0", fs=20, singleLine=True, autoSize="shrink")]})

save("MainTab", {
    "type": "button", "mode": "radio", "size": [170, 64],
    "controllers": [{"name": "button", "pages": ["up", "down", "selected"]}],
    "children": [
        box("bg", [0, 0], [170, 64], "#FFFFFF", radius=32, anchor="stretch",
            gears=[{"prop": "color", "controller": "button", "values": {"selected": PINK, "down": "#F0E0EA"}}]),
        text("title", [0, 0], [170, 64], "", fs=26, color=INK, bold=True, anchor="stretch", singleLine=True,
             autoSize="shrink")]})

# A bonus or skill line: its caption ("type"), for a streamer the kind of skill, then the text.
save("MainSkillLabel", {
    "type": "label", "size": [480, 170],
    "children": [
        box("bg", [0, 0], [480, 170], "#FFFFFF", radius=24, line="#E6D6E6"),
        box("typeBg", [16, 14], [200, 40], PINK, radius=20, line="#00000000"),
        text("type", [16, 14], [200, 40], "", fs=22, singleLine=True, autoSize="shrink"),
        text("skillType", [230, 14], [234, 40], "", fs=20, color=SOFT, align="left", singleLine=True),
        text("title", [20, 62], [440, 100], "", fs=22, color=INK, align="left", valign="top")]})

# The card body shared by the item card of the selection window and the card of a placed
# content; "GirdType" 3 is an item to place, 4 a placed streamer, 5 a placed item.
HERO = shown_on("GirdType", 4)
ITEM = shown_on("GirdType", 3, 5)
PLACE = shown_on("GirdType", 3)


def card_fields():
    return [
        text("Txt_name", [80, 262], [440, 56], "", fs=34, color=INK, bold=True, singleLine=True, autoSize="shrink"),
        box("iconBg", [80, 336], [170, 170], "#FFFFFF", radius=26),
        loader("Loader_item", [92, 348], [146, 146], gears=ITEM),
        loader("Loader_qualityItem", [80, 336], [170, 170], gears=ITEM),
        text("Label_introduce", [270, 392], [300, 114], "", fs=22, color=SOFT, align="left", valign="top"),
        place("Label_itemSkill", "MainSkillLabel", [80, 524], gears=ITEM)]


save("MainItemInfo", {
    "size": [640, 1136],
    "controllers": [{"name": "GirdType", "pages": 6}],
    "children": [
        mask("cardMask"),
        panel("panel", [50, 240], [540, 600]),
        *card_fields(),
        place("Btn_set", "MainButton", [362, 718], title="放置", gears=PLACE),
        place("Btn_setCancel", "MainPinkButton", [94, 718], title="取消", gears=PLACE),
        place("Btn_popupClose", "MainClose", [530, 214])]})

save("MainHeroInfo", {
    "size": [640, 1136],
    "controllers": [{"name": "GirdType", "pages": 6}],
    "children": [
        panel("panel", [50, 240], [540, 640]),
        *card_fields(),
        loader("Loader_hero", [92, 348], [146, 146], gears=HERO),
        loader("Loader_qualityHero", [80, 336], [170, 170], gears=HERO),
        box("levelBg", [270, 340], [150, 44], PINK, radius=22, line="#00000000", gears=HERO),
        text("levelCaption", [276, 340], [64, 44], "Lv", fs=22, singleLine=True, gears=HERO),
        text("Text_lv", [336, 340], [80, 44], "1", fs=26, bold=True, singleLine=True, autoSize="shrink", gears=HERO),
        place("Label_heroSkill", "MainSkillLabel", [80, 524], gears=HERO),
        place("Btn_archive", "MainSkyButton", [70, 760], title="组合", gears=HERO),
        place("Btn_training", "MainPinkButton", [228, 758], size=[160, 64], title="培训", gears=HERO),
        place("Btn_comfirm", "MainButton", [404, 758], size=[160, 64], title="确定"),
        place("Btn_popupClose", "MainClose", [530, 214])]})

save("MainTips", {
    "type": "label", "size": [640, 1136],
    "children": [
        mask("tipsMask"),
        panel("panel", [90, 430], [460, 300]),
        text("title", [110, 450], [420, 170], "", fs=26, color=INK),
        place("confirm", "MainButton", [228, 640], title="确定")]})

grid = {"layout": "grid", "columns": COLUMNS, "lineGap": 12, "columnGap": 14, "selection": "none",
        "virtual": True, "scroll": {"direction": "vertical", "bounce": True, "inertia": True}}
list_width = COLUMNS * cw + (COLUMNS - 1) * 14
list_x = (640 - list_width) // 2
save("MainTileSelect", {
    "size": [640, 1136],
    "controllers": [{"name": "type", "pages": ["hero", "item"]}, {"name": "info", "pages": 2},
                    {"name": "tips", "pages": 2}],
    "children": [
        panel("panel", [20, 380], [600, 640]),
        box("ribbon", [170, 350], [300, 72], PINK, radius=36),
        text("caption", [180, 350], [280, 72], "", fs=30, outline=OUTLINE, bold=True, singleLine=True,
             autoSize="shrink"),
        {"type": "list", "name": "List_type", "xy": [48, 440], "size": [544, 64], "layout": "row",
         "columnGap": 17, "defaultItem": "MainTab", "selection": "single", "gears": shown_on("type", "item"),
         "items": [{"name": "0", "title": "家具"}, {"name": "1", "title": "地板"}, {"name": "2", "title": "墙纸"}]},
        dict({"type": "list", "name": "List_hero", "xy": [list_x, 440], "size": [list_width, 560],
              "defaultItem": "MainHeroCell", "gears": shown_on("type", "hero")}, **grid),
        dict({"type": "list", "name": "List_item", "xy": [list_x, 520], "size": [list_width, 480],
              "defaultItem": "MainItemCell", "gears": shown_on("type", "item")}, **grid),
        text("empty", [40, 640], [560, 80], "", fs=26, color=SOFT),
        place("Btn_popupClose", "MainClose", [560, 354]),
        place("Com_itemInfo", "MainItemInfo", [0, 0], anchor="stretch", gears=shown_on("info", 1)),
        place("Label_tips", "MainTips", [0, 0], anchor="stretch", gears=shown_on("tips", 1))]})

# The combination list of a streamer: one cell per active set, with its items, its effect and
# the ring positions it covers around the streamer.
save("MainArchiveItem", {
    "type": "button", "size": [64, 64],
    "children": [
        box("frame", [0, 0], [64, 64], "#FFFFFF", radius=14),
        loader("icon", [4, 4], [56, 56]),
        loader("quality", [0, 0], [64, 64])]})

ring = []
# Ring positions 0..7 around the centre of a 3 x 3 grid of 22 px cells.
for i, (gx, gy) in enumerate([(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1)]):
    ring.append(box(str(i), [gx * 24, gy * 24], [22, 22], GREEN, radius=6, line="#00000000"))
save("MainArchivePos", {
    "type": "label", "size": [70, 70],
    "children": [box("grid", [0, 0], [70, 70], "#EDE3EE", radius=8, line="#00000000"),
                 box("centre", [24, 24], [22, 22], PINK, radius=6, line="#00000000")] + ring})

save("MainArchiveCell", {
    "type": "label", "size": [540, 190],
    "controllers": [{"name": "type", "pages": ["reward", "attribute"]}, {"name": "attribute", "pages": 2}],
    "children": [
        box("bg", [0, 0], [540, 180], "#FFFFFF", radius=24, line="#E6D6E6"),
        text("title", [20, 10], [400, 44], "", fs=26, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        {"type": "list", "name": "List_item", "xy": [20, 60], "size": [360, 64], "layout": "row",
         "columnGap": 8, "defaultItem": "MainArchiveItem", "selection": "none"},
        loader("Loader_attribute1", [20, 134], [36, 36], gears=shown_on("type", "attribute")),
        loader("Loader_attribute2", [60, 134], [36, 36], gears=shown_on("type", "attribute") + shown_on("attribute", 1)),
        loader("Loader_currency", [20, 134], [36, 36], gears=shown_on("type", "reward")),
        text("Text_effect", [104, 130], [240, 44], "+{nums}", fs=24, color=GREEN, bold=True, align="left",
             singleLine=True, vars={"nums": "0"}),
        text("unit", [300, 130], [100, 44], "", fs=22, color=SOFT, align="left", singleLine=True,
             gears=shown_on("type", "reward")),
        place("Label_pos", "MainArchivePos", [450, 60])]})

save("MainArchiveInfo", {
    "size": [640, 1136],
    "controllers": [{"name": "hasArchive", "pages": 2}, {"name": "tips", "pages": 2}],
    "children": [
        mask("archiveMask"),
        panel("panel", [30, 200], [580, 760]),
        box("ribbon", [170, 170], [300, 72], PINK, radius=36),
        text("caption", [180, 170], [280, 72], "", fs=30, outline=OUTLINE, bold=True, singleLine=True,
             autoSize="shrink"),
        {"type": "list", "name": "List_archive", "xy": [50, 260], "size": [540, 600], "layout": "column",
         "lineGap": 12, "defaultItem": "MainArchiveCell", "selection": "none",
         "scroll": {"direction": "vertical", "bounce": True, "inertia": True}, "gears": shown_on("hasArchive", 0)},
        text("none", [60, 480], [520, 120], "", fs=26, color=SOFT, gears=shown_on("hasArchive", 1)),
        place("Btn_tips", "MainSkyButton", [60, 876], title="说明"),
        place("Btn_close", "MainButton", [396, 872], size=[170, 64], title="关闭"),
        place("Label_tips", "MainTips", [0, 0], anchor="stretch", gears=shown_on("tips", 1))]})

save("MainPublicPopup", {
    "type": "label", "size": [640, 1136],
    "children": [
        mask("popupMask"),
        panel("panel", [70, 420], [500, 320]),
        text("title", [100, 440], [440, 170], "", fs=28, color=INK),
        place("Btn_confirm", "MainButton", [360, 630], title="确定"),
        place("Btn_cancel", "MainPinkButton", [96, 630], title="取消")]})

save("MainPopupInfo", {
    "type": "label", "size": [640, 1136],
    "children": [
        mask("infoMask"),
        panel("panel", [110, 450], [420, 260]),
        text("title", [130, 466], [380, 150], "", fs=28, color=INK),
        place("confirm", "MainButton", [228, 626], title="确定")]})

# The reward list; as the welcome-back summary it also says how long the player was away, the
# cap when it was reached, and what became ready meanwhile.
save("MainRewardItem", {
    "type": "button", "size": [110, 140],
    "children": [
        box("frame", [0, 0], [110, 110], "#FFFFFF", radius=20),
        loader("icon", [10, 10], [90, 90]),
        loader("quality", [0, 0], [110, 110]),
        text("title", [0, 110], [110, 30], "0", fs=22, color=INK, bold=True, singleLine=True, autoSize="shrink")]})
save("MainRewardCell", {
    "size": [120, 140],
    "children": [place("item", "MainRewardItem", [5, 0], touchable=False)]})

save("MainRewardList", {
    "type": "label", "size": [640, 1136],
    "controllers": [{"name": "summary", "pages": 2}],
    "children": [
        mask("rewardMask"),
        panel("panel", [50, 300], [540, 560]),
        box("ribbon", [170, 270], [300, 72], PINK, radius=36),
        text("title", [180, 270], [280, 72], "", fs=30, outline=OUTLINE, bold=True, singleLine=True,
             autoSize="shrink"),
        text("away", [80, 356], [480, 44], "", fs=26, color=INK, singleLine=True, autoSize="shrink",
             gears=shown_on("summary", 1)),
        text("cap", [80, 400], [480, 36], "", fs=22, color="#E05A5A", singleLine=True, autoSize="shrink",
             gears=shown_on("summary", 1)),
        {"type": "list", "name": "reward", "xy": [80, 450], "size": [480, 150], "layout": "row",
         "columnGap": 0, "defaultItem": "MainRewardCell", "selection": "none",
         "scroll": {"direction": "horizontal", "bounce": True, "inertia": True}},
        text("ready", [80, 610], [480, 140], "", fs=22, color=SOFT, valign="top", gears=shown_on("summary", 1)),
        place("Btn_confirm", "MainButton", [228, 770], title="确定")]})

# The debug test panel: seven number inputs and its three buttons.
save("MainTestInput", {
    "type": "label", "size": [520, 56],
    "children": [
        text("title", [0, 0], [180, 56], "", fs=22, color=INK, align="left", singleLine=True),
        box("bg", [190, 0], [330, 56], "#FFFFFF", radius=16),
        {"type": "input", "name": "text", "xy": [200, 0], "size": [310, 56], "text": "", "fontSize": 24,
         "color": INK, "align": "left", "valign": "middle", "singleLine": True, "maxLength": 12,
         "prompt": "[color=#9A7A90]0[/color]"}]})


def test_input(name, caption, y):
    return place(name, "MainTestInput", [60, y], title=caption)


TEST_FIELDS = [("view", "观看量"), ("skillPonit", "技能点"), ("diamond", "钻石"), ("attention", "关注"),
               ("exp", "经验"), ("hero", "主播id"), ("item", "道具id")]
save("MainTest", {
    "type": "label", "size": [640, 1136],
    "children": [mask("testMask"), panel("panel", [40, 200], [560, 700])]
    + [test_input(n, c, 230 + i * 66) for i, (n, c) in enumerate(TEST_FIELDS)]
    + [place("Btn_get", "MainButton", [50, 800], size=[160, 64], title="获得"),
       place("Btn_save", "MainSkyButton", [240, 802], size=[160, 60], title="保存"),
       place("Btn_close", "MainPinkButton", [430, 800], size=[160, 64], title="关闭")]})

save("MainWin", {
    "size": [640, 1136],
    "controllers": [{"name": n, "pages": 2} for n in
                    ["tileMenu", "tileSelect", "HeroInfo", "Archive", "expandOffice", "popupInfo", "offlineReward",
                     "Guide", "test"]],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "color": "#2E6FA8", "size": [640, 1136], "anchor": "stretch"},
        place("Lable_topInfo", "ui://01_Public/TopInfo", [0, 0], anchor="width"),
        place("Btn_Head", "MainHead", [14, 96]),
        place("Btn_task1", "MainTaskButton", [14, 216]),
        place("Btn_task2", "MainTaskButton", [14, 350]),
        place("Btn_ad", "MainAdButton", [526, 96], anchor="right"),
        place("Btn_archive", "MainArchiveButton", [526, 230], anchor="right"),
        place("Button_Ad", "MainSkyButton", [476, 880], size=[150, 56], title="测试", anchor=["right", "bottom"]),
        place("Lable_system", "ui://01_Public/SystemBar", [0, 1012], anchor=["width", "bottom"]),
        place("Label_tilepro", "MainTilePro", [320, 560], pivotAsAnchor=True, visible=False, touchable=False),
        layout_kit.area("menuMask", [0, 0], [640, 1136], anchor="stretch", gears=shown_on("tileMenu", 1)),
        place("Label_tileMenu", "MainTileMenu", [320, 560], pivotAsAnchor=True, gears=shown_on("tileMenu", 1)),
        mask("mask1", gears=shown_on("tileSelect", 1)),
        place("Com_tileSelect", "MainTileSelect", [0, 0], anchor="stretch", gears=shown_on("tileSelect", 1)),
        mask("mask2", gears=shown_on("HeroInfo", 1)),
        place("Com_heroInfo", "MainHeroInfo", [0, 0], anchor="stretch", gears=shown_on("HeroInfo", 1)),
        place("Label_archiveInfo", "MainArchiveInfo", [0, 0], anchor="stretch", gears=shown_on("Archive", 1)),
        place("PublicPopup", "MainPublicPopup", [0, 0], anchor="stretch", gears=shown_on("expandOffice", 1)),
        place("Label_reward", "MainRewardList", [0, 0], anchor="stretch", gears=shown_on("offlineReward", 1)),
        place("Test", "MainTest", [0, 0], anchor="stretch", gears=shown_on("test", 1)),
        place("popupInfo", "MainPopupInfo", [0, 0], anchor="stretch", gears=shown_on("popupInfo", 1)),
        place("Label_waveTips", "ui://01_Public/WaveTips", [320, 560], pivotAsAnchor=True, visible=False),
        layout_kit.area("startMask", [0, 0], [640, 1136], anchor="stretch", opaque=True)]})
