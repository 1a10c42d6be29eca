#!/usr/bin/python3
"""Writes the team window of 06_Battle (TeamWin and its Team* pieces) and the
training window of 03_Bag (TrainingWin and its Training* pieces), in the look
of the live room and the boss choice. Run by hand after changing a look; the
JSON files are committed.

    /usr/bin/python3 content/ui/make_team_layouts.py
"""
from layout_kit import (CREAM, GREEN, INK, OUTLINE, PINK, RED, SKY, SOFT, box, close_button, loader, mask, pill,
                        place, shown_on, text, wave_tips, write as save)

ATTRIBUTES = 14


# A popup's frame: the dimming mask, the cream panel and the ribbon with its caption at height `top`.
def popup_frame(xy, size, top, caption):
    return [mask(), box("panel", xy, size, CREAM, radius=36), box("ribbon", [170, top], [300, 72], PINK, radius=36),
            text("caption", [170, top], [300, 72], caption, fs=32, outline=OUTLINE)]


# The team window (06_Battle) -------------------------------------------------
BATTLE = "06_Battle"
pill(BATTLE, "TeamButton", "#FFC94D", "#E0A830")
pill(BATTLE, "TeamPinkButton", PINK, "#E0708F", size=(220, 72), fs=28)
close_button(BATTLE, "TeamClose")

OCCUPIED = shown_on("state", "occupied")
save(BATTLE, "TeamSlot", {
    "type": "button", "size": [168, 204],
    "controllers": [{"name": "button", "pages": ["up", "down"]},
                    {"name": "state", "pages": ["locked", "open", "occupied"]}],
    "children": [
        box("card", [0, 0], [168, 204], CREAM, radius=26,
            gears=[{"prop": "color", "controller": "state", "values": {"locked": "#CFC4D6"}}]),
        loader("bg", [12, 12], [144, 144], "ui://06_Battle/slot_locked",
               gears=[{"prop": "icon", "controller": "state",
                       "values": {"locked": "ui://06_Battle/slot_locked", "open": "ui://06_Battle/slot_empty",
                                  "occupied": "ui://06_Battle/slot_empty"}},
                      {"prop": "xy", "controller": "button", "values": {"down": [12, 15]}}]),
        loader("icon", [20, 20], [128, 128], gears=OCCUPIED),
        loader("quality", [12, 12], [144, 144], gears=OCCUPIED),
        text("title", [0, 160], [168, 40], "", fs=24, color=INK, singleLine=True,
             gears=[{"prop": "text", "controller": "state",
                     "values": {"locked": "未解锁", "open": "点击上阵", "occupied": "点击培训"}},
                    {"prop": "color", "controller": "state", "values": {"locked": "#7A6A88"}}])]})

save(BATTLE, "TeamAttribute", {
    "type": "label", "size": [292, 60],
    "children": [
        box("bg", [0, 0], [292, 60], "#FFFFFF", radius=30, line="#E6D6E6"),
        {"type": "graph", "name": "iconBg", "shape": "circle", "xy": [4, 4], "size": [52, 52], "color": CREAM,
         "lineColor": INK, "lineSize": 2, "touchable": False},
        loader("icon", [8, 8], [44, 44]),
        place("attributeBar", "TeamAttributeBar", [64, 20], touchable=False),
        text("title", [212, 0], [74, 60], "0", fs=26, color=INK, bold=True, align="right", singleLine=True,
             autoSize="shrink")]})

save(BATTLE, "TeamAttributeBar", {
    "type": "progress", "size": [140, 20], "max": 100, "value": 0,
    "children": [
        box("bgBar", [0, 0], [140, 20], "#EDE3EE", radius=10, line="#00000000", anchor="stretch"),
        box("bar", [0, 0], [140, 20], PINK, radius=10, line="#00000000")]})

