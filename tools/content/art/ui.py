"""Button and panel skins, bars, frames and the title logo.

Skins are nine-slice pictures: SKINS gives each one's size and its slice border (the same on
all four sides), which the UI packages use as the scale grid. All share the house radius,
outline and shadow; a "_down" button is its pressed look (lower, shadow gone).
"""

import math

from PIL import Image, ImageDraw, ImageFilter

import style as S
from style import INK, SS

# name -> (width, height, slice border in px, drawer)
SKINS = {}


def skin(name, w, h, border):
    def register(fn):
        SKINS[name] = (w, h, border, fn)
        return fn
    return register


def _button(colour, w, h, pressed=False):
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    side = min(w, h) * SS
    drop = int(S.SHADOW * 2 * side)
    pad = int(S.OUTLINE * side) + 2
    top = pad + (drop if pressed else 0)
    bottom = h * SS - pad - (0 if pressed else drop)
    r = 20 * SS
    # the darker base that reads as thickness, then the face
    d.rounded_rectangle((pad, top + drop // 2, w * SS - pad, bottom + (0 if pressed else drop // 2)), radius=r,
                        fill=S.rgba(S.darker(colour, 0.25)))
    d.rounded_rectangle((pad, top, w * SS - pad, bottom), radius=r, fill=S.rgba(colour))
    S.gloss(img, (pad, top, w * SS - pad, bottom), 80)
    img = S.outline_and_shadow(img, shadow=0.0 if pressed else 0.03)
    return S.down(img, w, h)


BUTTON_COLOURS = {"yellow": S.YELLOW, "pink": S.PINK, "cyan": S.CYAN, "green": S.MINT, "grey": S.GREY,
                  "purple": S.LAVENDER}
for _name, _colour in BUTTON_COLOURS.items():
    skin("btn_" + _name, 144, 80, 32)(lambda c=_colour: _button(c, 144, 80))
    skin("btn_%s_down" % _name, 144, 80, 32)(lambda c=_colour: _button(c, 144, 80, True))


def _card(w, h, fill, border_colour=None, header=None):
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    pad = int(S.OUTLINE * min(w, h) * SS * 0.6) + 6 * SS
    r = 20 * SS
    d.rounded_rectangle((pad, pad, w * SS - pad, h * SS - pad - 4 * SS), radius=r, fill=S.rgba(fill))
    if border_colour:
        d.rounded_rectangle((pad + 5 * SS, pad + 5 * SS, w * SS - pad - 5 * SS, h * SS - pad - 9 * SS), radius=r - 5 * SS,
                            outline=S.rgba(border_colour), width=3 * SS)
    img = S.outline_and_shadow(img, width=0.035 * 128 / min(w, h) * 0.9, shadow=0.04 * 128 / min(w, h))
    return S.down(img, w, h)


skin("panel", 160, 160, 48)(lambda: _card(160, 160, S.CREAM, S.lighter(S.YELLOW, 0.2)))
skin("popup", 160, 160, 48)(lambda: _card(160, 160, S.WHITE, S.lighter(S.PINK, 0.45)))
skin("cell", 128, 128, 40)(lambda: _card(128, 128, (255, 252, 245)))
skin("cell_selected", 128, 128, 40)(lambda: _card(128, 128, S.lighter(S.YELLOW, 0.6), S.YELLOW))


def _pill(w, h, fill, inner=None):
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    pad = 3 * SS
    d.rounded_rectangle((pad, pad, w * SS - pad, h * SS - pad - 2 * SS), radius=(h * SS - 2 * pad) // 2, fill=S.rgba(fill))
    if inner:
        with S.Over(img) as o:
            o.rounded_rectangle((pad + 3 * SS, pad + 2 * SS, w * SS - pad - 3 * SS, pad + (h * SS - 2 * pad) * 0.42),
                                radius=(h * SS) // 4, fill=(255, 255, 255, 90))
    img = S.outline_and_shadow(img, width=2.5 / h, shadow=1.5 / h)
    return S.down(img, w, h)


skin("bar_bg", 64, 28, 13)(lambda: _pill(64, 28, S.mix(INK, S.WHITE, 0.55)))
for _name, _colour in (("green", S.MINT), ("pink", S.PINK), ("yellow", S.YELLOW), ("cyan", S.CYAN),
                       ("orange", S.QUALITY[5]), ("purple", S.LAVENDER)):
    skin("bar_" + _name, 64, 28, 13)(lambda c=_colour: _pill(64, 28, c, True))
skin("topbar_slot", 200, 56, 27)(lambda: _pill(200, 56, S.mix(INK, S.PINK, 0.25)))
skin("input", 200, 56, 27)(lambda: _pill(200, 56, S.WHITE))


def _tab(on):
    w, h = 136, 64
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    fill = S.PINK if on else S.lighter(S.LAVENDER, 0.45)
    pad = 4 * SS
    d.rounded_rectangle((pad, pad, w * SS - pad, h * SS + 20 * SS), radius=20 * SS, fill=S.rgba(fill))
    if on:
        S.gloss(img, (pad, pad, w * SS - pad, h * SS), 70)
    img = S.outline_and_shadow(img, shadow=0)
    return S.down(img, w, h)


skin("tab_on", 136, 64, 28)(lambda: _tab(True))
skin("tab_off", 136, 64, 28)(lambda: _tab(False))


@skin("title_ribbon", 320, 80, 60)
def _ribbon():
    w, h = 320, 80
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS
    d.polygon([(6 * k, 24 * k), (60 * k, 24 * k), (60 * k, 70 * k), (6 * k, 70 * k), (24 * k, 47 * k)], fill=S.rgba(S.darker(S.PINK, 0.25)))
    d.polygon([(314 * k, 24 * k), (260 * k, 24 * k), (260 * k, 70 * k), (314 * k, 70 * k), (296 * k, 47 * k)], fill=S.rgba(S.darker(S.PINK, 0.25)))
    d.rounded_rectangle((34 * k, 8 * k, 286 * k, 62 * k), radius=20 * k, fill=S.rgba(S.PINK))
    S.gloss(img, (34 * k, 8 * k, 286 * k, 62 * k), 80)
    return S.down(S.outline_and_shadow(img, width=0.04, shadow=0.04), w, h)


@skin("bubble", 200, 140, 48)
def _bubble():
    w, h = 200, 140
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS
    d.rounded_rectangle((8 * k, 8 * k, 192 * k, 110 * k), radius=20 * k, fill=S.rgba(S.WHITE))
    d.polygon([(40 * k, 100 * k), (76 * k, 100 * k), (36 * k, 132 * k)], fill=S.rgba(S.WHITE))
    return S.down(S.outline_and_shadow(img, width=0.025, shadow=0.025), w, h)


@skin("mask", 16, 16, 4)
def _mask():
    return Image.new("RGBA", (16, 16), S.rgba(INK, 150))


@skin("red_point", 32, 32, 0)
def _red_point():
    img = S.canvas(32, 32)
    d = ImageDraw.Draw(img)
    d.ellipse((5 * SS, 5 * SS, 27 * SS, 27 * SS), fill=(255, 64, 64, 255))
    d.ellipse((10 * SS, 8 * SS, 18 * SS, 14 * SS), fill=S.rgba((255, 170, 170)))
    return S.down(S.outline_and_shadow(img, width=0.08, shadow=0.04), 32, 32)


def _round_icon(ch, colour, size=96, glyph=None):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    pad = int(0.08 * s)
    d.ellipse((pad, pad, s - pad, s - pad), fill=S.rgba(colour))
    S.gloss(img, (pad, pad, s - pad, s - pad), 60)
    if ch:
        S.paste_center(img, S.emoji(ch, int(s * 0.52)), s / 2, s / 2)
    if glyph:
        glyph(d, s)
    return S.down(S.outline_and_shadow(img), size, size)


def _cross(d, s):
    w = int(s * 0.11)
    for a, b in (((0.32, 0.32), (0.68, 0.68)), ((0.68, 0.32), (0.32, 0.68))):
        d.line((a[0] * s, a[1] * s, b[0] * s, b[1] * s), fill=S.rgba(S.WHITE), width=w)
    for a in ((0.32, 0.32), (0.68, 0.68), (0.68, 0.32), (0.32, 0.68)):
        d.ellipse((a[0] * s - w / 2, a[1] * s - w / 2, a[0] * s + w / 2, a[1] * s + w / 2), fill=S.rgba(S.WHITE))


def _arrow(left):
    def g(d, s):
        if left:
            pts = [(0.62, 0.28), (0.36, 0.5), (0.62, 0.72)]
        else:
            pts = [(0.38, 0.28), (0.64, 0.5), (0.38, 0.72)]
        d.line([(x * s, y * s) for x, y in pts], fill=S.rgba(S.WHITE), width=int(s * 0.12), joint="curve")
    return g


skin("btn_close", 72, 72, 0)(lambda: _round_icon(None, S.CORAL, 72, _cross))
skin("btn_left", 72, 72, 0)(lambda: _round_icon(None, S.CYAN, 72, _arrow(True)))
skin("btn_right", 72, 72, 0)(lambda: _round_icon(None, S.CYAN, 72, _arrow(False)))

# The round buttons of the system bar and the main screen.
ROUND_BUTTONS = {
    "btn_battle": ("\U0001F3A5", S.PINK), "btn_shop": ("\U0001F6D2", S.YELLOW),
    "btn_training": ("\U0001F4AA", S.CORAL), "btn_bag": ("\U0001F392", S.MINT),
    "btn_achivement": ("\U0001F3C6", S.LAVENDER), "btn_main": ("\U0001F3E0", S.CYAN),
    "btn_setting": ("\u2699\ufe0f", S.GREY), "btn_task": ("\U0001F4CB", S.YELLOW),
    "btn_archive": ("\U0001F4D6", S.MINT), "btn_ad": ("\U0001F4FA", S.CORAL),
    "btn_talent": ("\U0001F31F", S.LAVENDER), "btn_leader": ("\U0001F423", S.YELLOW),
    "btn_voice_on": ("\U0001F50A", S.CYAN), "btn_voice_off": ("\U0001F507", S.GREY),
    "btn_team": ("\U0001F465", S.PINK), "btn_boss": ("\U0001F451", S.CORAL),
    "btn_refresh": ("\U0001F504", S.CYAN), "btn_danmaku": ("\U0001F4AC", S.PINK),
    "icon_lock": ("\U0001F512", S.GREY), "icon_clock": ("\u23F0", S.CREAM),
    "icon_living": ("\U0001F534", S.PINK), "icon_more": ("\U0001F3AE", S.LAVENDER),
}
for _name, (_ch, _colour) in ROUND_BUTTONS.items():
    skin(_name, 96, 96, 0)(lambda ch=_ch, c=_colour: _round_icon(ch, c, 96))


@skin("ring", 112, 112, 0)
def _ring():
    """The long-press ring on an office cell (filled radially by the view)."""
    img = S.canvas(112, 112)
    d = ImageDraw.Draw(img)
    s = 112 * SS
    d.ellipse((10 * SS, 10 * SS, s - 10 * SS, s - 10 * SS), outline=S.rgba(S.YELLOW), width=14 * SS)
    return S.down(S.outline_and_shadow(img, width=0.03, shadow=0.0), 112, 112)


@skin("head_frame", 128, 128, 0)
def _head_frame():
    img = S.canvas(128, 128)
    d = ImageDraw.Draw(img)
    s = 128 * SS
    d.rounded_rectangle((6 * SS, 6 * SS, s - 6 * SS, s - 6 * SS), radius=22 * SS, outline=S.rgba(S.WHITE), width=9 * SS)
    return S.down(S.outline_and_shadow(img, shadow=0.02), 128, 128)


@skin("star", 48, 48, 0)
def _star():
    img = S.canvas(48, 48)
    d = ImageDraw.Draw(img)
    s = 48 * SS
    d.polygon(S.star_points(s / 2, s * 0.52, s * 0.42, s * 0.19), fill=S.rgba(S.YELLOW))
    return S.down(S.outline_and_shadow(img, width=0.06), 48, 48)


@skin("star_empty", 48, 48, 0)
def _star_empty():
    img = S.canvas(48, 48)
    d = ImageDraw.Draw(img)
    s = 48 * SS
    d.polygon(S.star_points(s / 2, s * 0.52, s * 0.42, s * 0.19), fill=S.rgba(S.mix(INK, S.WHITE, 0.6)))
    return S.down(S.outline_and_shadow(img, width=0.06), 48, 48)


def quality_frame(q, hero, size=128):
    """The rank frame laid over a head or an item icon: a coloured rounded border, with stars
    for a streamer's rank and a corner gem for an item's quality."""
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    colour = S.QUALITY[q]
    w = int(s * 0.075)
    pad = int(s * 0.035)
    d.rounded_rectangle((pad, pad, s - pad, s - pad), radius=int(S.RADIUS * s), outline=S.rgba(colour), width=w)
    d.rounded_rectangle((pad + w * 0.25, pad + w * 0.25, s - pad - w * 0.25, pad + w * 1.4), radius=int(S.RADIUS * s * 0.6),
                        fill=None)
    # a light inner line to lift the border off the picture
    d.rounded_rectangle((pad + w, pad + w, s - pad - w, s - pad - w), radius=int(S.RADIUS * s) - w,
                        outline=S.rgba(S.lighter(colour, 0.55), 200), width=max(2, w // 4))
    if hero:
        n = q
        r = s * 0.075
        total = n * r * 2.1
        x = s / 2 - total / 2 + r * 1.05
        for _ in range(n):
            d.polygon(S.star_points(x, s - pad - w * 0.55, r, r * 0.45), fill=S.rgba(S.YELLOW if q < 5 else S.WHITE))
            x += r * 2.1
    else:
        g = s * 0.1
        cx, cy = s - pad - w * 0.6, pad + w * 0.6
        d.polygon([(cx, cy - g), (cx + g * 0.8, cy), (cx, cy + g), (cx - g * 0.8, cy)], fill=S.rgba(S.lighter(colour, 0.25)))
        d.polygon([(cx, cy - g), (cx + g * 0.8, cy), (cx, cy)], fill=S.rgba(S.lighter(colour, 0.7)))
    if q == 5:
        for fx, fy in ((0.16, 0.16), (0.86, 0.82)):
            S.sparkle(d, fx * s, fy * s, s * 0.06, (255, 255, 255, 255))
    img = S.outline_and_shadow(img, width=0.02, shadow=0.0)
    return S.down(img, size, size)


def logo(small=False):
    """The title logo: the game's name on a candy badge with a live dot and a play sign."""
    w, h = (320, 160) if small else (560, 300)
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS * w / 560
    # the screen-shaped badge
    d.rounded_rectangle((40 * k, 60 * k, 520 * k, 250 * k), radius=40 * k, fill=S.rgba(S.PINK))
    d.rounded_rectangle((64 * k, 80 * k, 496 * k, 228 * k), radius=28 * k, fill=S.rgba(S.lighter(S.PINK, 0.2)))
    # antenna
    d.line((230 * k, 62 * k, 190 * k, 16 * k), fill=S.rgba(INK), width=int(10 * k))
    d.line((330 * k, 62 * k, 370 * k, 16 * k), fill=S.rgba(INK), width=int(10 * k))
    d.ellipse((172 * k, 0, 204 * k, 32 * k), fill=S.rgba(S.YELLOW))
    d.ellipse((356 * k, 0, 388 * k, 32 * k), fill=S.rgba(S.CYAN))
    # stand
    d.rounded_rectangle((200 * k, 246 * k, 360 * k, 280 * k), radius=16 * k, fill=S.rgba(S.darker(S.PINK, 0.2)))
    S.gloss(img, (40 * k, 60 * k, 520 * k, 250 * k), 60)
    f = S.font(S.TEXT_FONT, int(92 * k))
    S.text_outlined(d, (280 * k, 146 * k), "主播事务所", f, S.rgba(S.WHITE), S.rgba(INK), width=int(9 * k))
    f2 = S.font(S.BOLD_FONT, int(30 * k))
    S.text_outlined(d, (280 * k, 210 * k), "STREAMER AGENCY", f2, S.rgba(S.YELLOW), S.rgba(INK), width=int(5 * k))
    # the live badge
    d.rounded_rectangle((400 * k, 36 * k, 536 * k, 88 * k), radius=20 * k, fill=S.rgba((255, 64, 64)))
    d.ellipse((414 * k, 52 * k, 434 * k, 72 * k), fill=S.rgba(S.WHITE))
    S.text_outlined(d, (486 * k, 62 * k), "LIVE", S.font(S.BOLD_FONT, int(28 * k)), S.rgba(S.WHITE), S.rgba(INK), width=int(3 * k))
    for x, y, r in ((30, 40, 16), (530, 260, 14), (20, 230, 10)):
        S.sparkle(d, x * k, y * k, r * k, S.rgba(S.YELLOW))
    img = S.outline_and_shadow(img, width=0.02, shadow=0.025)
    return S.down(img, w, h)


def render_skin(name):
    w, h, border, fn = SKINS[name]
    return fn()
