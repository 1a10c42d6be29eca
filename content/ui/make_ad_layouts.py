#!/usr/bin/python3
"""Writes the full-screen rewarded-ad page of 01_Public: the ad itself (a short
animated card of our own with its countdown, the skip and close buttons and
the time bar) and the notice shown when an ad is closed before its end. Run by
hand after changing a look; the JSON files are committed.

    /usr/bin/python3 content/ui/make_ad_layouts.py
"""
import layout_kit
from layout_kit import CREAM, GOLD, INK, PINK, SKY, box, loader, place, text


def save(name, obj):
    layout_kit.write("01_Public", name, obj)


def pill_button(name, size, color, down, fs):
    w, h = size
    save(name, {
        "type": "button", "size": [w, h],
        "controllers": [{"name": "button", "pages": ["up", "down"]}],
        "children": [
            box("bg", [0, 0], [w, h], color, radius=h // 2, anchor="stretch",
                gears=[{"prop": "color", "controller": "button", "values": {"down": down}}]),
            text("title", [0, 0], [w, h], fs=fs, color=INK, anchor="stretch", singleLine=True, autoSize="shrink",
                 bold=True)]})


pill_button("AdSkipButton", (120, 56), "#FFFFFFCC", "#D8CCE0", 24)

# The ad: our own agency, advertised by its mascot. The card breathes, the
# mascot bobs and the stars turn while the countdown runs.
save("AdCard", {
    "size": [520, 620],
    "children": [
        box("bg", [0, 0], [520, 620], PINK, radius=40, line="#FFFFFF"),
        box("shine", [24, 24], [472, 330], "#FFFFFF40", radius=30, line="#00000000"),
        # The page sets the mascot when an ad opens: its package is read with its panel.
        loader("mascot", [130, 40], [260, 260]),
        text("star1", [40, 50], [70, 70], "★", fs=56, color=GOLD, outline={"color": INK, "width": 2},
             pivot=[0.5, 0.5]),
        text("star2", [410, 230], [70, 70], "★", fs=44, color="#FFFFFF", outline={"color": INK, "width": 2},
             pivot=[0.5, 0.5]),
        loader("logo", [60, 336], [400, 169], "ui://01_Public/title_logo"),
        text("title", [30, 510], [460, 90], "", fs=28, color="#FFFFFF", outline={"color": INK, "width": 2},
             bold=True)],
    "transitions": [{"name": "cardAni", "items": [
        {"time": 0, "target": "mascot", "prop": "xy", "from": [130, 40], "to": [130, 24], "duration": 0.6,
         "ease": "quadOut"},
        {"time": 0.6, "target": "mascot", "prop": "xy", "from": [130, 24], "to": [130, 40], "duration": 0.6,
         "ease": "quadIn"},
        {"time": 0, "target": "star1", "prop": "rotation", "from": 0, "to": 360, "duration": 1.2},
        {"time": 0, "target": "star2", "prop": "rotation", "from": 360, "to": 0, "duration": 1.2},
        {"time": 0, "target": "logo", "prop": "scale", "from": [1, 1], "to": [1.06, 1.06], "duration": 0.6,
         "ease": "quadOut"},
        {"time": 0.6, "target": "logo", "prop": "scale", "from": [1.06, 1.06], "to": [1, 1], "duration": 0.6,
         "ease": "quadIn"}]}]})

save("AdTimeBar", {"type": "progress", "size": [520, 20], "max": 100, "value": 0, "children": [
    box("bg", [0, 0], [520, 20], "#FFFFFF30", radius=10, line="#FFFFFF80", anchor="stretch"),
    box("bar", [0, 0], [520, 20], SKY, radius=10, line="#00000000")]})

save("AdScreen", {
    "size": [640, 1136],
    "children": [
        {"type": "graph", "name": "mask", "shape": "rect", "size": [640, 1136], "color": "#1A1028F2",
         "anchor": "stretch"},
        box("tagBg", [24, 36], [96, 48], GOLD, radius=14),
        text("Txt_tag", [24, 36], [96, 48], "", fs=24, color=INK, bold=True, singleLine=True, autoSize="shrink"),
        text("Txt_countdown", [132, 36], [360, 48], "", fs=26, color=CREAM, singleLine=True, autoSize="shrink"),
        place("Btn_skip", "AdSkipButton", [500, 32]),
        place("Com_card", "AdCard", [60, 170]),
        place("Bar_time", "AdTimeBar", [60, 830], touchable=False),
        place("Btn_close", "StartButton", [180, 900], visible=False)]})

save("AdPage", {
    "size": [640, 1136], "opaque": False,
    "children": [
        place("Com_ad", "AdScreen", [0, 0], anchor="stretch", visible=False),
        place("Label_notice", "WaveTips", [320, 568], pivotAsAnchor=True, visible=False, touchable=False)]})
