#!/usr/bin/python3
"""Writes the bag window of 03_Bag (BagWin and its Bag* pieces) in the look of
the team and training windows. Run by hand after changing a look; the JSON
files are committed. The Training* pieces of the same package belong to
make_team_layouts.py.

    /usr/bin/python3 content/ui/make_bag_layouts.py
"""
import layout_kit
from layout_kit import (CREAM, INK, OUTLINE, PINK, SKY, SOFT, box, loader, mask, place, shown_on, system_bar,
                        text, top_bars, wave_tips)

BAG = "03_Bag"
YELLOW = layout_kit.GOLD
# The grid of cells: four to a row, a screenful of five rows.
CELL = (130, 160)
COLUMNS = 4


def save(name, obj):
    layout_kit.write(BAG, name, obj)


def pill(name, color, down, size=(150, 64), fs=26):
    layout_kit.pill(BAG, name, color, down, size, fs)


pill("BagButton", YELLOW, "#E0A830", size=(184, 64))
pill("BagPinkButton", PINK, "#E0708F", size=(184, 64))
pill("BagSortButton", "#FFFFFF", "#F0E0EA", size=(160, 56), fs=24)

save("BagClose", {
    "type": "button", "size": [72, 72],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [loader("icon", [0, 0], [72, 72], "ui://01_Public/btn_close",
                        gears=[{"prop": "xy", "controller": "button", "values": {"down": [0, 3]}}])]})

# A tab is only its caption; the ribbon behind it follows the window's tab controller.
save("BagTab", {
    "type": "button", "size": [170, 68],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        {"type": "graph", "name": "hit", "shape": "none", "size": [170, 68], "anchor": "stretch"},
        text("title", [0, 0], [170, 68], fs=30, color=INK, bold=True, anchor="stretch", singleLine=True)]})

# The "working only" switch: a tick box whose tick follows "Select".
save("BagShowWork", {
    "type": "button", "size": [230, 56],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "Select", "pages": ["all", "work"]}],
    "children": [
        box("bg", [0, 0], [230, 56], "#FFFFFF", radius=28, line="#E6D6E6", anchor="stretch",
            gears=[{"prop": "color", "controller": "button", "values": {"down": "#F0E0EA"}}]),
        box("tickBox", [14, 12], [32, 32], CREAM, radius=8,
            gears=[{"prop": "color", "controller": "Select", "values": {"work": PINK}}]),
        text("tick", [14, 12], [32, 32], "✓", fs=26, color="#FFFFFF", bold=True, gears=shown_on("Select", "work")),
        text("title", [52, 0], [170, 56], "只看工作中", fs=24, color=INK, singleLine=True, autoSize="shrink")]})

save("BagCombo", {
    "type": "combo", "size": [230, 56],
    "items": ["全部", "家具", "地板", "墙纸", "碎片"],
    "values": ["none", "ornament", "floor", "wall", "pice"],
    "children": [
        box("bg", [0, 0], [230, 56], "#FFFFFF", radius=28, line="#E6D6E6", anchor="stretch"),
        text("title", [20, 0], [160, 56], "全部", fs=24, color=INK, align="left", singleLine=True),
        text("arrow", [180, 0], [36, 56], "▼", fs=20, color=SOFT)]})

