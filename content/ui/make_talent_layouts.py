#!/usr/bin/python3
"""Writes the leader and talent windows of 07_Talent (LeaderWin, TalentWin and
their Leader* and Talent* pieces), in the look of the shop and team windows.
The talent tree's twenty groups and their fixed item counts are tedious by
hand. Run by hand after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_talent_layouts.py
"""
import layout_kit
from layout_kit import (CREAM, GOLD, GREEN, INK, OUTLINE, PINK, SKY, SOFT, area, box, loader, mask, place, shown_on,
                        system_bar, text, top_bars, wave_tips)

PACKAGE = "07_Talent"

# Items of the talent lists "1".."20", and what each group is about.
GROUP_ITEMS = [3, 1, 2, 3, 1, 3] + [5] * 14
GROUP_NAMES = ["弹幕互动", "主播席位", "嘉宾挑战", "暴击", "弹幕数量", "直播收益",
               "吃播", "搞笑", "音乐", "舞蹈", "游戏", "虚拟偶像", "影视", "二次元", "教育", "生活",
               "户外", "萌宠", "带货", "土味"]
GROUP_ICONS = ["ui://01_Public/btn_battle", "ui://01_Public/btn_team", "ui://01_Public/btn_boss",
               "ui://01_Public/star", "ui://01_Public/btn_danmaku", "ui://01_Public/views",
               "ui://01_Public/eatOnline", "ui://01_Public/funny", "ui://01_Public/music", "ui://01_Public/dance",
               "ui://01_Public/game", "ui://01_Public/virtualIdol", "ui://01_Public/movie",
               "ui://01_Public/quadratic", "ui://01_Public/educate", "ui://01_Public/live",
               "ui://01_Public/outdoor", "ui://01_Public/pet", "ui://01_Public/shopping", "ui://01_Public/earthy"]
GROUP_COLORS = ["#FFE3EC", "#E3F4FF", "#EDE3FF", "#FFF1D6", "#E3FFEF", "#FFF8D6"] + ["#FFFFFF"] * 14


def save(name, obj):
    layout_kit.write(PACKAGE, name, obj)


def pill(name, color, down, size=(150, 64), fs=26, icon=None):
    layout_kit.pill(PACKAGE, name, color, down, size, fs, icon)


def close_button(name):
    layout_kit.close_button(PACKAGE, name)


# A notice with one button: the title is the message.
def tips_popup(name):
    save(name, {
        "type": "label", "size": [640, 1136],
        "children": [
            mask(),
            box("panel", [70, 400], [500, 340], CREAM, radius=36),
            box("ribbon", [220, 372], [200, 60], PINK, radius=30),
            text("head", [220, 372], [200, 60], "提示", fs=30, outline=OUTLINE, bold=True),
            text("title", [100, 446], [440, 170], "", fs=28, color=INK),
            place("confirm", "TalentButton", [245, 640], title="知道了")]})


pill("TalentButton", GOLD, "#E0A830")
pill("TalentPinkButton", PINK, "#E0708F", size=(200, 72), fs=28)
pill("TalentStudyButton", GREEN, "#3AA055", size=(200, 72), fs=30, icon="ui://01_Public/skillPoints")
close_button("TalentClose")

# The talent window --------------------------------------------------------------------------

# One talent of a group: its picture, the lock over it, and "level/top" under it.
save("TalentItem", {
    "type": "button", "size": [88, 118],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "lock", "pages": ["locked", "open"]}],
    "children": [
        loader("icon", [2, 0], [84, 84],
               gears=[{"prop": "look", "controller": "lock", "values": {"locked": {"grayed": True, "alpha": 0.7}}},
                      {"prop": "xy", "controller": "button", "values": {"down": [2, 3]}}]),
        loader("lockIcon", [50, 46], [36, 36], "ui://01_Public/icon_lock", gears=shown_on("lock", "locked")),
        box("titleBg", [8, 84], [72, 30], "#FFFFFF", radius=15, line="#E6D6E6", gears=shown_on("lock", "open")),
        text("title", [0, 84], [88, 30], "0/0", fs=20, color=INK, bold=True, singleLine=True, autoSize="shrink",
             gears=shown_on("lock", "open")),
        text("lockText", [0, 84], [88, 30], "未解锁", fs=18, color=SOFT, singleLine=True,
             gears=shown_on("lock", "locked"))]})