save(BATTLE, "TeamHead", {
    "type": "button", "size": [124, 148],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "living", "pages": 2}],
    "children": [
        {"type": "graph", "name": "frame", "shape": "roundRect", "xy": [4, 4], "size": [116, 116], "color": CREAM,
         "radius": 22, "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("icon", [10, 10], [104, 104],
               gears=[{"prop": "look", "controller": "living", "values": {"1": {"grayed": True, "alpha": 0.8}}}]),
        loader("quality", [4, 4], [116, 116],
               gears=[{"prop": "look", "controller": "living", "values": {"1": {"grayed": True}}}]),
        box("livingBg", [10, 118], [104, 30], PINK, radius=15, line="#00000000", gears=shown_on("living", 1)),
        text("label_living", [10, 118], [104, 30], "直播中", fs=20, singleLine=True, gears=shown_on("living", 1))]})

save(BATTLE, "TeamHeroList", {
    "size": [640, 1136],
    "children": [
        *popup_frame([30, 170], [580, 800], 140, "选择主播"),
        text("hint", [60, 224], [520, 36], "灰色的主播已在直播间", fs=22, color=SOFT),
        {"type": "list", "name": "List_hasHead", "xy": [56, 270], "size": [528, 680], "layout": "grid",
         "columns": 4, "lineGap": 12, "columnGap": 10, "defaultItem": "TeamHead", "selection": "none",
         "virtual": True, "scroll": {"direction": "vertical", "bounce": True, "inertia": True}},
        place("Btn_popupClose", "TeamClose", [548, 146])]})

save(BATTLE, "TeamMakeDanmaku", {
    "size": [640, 1136],
    "children": [
        *popup_frame([50, 360], [540, 400], 330, "自制弹幕"),
        text("hint", [80, 420], [480, 40], "最多12个字，发布后会出现在每个直播间", fs=22, color=SOFT),
        box("inputBg", [80, 476], [480, 96], "#FFFFFF", radius=24),
        {"type": "input", "name": "input", "xy": [100, 484], "size": [440, 80], "text": "", "fontSize": 24,
         "color": INK, "align": "left", "valign": "middle", "autoSize": "none", "singleLine": False, "maxLength": 12, "prompt": ""},
        place("Btn_make", "TeamPinkButton", [210, 620], title="发布"),
        place("Btn_popupClose", "TeamClose", [530, 336])]})

save(BATTLE, "TeamPopupInfo", {
    "size": [640, 1136],
    "controllers": [{"name": "page", "pages": ["notice", "ad"]}],
    "children": [
        mask(),
        box("panel", [70, 420], [500, 320], CREAM, radius=36),
        text("title", [100, 450], [440, 150], "", fs=28, color=INK),
        place("confirm", "TeamButton", [245, 630], title="确定", gears=shown_on("page", "notice")),
        place("sure", "TeamButton", [110, 630], title="看广告", gears=shown_on("page", "ad")),
        place("cancel", "TeamButton", [380, 630], title="取消", gears=shown_on("page", "ad"))]})

team = {
    "size": [640, 1136],
    "controllers": [{"name": "heroInfo", "pages": 2}, {"name": "makeDanmaku", "pages": 2},
                    {"name": "popupInfo", "pages": 2}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#F6E9F2", "anchor": "stretch"},
        box("ribbon", [170, 40], [300, 76], PINK, radius=38),
        text("caption", [170, 40], [300, 76], "直播阵容", fs=34, outline=OUTLINE),
        place("Btn_Close", "TeamClose", [548, 42]),
        {"type": "list", "name": "List_hero", "xy": [38, 140], "size": [564, 204], "layout": "row",
         "columnGap": 30, "defaultItem": "TeamSlot", "selection": "none",
         "items": [{"name": "0"}, {"name": "1"}, {"name": "2"}]},
        box("attackBg", [20, 364], [600, 80], CREAM, radius=30),
        loader("attackIcon", [40, 372], [64, 64], "ui://01_Public/icon_skill"),
        text("attackText", [112, 364], [200, 80], "全队攻击", fs=28, color=INK, align="left"),
        text("attack", [320, 364], [280, 80], "0", fs=40, color="#E0507A", bold=True, align="right",
             singleLine=True, autoSize="shrink"),
        box("attributeBg", [20, 460], [600, 520], "#FFFFFF80", radius=30, line="#E6D6E6"),
        {"type": "list", "name": "List_attribute", "xy": [22, 472], "size": [596, 500], "layout": "grid",
         "columns": 2, "lineGap": 10, "columnGap": 12, "defaultItem": "TeamAttribute", "selection": "none",
         "items": [{"name": str(i)} for i in range(ATTRIBUTES)]},
        place("custom", "TeamPinkButton", [210, 1010], title="自制弹幕"),
        place("Com_heroList", "TeamHeroList", [0, 0], anchor="stretch", gears=shown_on("heroInfo", 1)),
        place("Label_makeDanmaku", "TeamMakeDanmaku", [0, 0], anchor="stretch", gears=shown_on("makeDanmaku", 1)),
        place("popupInfo", "TeamPopupInfo", [0, 0], anchor="stretch", gears=shown_on("popupInfo", 1)),
        wave_tips()]}
