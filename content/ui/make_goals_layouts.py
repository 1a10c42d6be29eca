#!/usr/bin/python3
"""Writes the achievement window of 04_Achivement (AchivementWin and its
Achivement* pieces), in the look of the talent and leader windows. Run by hand
after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_goals_layouts.py
"""
import layout_kit
from layout_kit import (CREAM, GOLD, GREEN, INK, OUTLINE, PINK, SOFT, box, loader, mask, place, shown_on, system_bar,
                        text, top_bars, wave_tips)

save = layout_kit.write


# The popup listing what a taken reward gave, `width` wide, with its cell and the cell's button
# "item" (picture, frame and amount); the names start with `prefix`.
def reward_popup(package, prefix, width):
    save(package, prefix + "RewardButton", {
        "type": "button", "size": [104, 130],
        "children": [
            box("bg", [0, 0], [104, 104], "#FFFFFF", radius=22),
            loader("icon", [10, 10], [84, 84]),
            loader("quality", [0, 0], [104, 104]),
            text("title", [0, 104], [104, 26], "0", fs=22, color=INK, bold=True, singleLine=True,
                 autoSize="shrink")]})
    save(package, prefix + "RewardCell", {
        "size": [104, 130],
        "children": [place("item", prefix + "RewardButton", [0, 0], touchable=False)]})
    save(package, prefix + "RewardPanel", {
        "type": "label", "size": [width, 360], "opaque": True,
        "children": [
            box("bg", [0, 0], [width, 360], CREAM, radius=36),
            box("ribbon", [(width - 280) // 2, -30], [280, 72], PINK, radius=36),
            text("head", [(width - 280) // 2, -30], [280, 72], "获得奖励", fs=34, outline=OUTLINE, bold=True),
            {"type": "list", "name": "reward", "xy": [(width - 228) // 2, 80], "size": [228, 140], "layout": "row",
             "columnGap": 20, "defaultItem": prefix + "RewardCell", "selection": "none"},
            text("hint", [0, 290], [width, 44], "点击任意处继续", fs=22, color=SOFT)]})


# The achievement window ------------------------------------------------------------------------
ACH = "04_Achivement"

# One reward row of an entry: the currency's picture and the amount.
save(ACH, "AchivementReward", {
    "type": "label", "size": [150, 52],
    "children": [
        box("bg", [0, 0], [150, 52], "#FFFFFF", radius=26, line="#E6D6E6"),
        loader("icon", [6, 4], [44, 44]),
        text("title", [52, 0], [92, 52], "0", fs=24, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink")]})

# One achievement: its name and progress on the left, the rewards under them ("Nums" 1 shows the
# second row), and on the right the state: "Complete" 1 the claim badge (the whole entry takes the
# tap), else "Finished" 1 the done stamp or 0 the open goal.
ENTRY_W, ENTRY_H = 600, 168
save(ACH, "AchivementItem", {
    "type": "button", "size": [ENTRY_W, ENTRY_H],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "Nums", "pages": 2},
                    {"name": "Complete", "pages": 2}, {"name": "Finished", "pages": 2}],
    "children": [
        box("bg", [0, 0], [ENTRY_W, ENTRY_H], "#FFFFFF", radius=28, line="#E6D6E6",
            gears=[{"prop": "color", "controller": "Complete", "values": {"1": "#FFF6D8"}},
                   {"prop": "look", "controller": "Finished", "values": {"1": {"alpha": 0.7}}}]),
        box("edge", [0, 0], [14, ENTRY_H], PINK, radius=7, line="#00000000",
            gears=[{"prop": "color", "controller": "Complete", "values": {"1": GOLD}}]),
        loader("cup", [28, 22], [56, 56], "ui://01_Public/sys_achivement",
               gears=[{"prop": "look", "controller": "Finished", "values": {"1": {"grayed": True}}}]),
        text("title", [96, 16], [300, 44], "", fs=28, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        text("scheduleText", [96, 62], [76, 32], "进度", fs=20, color=SOFT, align="left", singleLine=True,
             autoSize="shrink"),
        text("Label_schedule", [160, 60], [236, 36], "0/0", fs=24, color="#E0507A", bold=True, align="left",
             singleLine=True, autoSize="shrink"),
        place("Label_rewad1", "AchivementReward", [28, 104], touchable=False),
        place("Label_rewad2", "AchivementReward", [190, 104], touchable=False, gears=shown_on("Nums", 1)),
        # The state, on the right.
        box("claimBg", [420, 46], [156, 76], GREEN, radius=38, gears=shown_on("Complete", 1)),
        text("claim", [420, 46], [156, 76], "领取", fs=32, bold=True, outline=OUTLINE, gears=shown_on("Complete", 1)),
        {"type": "graph", "name": "claimDot", "shape": "circle", "xy": [556, 36], "size": [24, 24],
         "color": "#FF4D4D", "touchable": False, "gears": shown_on("Complete", 1)},
        text("open", [420, 46], [156, 76], "进行中", fs=26, color=SOFT, bold=True,
             gears=[{"prop": "visible", "controller": "Complete", "pages": ["0"]},
                    {"prop": "look", "controller": "Finished", "values": {"1": {"alpha": 0}}}]),
        box("doneBg", [430, 50], [136, 68], "#00000000", radius=34, line=GREEN, gears=shown_on("Finished", 1)),
        text("done", [430, 50], [136, 68], "已完成", fs=28, color=GREEN, bold=True, gears=shown_on("Finished", 1))]})

# The list of entries in its scrolling frame.
save(ACH, "AchivementContent", {
    "size": [640, 780],
    "children": [
        {"type": "list", "name": "List_Achivement", "xy": [20, 0], "size": [ENTRY_W, 780], "layout": "column",
         "lineGap": 14, "defaultItem": "AchivementItem", "selection": "none", "anchor": "stretch",
         "scroll": {"direction": "vertical", "bounce": True, "inertia": True, "bar": True}}]})

reward_popup(ACH, "Achivement", 600)

save(ACH, "AchivementWin", {
    "size": [640, 1136],
    "controllers": [{"name": "ShowReward", "pages": 2}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#FFF0E6", "anchor": "stretch"},
    ] + top_bars() + [
        box("ribbon", [200, 104], [240, 72], PINK, radius=36),
        text("caption", [200, 104], [240, 72], "成就", fs=34, outline=OUTLINE, bold=True),
        place("content", "AchivementContent", [0, 212], anchor="width"),
        system_bar(),
        mask("rewardMask") | {"gears": shown_on("ShowReward", 1)},
        place("Label_reward", "AchivementRewardPanel", [20, 380], gears=shown_on("ShowReward", 1)),
        wave_tips()]})

# The task window ---------------------------------------------------------------------------------
MAIN = "02_Main"


def pill(package, name, color, down, size=(170, 68), fs=28):
    w, h = size
    save(package, name, {
        "type": "button", "size": [w, h],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [
            box("bg", [0, 0], [w, h], color, radius=h // 2, anchor="stretch",
                gears=[{"prop": "color", "controller": "button", "values": {"down": down}}]),
            text("title", [0, 0], [w, h], fs=fs, color=INK, anchor="stretch", bold=True, singleLine=True,
                 autoSize="shrink")]})


pill(MAIN, "TaskAcceptButton", GREEN, "#3AA055")
pill(MAIN, "TaskDenyButton", "#E6D6E6", "#CDBACD")
pill(MAIN, "TaskFinishButton", GOLD, "#E0A830", size=(220, 72))
save(MAIN, "TaskClose", {
    "type": "button", "size": [64, 64],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "circle", "xy": [0, 0], "size": [64, 64], "color": PINK,
         "lineColor": INK, "lineSize": 3, "touchable": False,
         "gears": [{"prop": "color", "controller": "button", "values": {"down": "#E0708F"}}]},
        text("x", [0, 0], [64, 64], "×", fs=40, bold=True, outline=OUTLINE)]})

# The task card: name (title), reward picture (icon) and amount, description, and by "state"
# (0 offered, 1 accepted, 2 finished, 3 refused) the buttons that fit.
save(MAIN, "TaskLabel", {
    "type": "label", "size": [560, 400], "opaque": True,
    "controllers": [{"name": "state", "pages": 4}],
    "children": [
        box("bg", [0, 0], [560, 400], CREAM, radius=36),
        box("ribbon", [130, -30], [300, 72], PINK, radius=36),
        text("title", [140, -30], [280, 72], "", fs=30, outline=OUTLINE, bold=True, singleLine=True,
             autoSize="shrink"),
        place("Btn_popupClose", "TaskClose", [500, -24]),
        text("taskDesc", [36, 60], [488, 120], "", fs=26, color=INK, align="left", valign="top"),
        text("rewardText", [36, 192], [120, 56], "奖励", fs=24, color=SOFT, align="left"),
        box("rewardBg", [140, 190], [200, 60], "#FFFFFF", radius=30, line="#E6D6E6"),
        loader("icon", [148, 196], [48, 48]),
        text("rewardValue", [200, 190], [134, 60], "0", fs=28, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        place("Btn_accept", "TaskAcceptButton", [310, 294], title="接受", gears=shown_on("state", 0)),
        place("Btn_deny", "TaskDenyButton", [80, 294], title="拒绝", gears=shown_on("state", 0)),
        text("going", [0, 294], [560, 68], "任务进行中…", fs=28, color=SOFT, bold=True, gears=shown_on("state", 1)),
        place("Btn_finished", "TaskFinishButton", [170, 292], title="领取奖励", gears=shown_on("state", 2)),
        text("refused", [0, 294], [560, 68], "已拒绝", fs=28, color=SOFT, bold=True, gears=shown_on("state", 3))]})

save(MAIN, "TaskSchedule", {
    "type": "progress", "size": [480, 40], "max": 100, "value": 0, "titleType": "valueAndMax",
    "children": [
        box("bgBar", [0, 0], [480, 40], "#EDE3EE", radius=20, line="#00000000", anchor="stretch"),
        box("bar", [0, 0], [480, 40], GREEN, radius=20, line="#00000000"),
        text("title", [0, 0], [480, 40], "0/0", fs=22, anchor="stretch", outline=OUTLINE, singleLine=True,
             autoSize="shrink")]})

# The streamer's line, in a bubble beside the portrait.
save(MAIN, "TaskTalk", {
    "type": "label", "size": [300, 150],
    "children": [
        box("bg", [0, 0], [300, 150], "#FFFFFF", radius=30, line=INK),
        text("title", [18, 10], [264, 130], "", fs=24, color=INK, autoSize="shrink")]})

reward_popup(MAIN, "Task", 560)

save(MAIN, "TaskWin", {
    "size": [640, 1136],
    "controllers": [{"name": "reward", "pages": 2}],
    "children": [
        mask("Mask"),
        {"type": "graph", "name": "portraitBg", "shape": "circle", "xy": [50, 200], "size": [230, 230],
         "color": "#FFE3EC", "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("icon", [60, 190], [210, 240]),
        place("Label_talk", "TaskTalk", [300, 230], touchable=False),
        place("Label_task", "TaskLabel", [40, 570]),
        place("Prograss_schedule", "TaskSchedule", [80, 466], touchable=False),
        mask("rewardMask") | {"gears": shown_on("reward", 1), "touchable": False},
        place("Label_rward", "TaskRewardPanel", [40, 400], gears=shown_on("reward", 1))]})
