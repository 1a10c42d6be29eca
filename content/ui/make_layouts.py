#!/usr/bin/python3
"""Writes the live-room and boss-choice layouts of 06_Battle (thirty lanes a
layer, damage numbers and the repeated cells are tedious by hand). Run by hand
after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_layouts.py
"""
import layout_kit
from layout_kit import CREAM, INK, PINK, box, system_bar, text, wave_tips

FONT_OUTLINE = layout_kit.OUTLINE


def save(name, obj):
    layout_kit.write("06_Battle", name, obj)


# Pictures here fill their box unless a piece asks to keep the aspect.
def loader(name, xy, size, url="", fill="scaleFree", **kw):
    return layout_kit.loader(name, xy, size, url, fill, **kw)


def button(name, xy, title, src="ui://06_Battle/PillButton", **kw):
    b = {"type": "component", "name": name, "src": src, "xy": xy, "title": title}
    b.update(kw)
    return b


# Pieces --------------------------------------------------------------------
save("PillButton", {
    "type": "button", "size": [150, 64],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        box("bg", [0, 0], [150, 64], "#FFC94D", radius=30, anchor="stretch",
            gears=[{"prop": "color", "controller": "button", "values": {"down": "#E0A830"}}]),
        text("title", [0, 0], [150, 64], fs=26, color=INK, anchor="stretch", singleLine=True, autoSize="shrink"),
    ]})

save("RoundButton", {
    "type": "button", "size": [104, 124],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "circle", "xy": [4, 0], "size": [96, 96], "color": CREAM,
         "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("icon", [4, 0], [96, 96], gears=[{"prop": "xy", "controller": "button", "values": {"down": [4, 3]}}]),
        text("title", [0, 92], [104, 32], fs=22, color="#FFFFFF", outline=FONT_OUTLINE, singleLine=True),
    ]})

save("DanmakuLabel", {
    "type": "label", "size": [220, 84], "pivot": [0.5, 1.0],
    "children": [
        loader("bg", [0, 0], [220, 64], "ui://06_Battle/danmakuBg_1"),
        loader("effect1", [0, 0], [220, 64]),
        loader("icon", [6, 8], [48, 48], "ui://06_Battle/danmaku_1", fill="scale"),
        text("title", [56, 0], [156, 64], "弹幕", fs=22, color=INK, align="left", singleLine=True, autoSize="shrink"),
        loader("decorate", [184, -18], [44, 44], fill="scale"),
        {"type": "component", "name": "hp2", "src": "HpBarLost", "xy": [40, 68]},
        {"type": "component", "name": "hp1", "src": "HpBar", "xy": [40, 68]},
    ]})

save("DamageNumber", {
    "type": "label", "size": [200, 48], "pivot": [0.5, 1.0], "opaque": False,
    "children": [text("title", [0, 0], [200, 48], "0", fs=34, color="#FFE14D", outline={"color": "#A0301A", "width": 3},
                      bold=True, singleLine=True)],
    "transitions": [{"name": "wave", "items": [
        {"time": 0, "prop": "visible", "value": True},
        {"time": 0, "prop": "scale", "from": [0.6, 0.6], "to": [1.2, 1.2], "duration": 0.15, "ease": "backOut"},
        {"time": 0, "target": "title", "prop": "xy", "from": [0, 0], "to": [0, -60], "duration": 0.8, "ease": "quadOut"},
        {"time": 0.5, "prop": "alpha", "from": 1, "to": 0, "duration": 0.3},
        {"time": 0.8, "prop": "visible", "value": False}]}]})

save("AttributeIcon", {
    "type": "label", "size": [64, 64],
    "children": [{"type": "graph", "name": "bg", "shape": "circle", "size": [64, 64], "color": "#FFFFFF66",
                  "touchable": False}, loader("icon", [2, 2], [60, 60], fill="scale")]})