w, h = CELL
save("BagItemCell", {
    "type": "button", "size": [w, h],
    "controllers": [{"name": "button", "pages": ["up", "down"]}],
    "children": [
        box("frame", [0, 0], [w, w], "#FFFFFF", radius=22,
            gears=[{"prop": "color", "controller": "button", "values": {"down": "#F0E0EA"}}]),
        loader("icon", [11, 11], [w - 22, w - 22]),
        loader("quality", [0, 0], [w, w]),
        box("countBg", [20, w + 2], [w - 40, h - w - 4], INK, radius=(h - w - 4) // 2, line="#00000000"),
        text("title", [20, w + 2], [w - 40, h - w - 4], "0", fs=20, singleLine=True, autoSize="shrink")]})

save("BagHeroCell", {
    "type": "button", "size": [w, h],
    "controllers": [{"name": "button", "pages": ["up", "down"]}, {"name": "IshasHero", "pages": ["has", "empty"]}],
    "children": [
        box("frame", [0, 0], [w, w], CREAM, radius=22,
            gears=[{"prop": "color", "controller": "button", "values": {"down": "#F0E0EA"}}]),
        loader("icon", [11, 11], [w - 22, w - 22], gears=shown_on("IshasHero", "has")),
        loader("quality", [0, 0], [w, w], gears=shown_on("IshasHero", "has")),
        box("levelBg", [20, w + 2], [w - 40, h - w - 4], PINK, radius=(h - w - 4) // 2, line="#00000000",
            gears=shown_on("IshasHero", "has")),
        text("lv", [24, w + 2], [36, h - w - 4], "Lv", fs=18, singleLine=True, gears=shown_on("IshasHero", "has")),
        text("title", [56, w + 2], [w - 80, h - w - 4], "1", fs=20, bold=True, singleLine=True, autoSize="shrink",
             gears=shown_on("IshasHero", "has"))]})

# A bonus or skill line: its caption ("type"), for a streamer the kind of skill, then the text.
save("BagSkillLabel", {
    "type": "label", "size": [480, 190],
    "children": [
        box("bg", [0, 0], [480, 190], "#FFFFFF", radius=24, line="#E6D6E6"),
        box("typeBg", [16, 14], [200, 40], PINK, radius=20, line="#00000000"),
        text("type", [16, 14], [200, 40], "", fs=22, singleLine=True, autoSize="shrink"),
        text("skillType", [230, 14], [234, 40], "", fs=20, color=SOFT, align="left", singleLine=True),
        text("title", [20, 62], [440, 118], "", fs=22, color=INK, align="left", valign="top")]})

HERO = shown_on("GirdType", "hero")
ITEM = shown_on("GirdType", "item")
save("BagCard", {
    "size": [640, 1136],
    "controllers": [{"name": "GirdType", "pages": ["hero", "item"]}],
    "children": [
        mask(),
        box("panel", [50, 240], [540, 640], CREAM, radius=36),
        text("Txt_name", [80, 262], [440, 56], "", fs=34, color=INK, bold=True, singleLine=True, autoSize="shrink"),
        box("iconBg", [80, 336], [170, 170], "#FFFFFF", radius=26),
        loader("Loader_hero", [92, 348], [146, 146], gears=HERO),
        loader("Loader_qualityHero", [80, 336], [170, 170], gears=HERO),
        loader("Loader_item", [92, 348], [146, 146], gears=ITEM),
        loader("Loader_qualityItem", [80, 336], [170, 170], gears=ITEM),
        box("levelBg", [270, 340], [150, 44], PINK, radius=22, line="#00000000", gears=HERO),
        text("levelCaption", [276, 340], [64, 44], "等级", fs=22, singleLine=True, gears=HERO),
        text("Text_lv", [336, 340], [80, 44], "1", fs=26, bold=True, singleLine=True, autoSize="shrink", gears=HERO),
        text("Label_introduce", [270, 392], [300, 114], "", fs=22, color=SOFT, align="left", valign="top"),
        place("Label_heroSkill", "BagSkillLabel", [80, 524], gears=HERO),
        place("Label_itemSkill", "BagSkillLabel", [80, 524], gears=ITEM),
        place("Btn_levelUp", "BagPinkButton", [94, 756], title="去培训", gears=HERO),
        place("Btn_delete", "BagPinkButton", [94, 756], title="销毁", gears=ITEM),
        place("Btn_confirm", "BagButton", [362, 756], title="确定"),
        place("Btn_popupClose", "BagClose", [530, 214])]})

save("BagPopup", {
    "size": [640, 1136],
    "children": [
        mask(),
        box("panel", [70, 420], [500, 320], CREAM, radius=36),
        text("title", [100, 450], [440, 150], "", fs=28, color=INK),
        place("Btn_confirm", "BagButton", [96, 630], title="确定"),
        place("Btn_cancel", "BagPinkButton", [360, 630], title="取消")]})

save("BagTips", {
    "size": [640, 1136],
    "children": [
        mask(),
        box("panel", [110, 470], [420, 240], CREAM, radius=36),
        text("title", [130, 490], [380, 120], "", fs=28, color=INK),
        place("confirm", "BagButton", [228, 626], title="确定")]})

cw, ch = CELL
grid = {"layout": "grid", "columns": COLUMNS, "lineGap": 14, "columnGap": 16, "selection": "none",
        "virtual": True, "scroll": {"direction": "vertical", "bounce": True, "inertia": True}}
list_width = COLUMNS * cw + (COLUMNS - 1) * 16
list_x = (640 - list_width) // 2
STREAMERS = shown_on("BagChange", "hero")
ITEMS = shown_on("BagChange", "item")
save("BagContent", {
    "size": [640, 1136],
    "controllers": [{"name": "BagChange", "pages": ["hero", "item"]}, {"name": "GirdInfo", "pages": 2},
                    {"name": "ExpandBag", "pages": 2}, {"name": "tips", "pages": 2}],
    "children": [
        box("tabHeroBg", [150, 108], [170, 68], PINK, radius=34,
            gears=[{"prop": "color", "controller": "BagChange", "values": {"item": CREAM}}]),
        box("tabItemBg", [340, 108], [170, 68], CREAM, radius=34,
            gears=[{"prop": "color", "controller": "BagChange", "values": {"item": PINK}}]),
        place("Btn_heroTab", "BagTab", [150, 108], title="主播"),
        place("Btn_itemTab", "BagTab", [340, 108], title="道具"),
        box("panel", [20, 206], [600, 798], CREAM, radius=36),
        {"type": "list", "name": "List_bagSort", "xy": [36, 222], "size": [330, 56], "layout": "row",
         "columnGap": 10, "defaultItem": "BagSortButton", "selection": "none",
         "items": [{"name": "0", "title": "等级"}, {"name": "1", "title": "获得顺序"}]},
        place("Btn_showWork", "BagShowWork", [374, 222], gears=STREAMERS),
        place("Combo_itemType", "BagCombo", [374, 222], gears=ITEMS),
        box("listBg", [list_x - 8, 290], [list_width + 16, 628], "#FFFFFF80", radius=26, line="#E6D6E6"),
        dict({"type": "list", "name": "List_hero", "xy": [list_x, 298], "size": [list_width, 612],
              "defaultItem": "BagHeroCell", "gears": STREAMERS}, **grid),
        dict({"type": "list", "name": "List_item", "xy": [list_x, 298], "size": [list_width, 612],
              "defaultItem": "BagItemCell", "gears": ITEMS}, **grid),
        box("limitBg", [36, 930], [300, 60], "#FFFFFF", radius=30, line="#E6D6E6"),
        text("Text_bagLimit", [36, 930], [300, 60], "容量 {cur}/{limit}", fs=26, color=INK, singleLine=True,
             vars={"cur": "0", "limit": "50"}),
        place("Btn_bagExpan", "BagButton", [420, 928], title="扩充背包", gears=ITEMS),
        place("GirdWin", "BagCard", [0, 0], anchor="stretch", gears=shown_on("GirdInfo", 1)),
        place("publicPopup", "BagPopup", [0, 0], anchor="stretch", gears=shown_on("ExpandBag", 1)),
        place("tipsInfo", "BagTips", [0, 0], anchor="stretch", gears=shown_on("tips", 1))]})

# The bars come first so the card and the popups of the content lie over them.
save("BagWin", {
    "size": [640, 1136],
    "children": [
        {"type": "graph", "name": "bg", "shape": "rect", "size": [640, 1136], "color": "#F6E9F2", "anchor": "stretch"},
        *top_bars(),
        system_bar(),
        place("BagContent", "BagContent", [0, 0], anchor="stretch"),
        wave_tips()]})