# The tree: one card a group, the group's name on the left, its chain of talents on the right
# with a line behind them (maxing one opens the next).
ROW_H = 132
ROW_GAP = 12
ITEM_W = 88
ITEM_GAP = 8
LIST_X = 146
tree = []
for g, count in enumerate(GROUP_ITEMS, start=1):
    y = (g - 1) * (ROW_H + ROW_GAP) + 8
    tree.append(box("card%d" % g, [16, y], [608, ROW_H], GROUP_COLORS[g - 1], radius=28, line="#E6D6E6"))
    tree.append({"type": "graph", "name": "iconBg%d" % g, "shape": "circle", "xy": [52, y + 12], "size": [60, 60],
                 "color": "#FFFFFF", "lineColor": INK, "lineSize": 2, "touchable": False})
    tree.append(loader("groupIcon%d" % g, [58, y + 18], [48, 48], GROUP_ICONS[g - 1]))
    tree.append(text("groupName%d" % g, [24, y + 80], [116, 40], GROUP_NAMES[g - 1], fs=24, color=INK, bold=True,
                     singleLine=True, autoSize="shrink"))
    if count > 1:
        first = LIST_X + ITEM_W // 2
        last = LIST_X + (count - 1) * (ITEM_W + ITEM_GAP) + ITEM_W // 2
        tree.append(box("chain%d" % g, [first, y + 44], [last - first, 8], "#D8C4DC", radius=4, line="#00000000"))
    tree.append({"type": "list", "name": str(g), "xy": [LIST_X, y + 6],
                 "size": [count * ITEM_W + (count - 1) * ITEM_GAP, 118], "layout": "row", "columnGap": ITEM_GAP,
                 "defaultItem": "TalentItem", "selection": "none",
                 "items": [{"name": str(i)} for i in range(count)]})
TREE_H = len(GROUP_ITEMS) * (ROW_H + ROW_GAP) + 8
save("TalentTree", {
    "size": [640, 792], "clip": True,
    "scroll": {"direction": "vertical", "bounce": True, "inertia": True, "bar": True},
    "children": tree + [area("bottom", [0, TREE_H], [640, 8])]})

# The study panel: the talent, what it does, and by page of "levelUp" its next step
# (0 studyable: now -> next and the price; 1 at the top: the value it gives; 2 locked).
save("TalentEffect", {
    "type": "label", "size": [480, 150],
    "controllers": [{"name": "levelUp", "pages": ["study", "max", "locked"]}],
    "children": [
        box("bg", [0, 0], [480, 150], "#FFFFFF", radius=26, line="#E6D6E6"),
        text("title", [16, 8], [448, 44], "", fs=26, color=INK, bold=True, singleLine=True, autoSize="shrink"),
        text("now", [20, 56], [170, 28], "当前", fs=20, color=SOFT, gears=shown_on("levelUp", "study")),
        text("effect1", [20, 84], [170, 52], "0", fs=36, color=INK, bold=True, singleLine=True, autoSize="shrink",
             gears=shown_on("levelUp", "study")),
        text("arrow", [190, 76], [100, 60], "→", fs=40, color=GREEN, bold=True, gears=shown_on("levelUp", "study")),
        text("next", [290, 56], [170, 28], "下一级", fs=20, color=SOFT, gears=shown_on("levelUp", "study")),
        text("maxText", [20, 56], [440, 28], "已满级", fs=20, color=SOFT, gears=shown_on("levelUp", "max")),
        text("effect2", [290, 84], [170, 52], "0", fs=36, color=GREEN, bold=True, singleLine=True, autoSize="shrink",
             gears=shown_on("levelUp", "study", "max") + [
                 {"prop": "xy", "controller": "levelUp", "values": {"max": [155, 84]}}]),
        text("lockedText", [20, 64], [440, 70], "学满上一个天赋后解锁", fs=26, color=SOFT,
             gears=shown_on("levelUp", "locked"))]})