save("RewardCell", {
    "type": "label", "size": [96, 120],
    "children": [
        box("bg", [0, 0], [96, 96], CREAM, radius=18),
        loader("icon", [8, 8], [80, 80], fill="scale"),
        loader("quality", [0, 0], [96, 96], fill="scale"),
        text("title", [0, 92], [96, 28], "0", fs=22, color="#FFFFFF", outline=FONT_OUTLINE, singleLine=True,
             autoSize="shrink")]})

save("HeroSlot", {
    "type": "button", "size": [128, 150],
    "controllers": [{"name": "button", "pages": ["up", "down"]},
                    {"name": "state", "pages": ["locked", "open", "occupied"]}],
    "children": [
        loader("bg", [0, 0], [128, 128], "ui://06_Battle/slot_locked", fill="scale",
               gears=[{"prop": "icon", "controller": "state",
                       "values": {"locked": "ui://06_Battle/slot_locked", "open": "ui://06_Battle/slot_empty",
                                  "occupied": "ui://06_Battle/slot_empty"}}]),
        loader("cover", [10, 10], [108, 108], fill="scale", color="#555555",
               gears=[{"prop": "visible", "controller": "state", "pages": ["occupied"]}]),
        loader("icon", [10, 10], [108, 108], fill="scale",
               fillMethod={"method": "radial360", "amount": 1, "origin": "top", "clockwise": True},
               gears=[{"prop": "visible", "controller": "state", "pages": ["occupied"]}]),
        loader("quality", [0, 0], [128, 128], fill="scale",
               gears=[{"prop": "visible", "controller": "state", "pages": ["occupied"]}]),
        {"type": "graph", "name": "skillCd", "shape": "rect", "xy": [14, 128], "size": [100, 10], "color": "#6FD3FF",
         "touchable": False, "gears": [{"prop": "visible", "controller": "state", "pages": ["occupied"]}]},
        text("title", [0, 122], [128, 28], "", fs=20, color="#FFFFFF", outline=FONT_OUTLINE, singleLine=True,
             gears=[{"prop": "text", "controller": "state",
                     "values": {"locked": "未解锁", "open": "点击上阵", "occupied": ""}}]),
    ]})

BATTLE_MENU = {
    "size": [640, 170],
    "children": [box("bg", [10, 0], [620, 170], "#3B2A4ACC", radius=28, anchor="width"),
                 {"type": "list", "name": "List_battleHero", "xy": [40, 10], "size": [560, 150], "layout": "row",
                  "columnGap": 88, "defaultItem": "HeroSlot", "selection": "none",
                  "items": [{"name": "0"}, {"name": "1"}, {"name": "2"}]}]}
for k in range(3):
    BATTLE_MENU["children"].append({"type": "graph", "name": "container%d" % (k + 1), "shape": "none",
                                    "xy": [40 + k * 216, 10], "size": [128, 128], "touchable": False})
save("BattleMenu", BATTLE_MENU)