save(BATTLE, "TeamWin", team)

# The training window (03_Bag) ------------------------------------------------
BAG = "03_Bag"
pill(BAG, "TrainingButton", "#FFC94D", "#E0A830")
pill(BAG, "TrainingPinkButton", PINK, "#E0708F", size=(220, 80), fs=30)
pill(BAG, "TrainingSkyButton", SKY, "#4FB0DD", size=(220, 80), fs=30)
close_button(BAG, "TrainingClose")


# A tall gold button: the name above, a line of its own below.
def tall_button(name, *below):
    save(BAG, name, {
        "type": "button", "size": [184, 112],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [
            box("bg", [0, 0], [184, 112], "#FFC94D", radius=30, anchor="stretch",
                gears=[{"prop": "color", "controller": "button", "values": {"down": "#E0A830"}}]),
            text("title", [0, 8], [184, 52], fs=30, color=INK, bold=True, singleLine=True)] + list(below)})


# A development button: the price in views below the name.
tall_button("TrainingCostButton",
            box("priceBg", [14, 62], [156, 38], "#FFFFFFAA", radius=19, line="#00000000"),
            loader("coin", [20, 64], [34, 34], "ui://01_Public/views"),
            text("value", [56, 62], [108, 38], "0", fs=24, color=INK, singleLine=True, autoSize="shrink"))

# The rank-up button: what it takes is shown in its confirmation, not as a price.
tall_button("TrainingRankButton",
            box("hintBg", [14, 62], [156, 38], "#FFFFFFAA", radius=19, line="#00000000"),
            text("hint", [14, 62], [156, 38], "碎片+经验", fs=22, color=SOFT, singleLine=True))

save(BAG, "TrainingBar", {
    "type": "progress", "size": [300, 30], "max": 100, "value": 0,
    "children": [
        box("bar", [0, 0], [300, 30], SKY, radius=15, line="#00000000"),
        text("text", [0, 0], [300, 30], "0/0", fs=20, anchor="stretch", outline=OUTLINE, singleLine=True)]})

save(BAG, "TrainingAddBar", {
    "type": "progress", "size": [300, 30], "max": 100, "value": 0,
    "controllers": [{"name": "addType", "pages": ["add", "reduce"]}],
    "children": [
        box("bar", [0, 0], [300, 30], GREEN, radius=15, line="#00000000",
            gears=[{"prop": "color", "controller": "addType", "values": {"reduce": RED}}])]})