save("TalentInfo", {
    "type": "label", "size": [640, 1136],
    "controllers": [{"name": "levelUp", "pages": ["study", "max", "locked"]}],
    "children": [
        mask(),
        box("panel", [50, 300], [540, 560], CREAM, radius=36),
        box("ribbon", [170, 272], [300, 72], PINK, radius=36),
        text("caption", [170, 272], [300, 72], "天赋", fs=32, outline=OUTLINE, bold=True),
        {"type": "graph", "name": "iconBg", "shape": "circle", "xy": [80, 362], "size": [120, 120],
         "color": "#FFFFFF", "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("icon", [88, 370], [104, 104]),
        text("Label_name", [216, 362], [344, 50], "", fs=32, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        text("level", [216, 412], [344, 36], "", fs=24, color="#E0507A", bold=True, align="left", singleLine=True),
        text("Label_desc", [80, 494], [480, 82], "", fs=22, color="#5A4A68", align="left", valign="top"),
        place("Label_effect", "TalentEffect", [80, 584]),
        place("Btn_study", "TalentStudyButton", [100, 760], gears=shown_on("levelUp", "study")),
        place("Btn_cancel", "TalentButton", [350, 764], title="取消", gears=shown_on("levelUp", "study")),
        place("Btn_confirm", "TalentButton", [245, 764], title="确定", gears=shown_on("levelUp", "max", "locked"))]})

tips_popup("TalentTipsPopup")

# The skill-point count; a tap explains the points.
save("TalentPoint", {
    "type": "label", "size": [130, 64], "opaque": True,
    "children": [box("bg", [0, 0], [130, 64], "#FFFFFF", radius=32, line="#E6D6E6"),
                 loader("icon", [6, 8], [48, 48], "ui://01_Public/skillPoints"),
                 text("title", [56, 0], [68, 64], "0", fs=28, color=INK, bold=True, singleLine=True,
                      autoSize="shrink")]})

talent = {
    "size": [640, 1136],
    "controllers": [{"name": "skillInfo", "pages": 2}, {"name": "tipsPopup", "pages": 2}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#F3E8F8", "anchor": "stretch"},
    ] + top_bars() + [
        box("ribbon", [200, 104], [200, 72], PINK, radius=36),
        text("caption", [200, 104], [200, 72], "天赋", fs=34, outline=OUTLINE, bold=True),
        place("Label_skillPoint", "TalentPoint", [410, 108]),
        place("Btn_Close", "TalentClose", [552, 104]),
        place("SkillWin", "TalentTree", [0, 212]),
        system_bar(),
        place("Lable_skillInfo", "TalentInfo", [0, 0], anchor="stretch", gears=shown_on("skillInfo", 1)),
        place("Label_Tips", "TalentTipsPopup", [0, 0], anchor="stretch", gears=shown_on("tipsPopup", 1)),
        wave_tips()]}
save("TalentWin", talent)

# The leader window --------------------------------------------------------------------------

# Tibi's level: the level, the experience bar to the next one, the level-up button; "mask" over
# the level explains what it does.
save("LeaderExpBar", {
    "type": "progress", "size": [250, 32], "max": 100, "value": 0,
    "children": [
        box("bgBar", [0, 0], [250, 32], "#EDE3EE", radius=16, line="#00000000", anchor="stretch"),
        box("bar", [0, 0], [250, 32], SKY, radius=16, line="#00000000"),
        text("schedule", [0, 0], [250, 32], "0/0", fs=20, anchor="stretch", outline=OUTLINE, singleLine=True,
             autoSize="shrink")]})

save("LeaderLevel", {
    "type": "label", "size": [500, 112],
    "children": [
        box("bg", [0, 0], [500, 112], CREAM, radius=32),
        text("name", [18, 8], [120, 40], "Tibi", fs=28, color=INK, bold=True, align="left"),
        text("lv", [18, 50], [50, 52], "Lv.", fs=26, color=SOFT, align="left"),
        text("title", [62, 46], [80, 60], "1", fs=40, color="#E0507A", bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        loader("expIcon", [142, 14], [36, 36], "ui://01_Public/exp"),
        text("expText", [182, 10], [120, 44], "经验", fs=22, color=SOFT, align="left"),
        place("exp", "LeaderExpBar", [142, 60], touchable=False),
        area("mask", [0, 0], [400, 112]),
        place("Btn_levelUp", "TalentPinkButton", [404, 26], title="升级", size=[84, 60])]})

# The gift box: the closed box with its countdown, or the ready box breathing; the ad refill
# while the box is closed ("ad" 0 ready, 1 cooling down).
save("LeaderAdButton", {
    "type": "button", "size": [200, 60],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "ad", "pages": ["ready", "cooling"]}],
    "children": [
        box("bg", [0, 0], [200, 60], SKY, radius=30, anchor="stretch",
            gears=[{"prop": "color", "controller": "button", "values": {"down": "#4FB0DD"}},
                   {"prop": "look", "controller": "ad", "values": {"cooling": {"grayed": True}}}]),
        loader("icon", [8, 6], [48, 48], "ui://01_Public/btn_ad",
               gears=[{"prop": "look", "controller": "ad", "values": {"cooling": {"grayed": True}}}]),
        text("title", [56, 0], [136, 60], "立即刷新", fs=24, color=INK, bold=True, singleLine=True, autoSize="shrink",
             gears=[{"prop": "text", "controller": "ad", "values": {"cooling": "广告冷却中"}}])]})

save("LeaderBox", {
    "type": "label", "size": [290, 320],
    "controllers": [{"name": "state", "pages": ["waiting", "ready"]}],
    "children": [
        box("bg", [0, 0], [290, 320], CREAM, radius=32),
        box("ribbon", [55, -22], [180, 56], PINK, radius=28),
        text("caption", [55, -22], [180, 56], "Tibi礼包", fs=26, outline=OUTLINE, bold=True),
        {"type": "graph", "name": "glow", "shape": "circle", "xy": [55, 40], "size": [180, 180], "color": "#FFE68080",
         "touchable": False, "gears": shown_on("state", "ready")},
        {"type": "loader", "name": "Loader_box", "xy": [145, 130], "size": [170, 170], "pivot": [0.5, 0.5],
         "pivotAsAnchor": True, "url": "", "fill": "scale", "touchable": False,
         "gears": [{"prop": "touchable", "controller": "state", "values": {"ready": True}}]},
        loader("clock", [60, 226], [36, 36], "ui://01_Public/icon_clock", gears=shown_on("state", "waiting")),
        text("title", [96, 222], [140, 44], "0:0", fs=28, color=INK, bold=True, align="left", singleLine=True,
             gears=shown_on("state", "waiting")),
        text("readyText", [20, 222], [250, 44], "点击礼包领取", fs=26, color="#E0507A", bold=True, singleLine=True,
             autoSize="shrink", gears=shown_on("state", "ready")),
        place("Btn_ad", "LeaderAdButton", [45, 262], gears=shown_on("state", "waiting"))],
    "transitions": [{"name": "breth", "autoPlay": False, "times": 1, "items": [
        {"time": 0, "target": "Loader_box", "prop": "scale", "from": [1, 1], "to": [1.08, 1.08], "duration": 0.6,
         "ease": "sineInOut"},
        {"time": 0.6, "target": "Loader_box", "prop": "scale", "from": [1.08, 1.08], "to": [1, 1], "duration": 0.6,
         "ease": "sineInOut"}]}]})

# Skill points and the way to the talents; "mask" explains the points.
save("LeaderTalent", {
    "type": "label", "size": [290, 320],
    "children": [
        box("bg", [0, 0], [290, 320], CREAM, radius=32),
        box("ribbon", [55, -22], [180, 56], SKY, radius=28),
        text("caption", [55, -22], [180, 56], "天赋", fs=26, outline=OUTLINE, bold=True),
        loader("tree", [85, 44], [120, 120], "ui://01_Public/btn_talent"),
        loader("icon", [40, 178], [44, 44], "ui://01_Public/skillPoints"),
        text("pointText", [88, 178], [80, 44], "技能点", fs=22, color=SOFT, align="left", singleLine=True,
             autoSize="shrink"),
        text("title", [166, 176], [96, 48], "0", fs=30, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        area("mask", [20, 40], [250, 190]),
        place("Btn_Talent", "TalentPinkButton", [45, 238], title="学习天赋")]})

# Tibi, bobbing; its look follows its level.
save("LeaderPicture", {
    "type": "label", "size": [300, 320], "opaque": True,
    "children": [
        {"type": "graph", "name": "shadow", "shape": "ellipse", "xy": [60, 280], "size": [180, 34],
         "color": "#3B2A4A33", "touchable": False},
        {"type": "loader", "name": "icon", "xy": [40, 40], "size": [220, 220], "url": "", "fill": "scale",
         "touchable": False}],
    "transitions": [{"name": "idle", "autoPlay": False, "times": 1, "items": [
        {"time": 0, "target": "icon", "prop": "xy", "from": [40, 40], "to": [40, 24], "duration": 0.9,
         "ease": "sineInOut"},
        {"time": 0.9, "target": "icon", "prop": "xy", "from": [40, 24], "to": [40, 40], "duration": 0.9,
         "ease": "sineInOut"}]}]})

# The speech bubble: "talkChange" 1 at full size, 0 folded to its tail while the line changes.
save("LeaderBubble", {
    "type": "label", "size": [270, 130], "opaque": True, "clip": True,
    "children": [
        loader("bg", [0, 0], [270, 130], "ui://01_Public/bubble", fill="scaleFree", anchor="stretch"),
        text("title", [16, 8], [238, 92], "", fs=22, color=INK, anchor="stretch", autoSize="shrink")]})

# The level-5 present: Tibi's words, and a tap anywhere ("mask1") takes the gift.
save("LeaderDialogue", {
    "type": "label", "size": [640, 1136],
    "controllers": [{"name": "state", "pages": 2}],
    "children": [
        mask("dim"),
        box("panel", [40, 620], [560, 300], CREAM, radius=36),
        loader("head", [60, 520], [150, 150], "ui://07_Talent/leader"),
        box("nameBg", [220, 598], [140, 48], PINK, radius=24),
        text("name", [220, 598], [140, 48], "Tibi", fs=26, outline=OUTLINE, bold=True),
        text("Label_talk", [70, 668], [500, 150], "", fs=26, color=INK, align="left", valign="top"),
        loader("gift", [260, 820], [56, 56], "ui://01_Public/diamonds", gears=shown_on("state", 1)),
        text("giftText", [320, 820], [120, 56], "x50", fs=30, color="#E0507A", bold=True, align="left",
             gears=shown_on("state", 1)),
        text("hint", [40, 932], [560, 40], "点击任意处领取", fs=22, color="#FFFFFF")]})

# What the box or the present gave: picture, frame, count.
save("LeaderRewardCell", {
    "type": "button", "size": [104, 130],
    "children": [
        box("bg", [0, 0], [104, 104], "#FFFFFF", radius=22),
        loader("icon", [10, 10], [84, 84]),
        loader("quality", [0, 0], [104, 104]),
        text("title", [0, 104], [104, 26], "0", fs=22, color=INK, bold=True, singleLine=True, autoSize="shrink")]})

save("LeaderReward", {
    "type": "label", "size": [600, 420], "opaque": True,
    "children": [
        box("bg", [0, 0], [600, 420], CREAM, radius=36),
        box("ribbon", [160, -30], [280, 72], PINK, radius=36),
        text("head", [160, -30], [280, 72], "获得奖励", fs=34, outline=OUTLINE, bold=True),
        {"type": "list", "name": "reward", "xy": [30, 60], "size": [540, 280], "layout": "grid", "columns": 5,
         "columnGap": 5, "lineGap": 12, "defaultItem": "LeaderRewardCell", "selection": "none"},
        text("hint", [0, 360], [600, 44], "点击任意处继续", fs=22, color=SOFT)]})

tips_popup("LeaderTips")

leader = {
    "size": [640, 1136],
    "controllers": [{"name": "tips", "pages": 2}, {"name": "dialogue", "pages": 2}, {"name": "reward", "pages": 2},
                    {"name": "talkChange", "pages": 2, "selected": "1"}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#FFEFD9", "anchor": "stretch"},
        {"type": "graph", "name": "stage", "shape": "ellipse", "xy": [40, 560], "size": [560, 110],
         "color": "#FFD9A8", "touchable": False},
    ] + top_bars() + [
        place("Label_levelInfo", "LeaderLevel", [124, 96]),
        place("Label_leader", "LeaderPicture", [70, 300]),
        place("Label_bubble", "LeaderBubble", [350, 226],
              gears=[{"prop": "size", "controller": "talkChange", "values": {"0": [40, 24], "1": [270, 130]},
                      "tween": {"duration": 0.2, "ease": "quadOut"}}]),
        place("Label_box", "LeaderBox", [20, 680]),
        place("Label_talent", "LeaderTalent", [330, 680]),
        system_bar(),
        mask("rewardMask") | {"gears": shown_on("reward", 1)},
        place("Label_reward", "LeaderReward", [20, 330], gears=shown_on("reward", 1)),
        place("Label_leaderDialogue", "LeaderDialogue", [0, 0], anchor="stretch", gears=shown_on("dialogue", 1)),
        area("mask1", [0, 0], [640, 1136], anchor="stretch", gears=shown_on("dialogue", 1)),
        place("Label_tips", "LeaderTips", [0, 0], anchor="stretch", gears=shown_on("tips", 1)),
        wave_tips()]}
save("LeaderWin", leader)