def bar(name, xy, size, color, figures="title"):
    # A bar whose value slides names its text "figures" and the window writes whole
    # numbers there; the bar's own title would show the slide's fractions.
    save("Bar_" + name, {"type": "progress", "size": size, "max": 100, "value": 0, "titleType": "valueAndMax",
                         "children": [
                             box("bg", [0, 0], size, "#FFFFFF40", radius=size[1] // 2, line="#FFFFFFAA",
                                 anchor="stretch"),
                             box("bar", [0, 0], size, color, radius=size[1] // 2, line="#00000000"),
                             text(figures, [0, 0], size, "", fs=20, anchor="stretch", outline=FONT_OUTLINE)]})
    return {"type": "component", "name": name, "src": "Bar_" + name, "xy": xy, "touchable": False}


save("HpBar", {"type": "progress", "size": [140, 12], "max": 100, "value": 100, "children": [
    box("bar", [0, 0], [140, 12], "#7CE08A", radius=6, line="#00000000")]})
save("HpBarLost", {"type": "progress", "size": [140, 12], "max": 100, "value": 100, "children": [
    box("bg", [0, 0], [140, 12], "#5A4668", radius=6, anchor="stretch"),
    box("bar", [0, 0], [140, 12], "#FF6B6B", radius=6, line="#00000000")]})


# Sized to leave the streamer and challenge buttons their place in the row.
save("BossInfo", {
    "size": [382, 120],
    "children": [
        box("bg", [0, 0], [382, 120], "#3B2A4ACC", radius=28),
        {"type": "graph", "name": "frame", "shape": "circle", "xy": [12, 12], "size": [96, 96], "color": CREAM,
         "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("head", [17, 17], [86, 86], fill="scale"),
        text("playerLabel", [118, 16], [62, 32], "得分", fs=22, align="left"),
        bar("playerBar", [178, 16], [190, 32], "#FF8FB1"),
        text("bossLabel", [118, 72], [62, 32], "时间", fs=22, align="left"),
        bar("bossBar", [178, 72], [190, 32], "#6FD3FF", figures="figures")]})

save("StartAni", {
    "size": [640, 240], "opaque": False,
    "children": [box("bg", [0, 40], [640, 160], "#FF8FB1DD", radius=0, anchor="width"),
                 text("title", [0, 40], [640, 160], "挑战开始!", fs=72, color="#FFFFFF",
                      outline={"color": INK, "width": 4}, bold=True)],
    "transitions": [{"name": "startAni", "items": [
        {"time": 0, "prop": "visible", "value": True},
        {"time": 0, "prop": "scale", "from": [1.6, 1.6], "to": [1, 1], "duration": 0.3, "ease": "backOut"},
        {"time": 0, "prop": "alpha", "from": 0, "to": 1, "duration": 0.2},
        {"time": 1.2, "prop": "alpha", "from": 1, "to": 0, "duration": 0.3},
        {"time": 1.5, "prop": "visible", "value": False}]}]})

# The opening dialogue: the level's opponent on the left, Tibi on the right; the
# page is the speaking line's camp (player, boss, none), and whoever is silent
# steps back into grey.
QUIET = {"alpha": 0.9, "grayed": True}
save("Dialogue", {
    "size": [640, 1136],
    "controllers": [{"name": "Camp", "pages": ["player", "boss", "none"]}],
    "children": [
        {"type": "graph", "name": "dialogueMask", "shape": "rect", "size": [640, 1136], "color": "#000000AA",
         "anchor": "stretch"},
        loader("portrait", [16, 376], [300, 400], fill="scale",
               gears=[{"prop": "look", "controller": "Camp", "values": {"player": QUIET, "none": QUIET}}]),
        loader("playerPortrait", [352, 500], [272, 272], "ui://07_Talent/leader", fill="scale",
               gears=[{"prop": "look", "controller": "Camp", "values": {"boss": QUIET, "none": QUIET}}]),
        box("panel", [20, 784], [600, 236], CREAM, radius=30, anchor="width"),
        box("namePlate", [44, 754], [230, 60], PINK, radius=30,
            gears=[{"prop": "visible", "controller": "Camp", "pages": ["boss"]}]),
        text("name", [44, 754], [230, 60], "", fs=28, color="#FFFFFF", outline=FONT_OUTLINE, singleLine=True,
             autoSize="shrink", gears=[{"prop": "visible", "controller": "Camp", "pages": ["boss"]}]),
        box("playerPlate", [366, 754], [230, 60], "#6FD3FF", radius=30,
            gears=[{"prop": "visible", "controller": "Camp", "pages": ["player"]}]),
        text("playerName", [366, 754], [230, 60], "Tibi", fs=28, color="#FFFFFF", outline=FONT_OUTLINE,
             singleLine=True, gears=[{"prop": "visible", "controller": "Camp", "pages": ["player"]}]),
        text("text", [50, 830], [540, 150], "", fs=28, color=INK, align="left", valign="top"),
        text("hint", [380, 980], [220, 30], "点击继续 ▶", fs=20, color="#9A7A90", align="right")]})

save("PanelRewardCell", {
    "type": "label", "size": [150, 196],
    "children": [
        box("bg", [0, 0], [150, 150], "#FFFFFF", radius=26),
        loader("icon", [15, 15], [120, 120], fill="scale"),
        loader("quality", [0, 0], [150, 150], fill="scale"),
        text("title", [0, 154], [150, 42], "0", fs=32, color=INK, bold=True, singleLine=True, autoSize="shrink")]})

save("RewardPanel", {
    "size": [640, 1136],
    "controllers": [{"name": "page", "pages": ["reward", "failed"]}],
    "children": [
        {"type": "graph", "name": "mask", "shape": "rect", "size": [640, 1136], "color": "#000000AA", "anchor": "stretch"},
        box("panel", [70, 330], [500, 460], CREAM, radius=36),
        box("ribbon", [170, 300], [300, 72], PINK, radius=36),
        text("title", [170, 300], [300, 72], "挑战成功", fs=34, color="#FFFFFF", outline=FONT_OUTLINE,
             gears=[{"prop": "text", "controller": "page", "values": {"failed": "挑战失败"}}]),
        text("rewardText", [100, 392], [440, 40], "获得奖励", fs=26, color="#9A7A90",
             gears=[{"prop": "visible", "controller": "page", "pages": ["reward"]}]),
        {"type": "list", "name": "List_reward", "xy": [140, 444], "size": [360, 196], "layout": "row",
         "columnGap": 60, "defaultItem": "PanelRewardCell", "selection": "none",
         "items": [{"name": "0"}, {"name": "1"}],
         "gears": [{"prop": "visible", "controller": "page", "pages": ["reward"]}]},
        text("failText", [100, 420], [440, 160], "这次没能赢下来。\n只能获得弹幕收益。", fs=28, color=INK,
             gears=[{"prop": "visible", "controller": "page", "pages": ["failed"]}]),
        button("Btn_confirm", [245, 690], "确定")]})

save("PopupInfo", {
    "size": [640, 1136],
    "controllers": [{"name": "page", "pages": ["ad", "confirm"]}],
    "children": [
        {"type": "graph", "name": "mask", "shape": "rect", "size": [640, 1136], "color": "#000000AA", "anchor": "stretch"},
        box("panel", [70, 380], [500, 380], CREAM, radius=36),
        text("title", [100, 400], [440, 60], "", fs=32, color=INK, bold=True),
        text("text", [90, 470], [460, 150], "", fs=24, color=INK),
        button("Btn_watchAd", [95, 650], "看广告", gears=[{"prop": "visible", "controller": "page", "pages": ["ad"]}]),
        button("Btn_back", [395, 650], "放弃", gears=[{"prop": "visible", "controller": "page", "pages": ["ad"]}]),
        button("Btn_cancel", [518, 350], "", src="CloseButton"),
        button("Btn_confirm", [245, 650], "确定", gears=[{"prop": "visible", "controller": "page", "pages": ["confirm"]}])]})

save("EarningsText", {
    "type": "label", "size": [260, 40], "opaque": False,
    "children": [text("title", [0, 0], [260, 40], "", fs=26, color="#FFFFFF", outline=FONT_OUTLINE, singleLine=True)],
    "transitions": [{"name": "move", "items": [
        {"time": 0, "prop": "visible", "value": True},
        {"time": 0, "prop": "xy", "from": [190, 250], "to": [190, 230], "duration": 0.3, "label": "first",
         "endLabel": "center"},
        {"time": 0.3, "prop": "xy", "from": [190, 230], "to": [360, 230], "duration": 0.6, "ease": "quadIn",
         "label": "last", "endLabel": "next"},
        {"time": 0.9, "prop": "visible", "value": False}]}]})

save("RewardTip", {
    "type": "label", "size": [560, 56], "opaque": False,
    "children": [text("title", [0, 0], [560, 56], "", fs=28, color="#FFFFFF", outline=FONT_OUTLINE, singleLine=True)],
    "transitions": [{"name": "wave", "items": [
        {"time": 0, "prop": "visible", "value": True},
        {"time": 0, "target": "title", "prop": "xy", "from": [0, 20], "to": [0, 0], "duration": 0.3, "ease": "quadOut"},
        {"time": 1.2, "prop": "alpha", "from": 1, "to": 0, "duration": 0.3},
        {"time": 1.5, "prop": "visible", "value": False}]}]})


# The lanes run in the room's free band: below the top bar and the row of fixed
# controls under it, above the streamer slots. The layer clips, so a danmaku
# enters from under the controls' row and leaves above the slots, and no tap
# meant for a danmaku lands on a control or the reverse.
LANE_TOP = 218
LANE_BOTTOM = 842  # the top of the battle menu


def lanes(name, page):
    layer = {"type": "component", "name": name, "src": "LaneLayer", "xy": [0, LANE_TOP],
             "size": [640, LANE_BOTTOM - LANE_TOP], "anchor": "stretch",
             "gears": [{"prop": "visible", "controller": "Monster", "pages": [page]}]}
    return layer


LANE_LAYER = {"size": [640, LANE_BOTTOM - LANE_TOP], "opaque": False, "clip": True, "children": []}
for i in range(30):
    LANE_LAYER["children"].append({"type": "component", "name": "lane%d" % i, "src": "DanmakuLabel",
                                   "xy": [320, -212], "pivotAsAnchor": True})
save("LaneLayer", LANE_LAYER)

save("TimeLabel", {"type": "label", "size": [80, 56], "children": [
    text("title", [0, 0], [80, 56], "0:00", fs=26, color="#FFE680", singleLine=True)]})

# The live room ---------------------------------------------------------------
battle = {
    "size": [640, 1136],
    "controllers": [{"name": "Monster", "pages": ["live", "challenge"]}],
    "children": [
        {"type": "graph", "name": "label_bg", "shape": "rect", "size": [640, 1136], "color": "#2B2140", "anchor": "stretch"},
        loader("bgPicture", [0, 0], [640, 1136], "", anchor="stretch"),
        lanes("MonsterWin", "live"),
        lanes("ChallengeWin", "challenge"),
    ]}
# Damage numbers float over the lanes and under every fixed control.
for i in range(1, 12):
    battle["children"].append({"type": "component", "name": "wave%d" % i, "src": "DamageNumber",
                               "xy": [320, 600], "pivotAsAnchor": True, "visible": False})
battle["children"] += [
        {"type": "component", "name": "Lable_topInfo", "src": "ui://01_Public/TopInfo", "xy": [0, 0], "anchor": "width"},
        box("attributeBg", [14, 92], [240, 84], "#3B2A4AAA", radius=24,
            gears=[{"prop": "visible", "controller": "Monster", "pages": ["live"]}]),
        {"type": "list", "name": "List_attribute", "xy": [26, 102], "size": [140, 64], "layout": "row", "columnGap": 8,
         "defaultItem": "AttributeIcon", "selection": "none", "items": [{"name": "0"}, {"name": "1"}],
         "gears": [{"prop": "visible", "controller": "Monster", "pages": ["live"]}]},
        {"type": "component", "name": "Lable_time", "src": "TimeLabel", "xy": [168, 106],
         "gears": [{"prop": "visible", "controller": "Monster", "pages": ["live"]}]},
        {"type": "component", "name": "Lable_bossInfo", "src": "BossInfo", "xy": [14, 92],
         "gears": [{"prop": "visible", "controller": "Monster", "pages": ["challenge"]}]},
        # The row under the top bar: the room's attributes (or the fight's bars), the way home,
        # the streamers and the challenges, all above the lanes.
        {"type": "component", "name": "Btn_main", "src": "ui://01_Public/MainButton", "xy": [296, 94],
         "gears": [{"prop": "visible", "controller": "Monster", "pages": ["live"]}]},
        button("Btn_heroSelect", [404, 88], "主播", src="RoundButton", icon="ui://01_Public/btn_team"),
        button("Btn_bossSelect", [520, 88], "挑战", src="RoundButton", icon="ui://01_Public/btn_boss"),
        {"type": "component", "name": "Lablel_earnings", "src": "EarningsText", "xy": [190, 250], "visible": False},
        {"type": "component", "name": "Label_reward", "src": "RewardTip", "xy": [40, 700], "visible": False},
    {"type": "component", "name": "Label_battleMenu", "src": "BattleMenu", "xy": [0, LANE_BOTTOM],
     "anchor": ["width", "bottom"]},
    system_bar(),
    {"type": "component", "name": "StartAni", "src": "StartAni", "xy": [0, 420], "anchor": "centerY", "visible": False},
    {"type": "component", "name": "Com_dialogue", "src": "Dialogue", "xy": [0, 0], "anchor": "stretch", "visible": False},
    {"type": "component", "name": "reward", "src": "RewardPanel", "xy": [0, 0], "anchor": "stretch", "visible": False},
    {"type": "component", "name": "Label_popupInfo", "src": "PopupInfo", "xy": [0, 0], "anchor": "stretch",
     "visible": False},
    wave_tips(),
]
save("BattleWin", battle)

# The boss choice -------------------------------------------------------------
# A boss's reward: the count sits inside the frame, so the small cells of a slot stay readable.
save("BossRewardCell", {
    "type": "label", "size": [80, 80],
    "children": [
        box("bg", [0, 0], [80, 80], CREAM, radius=16),
        loader("icon", [8, 6], [64, 64], fill="scale"),
        loader("quality", [0, 0], [80, 80], fill="scale"),
        text("title", [2, 52], [74, 26], "0", fs=22, align="right", outline=FONT_OUTLINE, singleLine=True,
             autoSize="shrink")]})

WAITING = [{"prop": "visible", "controller": "boss", "pages": ["waiting"]}]
EMPTY = [{"prop": "visible", "controller": "boss", "pages": ["empty"]}]
LOCKED = [{"prop": "visible", "controller": "boss", "pages": ["locked"]}]
save("BossItem", {
    "size": [600, 160],
    "controllers": [{"name": "boss", "pages": ["waiting", "empty", "locked"]}],
    "children": [
        box("bg", [0, 0], [600, 152], CREAM, radius=30,
            gears=[{"prop": "color", "controller": "boss", "values": {"locked": "#CFC4D6"}}]),
        {"type": "graph", "name": "frame", "shape": "circle", "xy": [18, 22], "size": [108, 108], "color": "#FFFFFF",
         "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("head", [24, 28], [96, 96], fill="scale", gears=WAITING),
        loader("clock", [40, 44], [64, 64], "ui://01_Public/icon_clock", fill="scale", gears=EMPTY),
        loader("lock", [40, 44], [64, 64], "ui://01_Public/icon_lock", fill="scale", gears=LOCKED),
        text("name", [144, 12], [186, 44], "", fs=26, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink", gears=WAITING),
        loader("attribute1", [336, 14], [40, 40], fill="scale", gears=WAITING),
        loader("attribute2", [380, 14], [40, 40], fill="scale", gears=WAITING),
        {"type": "component", "name": "reward1", "src": "BossRewardCell", "xy": [144, 62], "gears": WAITING},
        {"type": "component", "name": "reward2", "src": "BossRewardCell", "xy": [236, 62], "gears": WAITING},
        button("Btn_fight", [428, 44], "联动", gears=WAITING),
        text("title", [144, 24], [260, 60], "0:0", fs=40, color=INK, bold=True, gears=EMPTY),
        text("waitText", [144, 86], [260, 40], "档期空缺中", fs=24, color="#9A7A90", gears=EMPTY),
        button("ResetByAd", [428, 44], "提前预约", gears=EMPTY),
        text("lockText", [144, 46], [440, 60], "提升天赋解锁更多联动位", fs=26, color="#6A5A78", autoSize="shrink",
             gears=LOCKED)]})

# A level item is authored open; the window shrinks it to its header while it is closed.
save("LevelItem", {
    "size": [600, 352],
    "controllers": [{"name": "open", "pages": ["closed", "opened"]}],
    "children": [
        {"type": "component", "name": "top", "src": "LevelTop", "xy": [0, 0]},
        {"type": "component", "name": "bottom", "src": "LevelBottom", "xy": [0, 116],
         "gears": [{"prop": "visible", "controller": "open", "pages": ["opened"]}]}]})

save("LevelTop", {
    "type": "button", "size": [600, 108],
    "controllers": [{"name": "button", "pages": ["up", "down"]},
                    {"name": "state", "pages": ["Lock", "Open", "Finished"]}],
    "children": [
        box("bg", [0, 0], [600, 108], CREAM, radius=26,
            gears=[{"prop": "color", "controller": "state", "values": {"Lock": "#CFC4D6", "Finished": "#D9F2DC"}}]),
        text("title", [20, 0], [140, 108], "stage1", fs=30, color=INK, bold=True, align="left"),
        text("text1", [160, 14], [310, 40], "", fs=22, color=INK, align="left", singleLine=True, ellipsis=True),
        text("text2", [160, 54], [310, 40], "", fs=20, color="#7A6A88", align="left", singleLine=True, ellipsis=True),
        text("stateText", [480, 0], [110, 108], "", fs=22, color="#9A7A90",
             gears=[{"prop": "text", "controller": "state",
                     "values": {"Lock": "未解锁", "Open": "可挑战", "Finished": "已通关"}}])]})

save("LevelBottom", {
    "size": [600, 236],
    "controllers": [{"name": "isFinish", "pages": 2}],
    "children": [
        box("bg", [10, 0], [580, 228], "#FFFFFF", radius=26),
        {"type": "graph", "name": "frame", "shape": "circle", "xy": [30, 20], "size": [112, 112], "color": CREAM,
         "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("head", [36, 26], [100, 100], fill="scale"),
        loader("attribute1", [36, 146], [48, 48], fill="scale"),
        loader("attribute2", [90, 146], [48, 48], fill="scale"),
        {"type": "component", "name": "reward1", "src": "RewardCell", "xy": [170, 30],
         "gears": [{"prop": "visible", "controller": "isFinish", "pages": ["0"]}]},
        {"type": "component", "name": "reward2", "src": "RewardCell", "xy": [280, 30],
         "gears": [{"prop": "visible", "controller": "isFinish", "pages": ["0"]}]},
        text("finished", [170, 40], [220, 80], "已通关", fs=32, color="#4FA35A", bold=True,
             gears=[{"prop": "visible", "controller": "isFinish", "pages": ["1"]}]),
        button("Btn_fight", [420, 82], "挑战")]})

save("LevelPage", {
    "size": [620, 760],
    "children": [{"type": "list", "name": "List_level", "xy": [10, 0], "size": [600, 760], "layout": "column",
                  "lineGap": 14, "defaultItem": "LevelItem", "selection": "none", "virtual": False,
                  "scroll": {"direction": "vertical", "bounce": True, "inertia": True}}]})

save("LevelCom", {
    "size": [620, 760],
    "children": [{"type": "list", "name": "List_level", "xy": [0, 0], "size": [620, 760], "layout": "row",
                  "defaultItem": "LevelPage", "selection": "none",
                  "scroll": {"direction": "horizontal", "page": True, "bounce": True, "inertia": True, "bar": False}}]})

save("ChallengeCom", {
    "size": [620, 840],
    "children": [{"type": "list", "name": "List_boss", "xy": [10, 0], "size": [600, 840], "layout": "column",
                  "lineGap": 8, "defaultItem": "BossItem", "selection": "none",
                  "items": [{"name": str(k)} for k in range(5)]}]})

save("CloseButton", {
    "type": "button", "size": [72, 72],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [loader("icon", [0, 0], [72, 72], "ui://01_Public/btn_close", fill="scale",
                        gears=[{"prop": "xy", "controller": "button", "values": {"down": [0, 3]}}])]})

save("PublicPop", {
    "size": [640, 1136],
    "children": [
        {"type": "graph", "name": "mask", "shape": "rect", "size": [640, 1136], "color": "#000000AA", "anchor": "stretch"},
        box("panel", [70, 400], [500, 320], CREAM, radius=36),
        text("title", [100, 430], [440, 150], "", fs=28, color=INK),
        button("Btn_confirm", [95, 620], "确定"),
        button("Btn_cancel", [395, 620], "取消")]})

save("TabButton", {
    "type": "button", "mode": "radio", "size": [200, 64],
    "controllers": [{"name": "button", "pages": ["up", "down", "selected"]}],
    "children": [
        box("bg", [0, 0], [200, 64], "#E6DDEE", radius=30, anchor="stretch",
            gears=[{"prop": "color", "controller": "button", "values": {"selected": PINK}}]),
        text("title", [0, 0], [200, 64], fs=28, color=INK, anchor="stretch",
             gears=[{"prop": "color", "controller": "button", "values": {"selected": "#FFFFFF"}}])]})

save("BossWin", {
    "size": [640, 1136],
    "controllers": [{"name": "type", "pages": ["boss", "level"]}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#F6E9F2", "anchor": "stretch"},
        {"type": "component", "name": "Lable_topInfo", "src": "ui://01_Public/TopInfo", "xy": [0, 0], "anchor": "width"},
        button("Btn_tabBoss", [110, 96], "联动主播", src="TabButton"),
        button("Btn_tabLevel", [330, 96], "主线关卡", src="TabButton"),
        {"type": "component", "name": "Com_challenge", "src": "ChallengeCom", "xy": [10, 176],
         "gears": [{"prop": "visible", "controller": "type", "pages": ["boss"]}]},
        {"type": "component", "name": "Com_level", "src": "LevelCom", "xy": [10, 256],
         "gears": [{"prop": "visible", "controller": "type", "pages": ["level"]}]},
        box("headerBg", [20, 172], [600, 76], CREAM, radius=30,
            gears=[{"prop": "visible", "controller": "type", "pages": ["level"]}]),
        text("title", [110, 172], [300, 76], "", fs=30, color=INK, bold=True, singleLine=True, autoSize="shrink",
             gears=[{"prop": "visible", "controller": "type", "pages": ["level"]}]),
        text("schedule", [410, 172], [120, 76], "1/1", fs=26, color="#7A6A88",
             gears=[{"prop": "visible", "controller": "type", "pages": ["level"]}]),
        button("Btn_last", [26, 178], "", src="ui://06_Battle/SmallButton", icon="ui://01_Public/btn_left",
               gears=[{"prop": "visible", "controller": "type", "pages": ["level"]}]),
        button("Btn_next", [550, 178], "", src="ui://06_Battle/SmallButton", icon="ui://01_Public/btn_right",
               gears=[{"prop": "visible", "controller": "type", "pages": ["level"]}]),
        {"type": "component", "name": "Btn_main", "src": "ui://01_Public/MainButton", "xy": [16, 1030],
         "anchor": "bottom"},
        {"type": "component", "name": "publicPop", "src": "PublicPop", "xy": [0, 0], "anchor": "stretch",
         "visible": False},
        wave_tips()],
    "transitions": [
        {"name": "levelAni", "items": [
            {"time": 0, "target": "Com_level", "prop": "alpha", "from": 0, "to": 1, "duration": 0.3, "ease": "quadOut"}]},
        {"name": "bossAni", "items": [
            {"time": 0, "target": "Com_challenge", "prop": "alpha", "from": 0, "to": 1, "duration": 0.3,
             "ease": "quadOut"}]}]})

save("SmallButton", {
    "type": "button", "size": [64, 64],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "circle", "size": [64, 64], "color": PINK, "lineColor": INK,
         "lineSize": 3, "touchable": False},
        loader("icon", [0, 0], [64, 64], fill="scale",
               gears=[{"prop": "xy", "controller": "button", "values": {"down": [0, 3]}}]),
        text("title", [0, 0], [64, 64], "", fs=28, color="#FFFFFF", anchor="stretch")]})
