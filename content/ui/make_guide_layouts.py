#!/usr/bin/python3
"""Writes the tutorial's overlay, 01_Public/GuideWin, and its speech bubble
GuideTalk. Run it after changing the look; the game looks up only the names
given below (GuideWin: controller state, talkMask, startmask, guideMask,
guideTalk; GuideTalk: controller state, Label_talk).

GuideWin's page 1 shows the talk over a dimmed screen and takes every tap on
talkMask; page 0 hides it, and the code dims the screen around guideMask,
the hole it moves over the control the player should tap.
"""
from layout_kit import CREAM, INK, PINK, SOFT, area, box, loader, text, write

W, H = 640, 1136


def guide_talk():
    write("01_Public", "GuideTalk", {
        "size": [600, 260],
        "controllers": [{"name": "state", "pages": 2, "selected": "0"}],
        "children": [
            loader("tibi", [0, 40], [170, 170], "ui://07_Talent/leader",
                   gears=[{"prop": "visible", "controller": "state", "pages": ["1"]}]),
            box("bubble", [150, 20], [440, 220], CREAM, radius=28,
                gears=[{"prop": "visible", "controller": "state", "pages": ["1"]}]),
            text("name", [176, 32], [300, 36], "Tibi", fs=24, color=PINK, align="left", bold=True,
                 gears=[{"prop": "visible", "controller": "state", "pages": ["1"]}]),
            text("Label_talk", [176, 70], [392, 130], fs=26, color=INK, align="left", valign="top",
                 gears=[{"prop": "visible", "controller": "state", "pages": ["1"]}]),
            text("next", [500, 196], [70, 36], "▼", fs=24, color=SOFT, align="right",
                 gears=[{"prop": "visible", "controller": "state", "pages": ["1"]}]),
        ]})


def guide_win():
    write("01_Public", "GuideWin", {
        "size": [W, H],
        "controllers": [{"name": "state", "pages": 2, "selected": "0"}],
        "children": [
            # The hole the code dims the screen around; drawn clear.
            {"type": "graph", "name": "guideMask", "shape": "ellipse", "xy": [0, 0], "size": [0, 0],
             "color": "#00000000", "touchable": False,
             "gears": [{"prop": "visible", "controller": "state", "pages": ["0"]}]},
            {"type": "graph", "name": "talkMask", "shape": "rect", "xy": [0, 0], "size": [W, H],
             "color": "#00000099", "anchor": "stretch", "opaque": True,
             "gears": [{"prop": "visible", "controller": "state", "pages": ["1"]}]},
            {"type": "component", "name": "guideTalk", "src": "GuideTalk", "xy": [20, 730],
             "touchable": False},
            # Until the title's start button is pressed nothing under the overlay takes a tap.
            area("startmask", [0, 0], [W, H], anchor="stretch", opaque=True),
        ]})


if __name__ == "__main__":
    guide_talk()
    guide_win()