save(BAG, "TrainingAttribute", {
    "type": "label", "size": [600, 76],
    "controllers": [{"name": "clear", "pages": ["none", "add", "reduce"]}],
    "children": [
        box("bg", [0, 0], [600, 76], "#FFFFFF", radius=30, line="#E6D6E6"),
        {"type": "graph", "name": "iconBg", "shape": "circle", "xy": [8, 6], "size": [64, 64], "color": CREAM,
         "lineColor": INK, "lineSize": 2, "touchable": False},
        loader("icon", [12, 10], [56, 56]),
        text("title", [80, 0], [96, 76], "", fs=26, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        box("barBg", [180, 23], [300, 30], "#EDE3EE", radius=15, line="#00000000"),
        place("addValue", "TrainingAddBar", [180, 23], touchable=False),
        place("curValue", "TrainingBar", [180, 23], touchable=False),
        text("add", [486, 0], [104, 76], "", fs=28, color=GREEN, bold=True, singleLine=True,
             gears=shown_on("clear", "add")),
        text("reduce", [486, 0], [104, 76], "", fs=28, color=RED, bold=True, singleLine=True,
             gears=shown_on("clear", "reduce"))]})

# One cost of a rank-up: the item, its frame, held/needed under it.
save(BAG, "TrainingItem", {
    "type": "label", "size": [150, 200],
    "children": [
        box("bg", [0, 0], [150, 150], "#FFFFFF", radius=26),
        loader("icon", [15, 15], [120, 120]),
        loader("quality", [0, 0], [150, 150]),
        text("title", [0, 156], [150, 40], "0/0", fs=28, color=INK, bold=True, singleLine=True, autoSize="shrink")]})

# The payout line: the currency's icon by page (the currency id), the amount as the title.
CURRENCY = {"1": "ui://01_Public/views", "2": "ui://01_Public/diamonds", "3": "ui://01_Public/skillPoints",
            "4": "ui://01_Public/subscribers"}
save(BAG, "TrainingInfoLine", {
    "type": "label", "size": [260, 48],
    "controllers": [{"name": "reward", "pages": 5}],
    "children": [
        box("bg", [0, 0], [260, 48], "#FFFFFF", radius=24, line="#E6D6E6"),
        loader("icon", [8, 4], [40, 40], "ui://01_Public/views", gears=[{"prop": "icon", "controller": "reward",
                                                                          "values": CURRENCY}]),
        text("caption", [52, 0], [90, 48], "收益", fs=22, color=SOFT, align="left"),
        text("title", [130, 0], [120, 48], "0", fs=26, color=INK, bold=True, align="right", singleLine=True,
             autoSize="shrink")]})

save(BAG, "TrainingAttack", {
    "type": "label", "size": [260, 48],
    "children": [
        box("bg", [0, 0], [260, 48], "#FFFFFF", radius=24, line="#E6D6E6"),
        loader("icon", [8, 4], [40, 40], "ui://01_Public/icon_skill"),
        text("caption", [52, 0], [90, 48], "攻击", fs=22, color=SOFT, align="left"),
        text("title", [130, 0], [120, 48], "0", fs=26, color=INK, bold=True, align="right", singleLine=True,
             autoSize="shrink")]})

save(BAG, "TrainingSkill", {
    "type": "label", "size": [580, 150],
    "children": [
        box("bg", [0, 0], [580, 150], "#FFFFFF", radius=26, line="#E6D6E6"),
        text("name", [20, 10], [330, 40], "", fs=26, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        box("typeBg", [420, 12], [140, 36], SKY, radius=18, line="#00000000"),
        text("type", [420, 12], [140, 36], "", fs=20, singleLine=True),
        text("title", [20, 54], [540, 88], "", fs=22, color="#5A4A68", align="left", valign="top")]})

save(BAG, "TrainingStageUp", {
    "size": [640, 1136],
    "children": [
        *popup_frame([50, 330], [540, 480], 300, "主播升阶"),
        text("hint", [80, 390], [480, 40], "升阶需要消耗", fs=24, color=SOFT),
        place("Label_item1", "TrainingItem", [130, 440]),
        place("Label_item2", "TrainingItem", [360, 440]),
        place("Btn_confirm", "TrainingButton", [110, 700], title="升阶"),
        place("Btn_cancel", "TrainingButton", [380, 700], title="取消")]})


# A notice over the window: the title is the message, the buttons sit under it.
def notice(name, *buttons):
    save(BAG, name, {
        "size": [640, 1136],
        "children": [
            mask(),
            box("panel", [70, 420], [500, 320], CREAM, radius=36),
            text("title", [100, 450], [440, 150], "", fs=28, color=INK)] + list(buttons)})


notice("TrainingPublicPop",
       place("Btn_confirm", "TrainingButton", [110, 630], title="看广告"),
       place("Btn_cancel", "TrainingButton", [380, 630], title="取消"))
notice("TrainingTips", place("confirm", "TrainingButton", [245, 630], title="确定"))

TRAINING = shown_on("clear", 0, 2, 3, 4)
PENDING = shown_on("clear", 1)
training = {
    "size": [640, 1136],
    "controllers": [{"name": "clear", "pages": 5}, {"name": "stageUp", "pages": 2},
                    {"name": "publicPop", "pages": 2}, {"name": "popup", "pages": 2}],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#F3E8F8", "anchor": "stretch"},
        box("ribbon", [170, 30], [300, 76], PINK, radius=38),
        text("caption", [170, 30], [300, 76], "主播培训", fs=34, outline=OUTLINE),
        place("Btn_popupClose", "TrainingClose", [548, 32]),
        box("card", [20, 124], [600, 436], CREAM, radius=36),
        {"type": "graph", "name": "headFrame", "shape": "roundRect", "xy": [40, 144], "size": [220, 220],
         "color": "#FFFFFF", "radius": 30, "lineColor": INK, "lineSize": 3, "touchable": False},
        loader("Loader_head", [50, 154], [200, 200]),
        loader("Loader_qualityHero", [40, 144], [220, 220]),
        {"type": "graph", "name": "effect_container", "shape": "none", "xy": [22, 126], "size": [256, 256],
         "touchable": False},
        text("Txt_name", [280, 144], [320, 52], "", fs=34, color=INK, bold=True, align="left", singleLine=True,
             autoSize="shrink"),
        text("lvText", [280, 200], [60, 44], "Lv.", fs=28, color=SOFT, align="left"),
        text("Text_lv", [334, 200], [120, 44], "1", fs=32, color="#E0507A", bold=True, align="left", singleLine=True),
        place("Lable_attack", "TrainingAttack", [280, 254]),
        place("Lable_watchRate", "TrainingInfoLine", [280, 312]),
        place("Lable_skillDes", "TrainingSkill", [30, 392]),
        {"type": "list", "name": "List_attribute", "xy": [20, 576], "size": [600, 334], "layout": "column",
         "lineGap": 10, "defaultItem": "TrainingAttribute", "selection": "none"},
        place("Btn_levelUp", "TrainingCostButton", [26, 924], title="升级", gears=TRAINING),
        place("Btn_stageUp", "TrainingRankButton", [228, 924], title="升阶", gears=TRAINING),
        place("Btn_random", "TrainingCostButton", [430, 924], title="洗练", gears=TRAINING),
        place("Btn_repeat", "TrainingCostButton", [26, 924], title="再洗一次", gears=PENDING),
        place("Btn_save", "TrainingPinkButton", [228, 940], title="保存", gears=PENDING,
              size=[184, 80]),
        place("Btn_cancel", "TrainingSkyButton", [430, 940], title="放弃", gears=PENDING, size=[184, 80]),
        place("Btn_set", "TrainingPinkButton", [90, 1046], title="去工作", gears=shown_on("clear", 2)),
        place("Btn_setCancel", "TrainingSkyButton", [330, 1046], title="返回", gears=shown_on("clear", 2)),
        place("select", "TrainingPinkButton", [90, 1046], title="上阵", gears=shown_on("clear", 3)),
        place("cancel", "TrainingSkyButton", [330, 1046], title="返回", gears=shown_on("clear", 3)),
        place("change", "TrainingPinkButton", [90, 1046], title="换人", gears=shown_on("clear", 4)),
        place("unload", "TrainingSkyButton", [330, 1046], title="下阵", gears=shown_on("clear", 4)),
        place("Label_stageUp", "TrainingStageUp", [0, 0], anchor="stretch", gears=shown_on("stageUp", 1)),
        place("PubicPop", "TrainingPublicPop", [0, 0], anchor="stretch", gears=shown_on("publicPop", 1)),
        place("Lable_tipsPopu", "TrainingTips", [0, 0], anchor="stretch", gears=shown_on("popup", 1)),
        wave_tips()]}
save(BAG, "TrainingWin", training)
