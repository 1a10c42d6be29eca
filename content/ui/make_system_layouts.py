#!/usr/bin/python3
"""Writes the pieces of 01_Public that belong to no one window: the question the back key asks
on the main screen before the game quits. Run by hand after changing a look; the JSON files
are committed.
    /usr/bin/python3 content/ui/make_system_layouts.py
"""
import layout_kit
from layout_kit import CREAM, INK, PINK, SKY, box, text

PUBLIC = "01_Public"

layout_kit.pill(PUBLIC, "QuitButton", PINK, "#E0708F", size=(170, 64), fs=26)
layout_kit.pill(PUBLIC, "QuitCancelButton", SKY, "#4FB3E0", size=(170, 64), fs=26)
layout_kit.write(PUBLIC, "QuitPopup", {
    "size": [460, 260],
    "opaque": True,
    "children": [
        box("panel", [0, 0], [460, 260], CREAM, radius=36),
        text("title", [30, 34], [400, 110], "要退出游戏吗？进度已经保存好了。", fs=28, color=INK, bold=True,
             autoSize="shrink"),
        {"type": "component", "name": "Btn_confirm", "src": "QuitButton", "xy": [40, 168], "title": "退出"},
        {"type": "component", "name": "Btn_cancel", "src": "QuitCancelButton", "xy": [250, 168], "title": "取消"}]})
