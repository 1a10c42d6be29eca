"""Streamers and the leader, drawn from shapes: heads, portraits and the office figures.

A streamer's look follows from its row: the first attribute picks the accessory (headphones
for music, a cap for outdoor, an animal face for pet streamers...), the second the colour of
the clothes, the sex the hair lengths, the attack the rank marks, and the streamer's place in
the table the hair style, hair colour, skin, eyes and mouth, stepped so that neighbours differ.
"""

import math

from PIL import Image, ImageDraw, ImageFilter

import style as S
from style import INK, SS

SKINS = [(255, 226, 200), (250, 210, 176), (238, 190, 152), (214, 162, 124), (182, 126, 92), (255, 236, 220)]
HAIRS = [(52, 40, 52), (110, 70, 50), (160, 100, 60), (246, 206, 110), (255, 140, 180), (90, 150, 255),
         (160, 110, 230), (220, 70, 70), (200, 204, 220), (60, 190, 170), (255, 150, 60), (250, 250, 250)]
GIRL_STYLES = ["long", "twin", "bob", "ponytail", "bun", "side"]
BOY_STYLES = ["short", "spiky", "part", "curly", "messy", "buzz"]
EYES = ["round", "happy", "sparkle", "round", "sleepy"]
MOUTHS = ["smile", "grin", "cat", "smile", "o"]
ANIMALS = ["cat", "dog", "hamster", "rabbit", "bear", "fox"]


def tier_of(hero):
    attack = hero.get("attack", 25)
    return 1 if attack < 33 else (2 if attack < 48 else 3)


def look_of(hero):
    i = hero.get("index", 0)
    seed = S.seed_of(hero.get("ident", str(hero["id"])))
    attrs = hero.get("attrs") or [1, 2, 3, 4]
    girl = hero.get("sex", 2) == 2
    styles = GIRL_STYLES if girl else BOY_STYLES
    primary = attrs[0] if 1 <= attrs[0] <= 14 else 1
    second = attrs[1] if len(attrs) > 1 and 1 <= attrs[1] <= 14 else primary % 14 + 1
    hair = HAIRS[(i * 5 + seed % 3) % len(HAIRS)]
    if primary == 6:   # virtual idols wear candy colours
        hair = [(255, 120, 200), (100, 220, 255), (170, 130, 255)][i % 3]
    ident = hero.get("ident", "").lower()
    animal = None
    if primary == 12:
        for key, a in (("cat", "cat"), ("orange", "cat"), ("dog", "dog"), ("shiba", "dog"), ("doudou", "dog"),
                       ("hamster", "hamster"), ("rabbit", "rabbit"), ("bunny", "rabbit"), ("fox", "fox"), ("bear", "bear")):
            if key in ident:
                animal = a
                break
        if animal is None:
            animal = ANIMALS[(i + seed) % len(ANIMALS)]
    return dict(girl=girl, style=styles[(i * 7 + seed % 5) % len(styles)], hair=hair,
                skin=SKINS[(i * 3 + seed % 2) % len(SKINS)], eyes=EYES[(i + seed % 4) % len(EYES)],
                mouth=MOUTHS[(i * 2 + seed % 3) % len(MOUTHS)], primary=primary,
                clothes=S.ATTRIBUTES[second - 1][1], accent=S.ATTRIBUTES[primary - 1][1],
                tier=tier_of(hero), animal=animal, seed=seed, variant=hero.get("variant", i % 2))


def _e(d, cx, cy, rx, ry, **kw):
    d.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), **kw)


def draw_head(img, cx, cy, R, lk, part="all"):
    """Draws a head centred at (cx, cy) with face radius R onto a supersampled canvas.

    part "back" draws only the hair that hangs behind the shoulders, "front" everything
    else, so a picture can put the body between the two."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    if lk["animal"]:
        if part != "back":
            _animal(d, cx, cy, R, lk)
    else:
        _human(d, layer, cx, cy, R, lk, part)
    if part == "back":
        if layer.getbbox():
            img.alpha_composite(S.outline_and_shadow(layer, width=0.07 * R / min(img.size), shadow=0.0))
        return
    layer = S.outline_and_shadow(layer, width=0.07 * R / min(img.size), shadow=0.0)
    img.alpha_composite(layer)
    top = Image.new("RGBA", img.size, (0, 0, 0, 0))
    _accessory(ImageDraw.Draw(top), top, cx, cy, R, lk)
    if top.getbbox():
        img.alpha_composite(S.outline_and_shadow(top, width=0.06 * R / min(img.size), shadow=0.0))


def _human(d, layer, cx, cy, R, lk, part="all"):
    hair, skin, style = lk["hair"], lk["skin"], lk["style"]
    hc = S.rgba(hair)
    if part != "front":
        _back_hair(d, cx, cy, R, lk)
    if part == "back":
        return
    _face(d, layer, cx, cy, R, lk)


def _back_hair(d, cx, cy, R, lk):
    hc = S.rgba(lk["hair"])
    style = lk["style"]
    if style == "long":
        d.rounded_rectangle((cx - 1.12 * R, cy - 1.05 * R, cx + 1.12 * R, cy + 1.45 * R), radius=0.55 * R, fill=hc)
    elif style == "twin":
        _e(d, cx - 1.22 * R, cy + 0.55 * R, 0.36 * R, 0.85 * R, fill=hc)
        _e(d, cx + 1.22 * R, cy + 0.55 * R, 0.36 * R, 0.85 * R, fill=hc)
        _e(d, cx - 1.0 * R, cy - 0.55 * R, 0.2 * R, 0.2 * R, fill=S.rgba(lk["accent"]))
        _e(d, cx + 1.0 * R, cy - 0.55 * R, 0.2 * R, 0.2 * R, fill=S.rgba(lk["accent"]))
    elif style == "bob":
        d.rounded_rectangle((cx - 1.18 * R, cy - 1.1 * R, cx + 1.18 * R, cy + 0.85 * R), radius=0.7 * R, fill=hc)
    elif style == "ponytail":
        _e(d, cx + 1.05 * R, cy + 0.15 * R, 0.38 * R, 0.75 * R, fill=hc)
        _e(d, cx + 0.85 * R, cy - 0.55 * R, 0.22 * R, 0.22 * R, fill=S.rgba(lk["accent"]))
    elif style == "bun":
        _e(d, cx, cy - 1.18 * R, 0.42 * R, 0.38 * R, fill=hc)
        d.rounded_rectangle((cx - 1.08 * R, cy - 0.9 * R, cx + 1.08 * R, cy + 0.6 * R), radius=0.5 * R, fill=hc)
    elif style == "side":
        d.rounded_rectangle((cx - 1.16 * R, cy - 1.05 * R, cx + 1.1 * R, cy + 1.2 * R), radius=0.55 * R, fill=hc)
    elif style == "curly":
        for k in range(9):
            a = math.pi + k * math.pi / 8
            _e(d, cx + 1.0 * R * math.cos(a), cy - 0.1 * R + 0.95 * R * math.sin(a), 0.3 * R, 0.3 * R, fill=hc)


def _face(d, layer, cx, cy, R, lk):
    hair, skin, style = lk["hair"], lk["skin"], lk["style"]
    hc = S.rgba(hair)
    # ears and face
    ear = S.rgba(S.darker(skin, 0.06))
    _e(d, cx - 0.98 * R, cy + 0.12 * R, 0.18 * R, 0.22 * R, fill=ear)
    _e(d, cx + 0.98 * R, cy + 0.12 * R, 0.18 * R, 0.22 * R, fill=ear)
    _e(d, cx, cy + 0.02 * R, 1.0 * R, 0.98 * R, fill=S.rgba(skin))
    # hair on top
    if style == "buzz":
        d.chord((cx - 1.02 * R, cy - 1.0 * R, cx + 1.02 * R, cy + 0.6 * R), 180, 360, fill=hc)
    else:
        d.chord((cx - 1.1 * R, cy - 1.16 * R, cx + 1.1 * R, cy + 0.7 * R), 180, 360, fill=hc)
    top = cy - 0.22 * R
    if style in ("long", "bob", "bun", "twin"):
        for k in range(5):       # a straight fringe with soft scallops
            x = cx - 0.8 * R + k * 0.4 * R
            _e(d, x, top + 0.02 * R, 0.24 * R, 0.2 * R, fill=hc)
    elif style in ("side", "ponytail", "part"):
        d.polygon([(cx - 1.05 * R, top), (cx + 0.15 * R, top - 0.35 * R), (cx + 1.05 * R, top - 0.1 * R),
                   (cx + 1.05 * R, top + 0.1 * R), (cx - 0.1 * R, top - 0.05 * R), (cx - 0.95 * R, top + 0.55 * R)], fill=hc)
        if style == "part":
            d.polygon([(cx + 1.05 * R, top), (cx + 0.1 * R, top - 0.3 * R), (cx + 0.6 * R, top + 0.3 * R)], fill=hc)
    elif style in ("spiky", "messy"):
        n = 6 if style == "spiky" else 4
        for k in range(n):
            x = cx - 0.95 * R + k * (1.9 * R / (n - 1))
            up = 0.55 * R if style == "spiky" else 0.3 * R
            d.polygon([(x - 0.28 * R, cy - 0.7 * R), (x + 0.28 * R, cy - 0.7 * R), (x + 0.1 * R, cy - 0.85 * R - up)], fill=hc)
        for k in range(4):
            x = cx - 0.7 * R + k * 0.47 * R
            d.polygon([(x - 0.26 * R, top - 0.1 * R), (x + 0.26 * R, top - 0.1 * R), (x, top + 0.22 * R)], fill=hc)
    elif style == "short":
        d.polygon([(cx - 1.05 * R, top + 0.15 * R), (cx - 0.4 * R, top - 0.2 * R), (cx + 1.05 * R, top - 0.05 * R),
                   (cx + 1.0 * R, top - 0.45 * R), (cx - 1.0 * R, top - 0.45 * R)], fill=hc)
    elif style == "curly":
        for k in range(5):
            _e(d, cx - 0.8 * R + k * 0.4 * R, top - 0.05 * R, 0.24 * R, 0.22 * R, fill=hc)
    # eyes
    ey = cy + 0.16 * R
    ink = S.rgba(INK)
    if lk["primary"] != 7:    # film streamers hide their eyes behind shades
        for sx in (-1, 1):
            ex = cx + sx * 0.38 * R
            kind = "sparkle" if lk["primary"] == 8 else lk["eyes"]
            if kind == "round":
                _e(d, ex, ey, 0.11 * R, 0.15 * R, fill=ink)
                _e(d, ex - 0.03 * R, ey - 0.05 * R, 0.04 * R, 0.04 * R, fill=(255, 255, 255, 255))
            elif kind == "happy":
                d.arc((ex - 0.14 * R, ey - 0.1 * R, ex + 0.14 * R, ey + 0.14 * R), 200, 340, fill=ink, width=int(0.07 * R))
            elif kind == "sparkle":
                _e(d, ex, ey, 0.15 * R, 0.19 * R, fill=ink)
                _e(d, ex, ey + 0.04 * R, 0.1 * R, 0.12 * R, fill=S.rgba(S.mix(lk["hair"], lk["accent"], 0.5)))
                _e(d, ex - 0.05 * R, ey - 0.07 * R, 0.05 * R, 0.05 * R, fill=(255, 255, 255, 255))
                _e(d, ex + 0.05 * R, ey + 0.08 * R, 0.025 * R, 0.025 * R, fill=(255, 255, 255, 255))
            elif kind == "sleepy":
                d.line((ex - 0.13 * R, ey + 0.02 * R, ex + 0.13 * R, ey + 0.02 * R), fill=ink, width=int(0.07 * R))
                d.line((ex + sx * 0.13 * R, ey + 0.02 * R, ex + sx * 0.18 * R, ey - 0.05 * R), fill=ink, width=int(0.05 * R))
    # blush
    blush = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(blush)
    for sx in (-1, 1):
        _e(bd, cx + sx * 0.6 * R, cy + 0.42 * R, 0.17 * R, 0.1 * R, fill=(255, 120, 140, 120))
    layer.alpha_composite(blush)
    # mouth
    my = cy + 0.56 * R
    m = lk["mouth"]
    if m == "smile":
        d.arc((cx - 0.2 * R, my - 0.2 * R, cx + 0.2 * R, my + 0.1 * R), 20, 160, fill=ink, width=int(0.06 * R))
    elif m == "grin":
        d.chord((cx - 0.22 * R, my - 0.16 * R, cx + 0.22 * R, my + 0.2 * R), 0, 180, fill=S.rgba((150, 40, 60)))
        d.chord((cx - 0.12 * R, my + 0.0 * R, cx + 0.12 * R, my + 0.19 * R), 0, 180, fill=S.rgba((255, 120, 130)))
    elif m == "cat":
        d.arc((cx - 0.2 * R, my - 0.12 * R, cx, my + 0.08 * R), 0, 180, fill=ink, width=int(0.05 * R))
        d.arc((cx, my - 0.12 * R, cx + 0.2 * R, my + 0.08 * R), 0, 180, fill=ink, width=int(0.05 * R))
    else:
        _e(d, cx, my, 0.07 * R, 0.09 * R, fill=S.rgba((150, 40, 60)))


def _animal(d, cx, cy, R, lk):
    a = lk["animal"]
    fur = {"cat": (255, 170, 80), "dog": (236, 170, 100), "hamster": (246, 200, 140), "rabbit": (250, 246, 250),
           "bear": (150, 110, 90), "fox": (255, 130, 60)}[a]
    light = S.rgba(S.lighter(fur, 0.6))
    fc = S.rgba(fur)
    inner = S.rgba((255, 170, 180))
    if a in ("cat", "fox", "dog"):
        for sx in (-1, 1):
            tip = (cx + sx * 0.85 * R, cy - 1.25 * R) if a != "dog" else (cx + sx * 1.05 * R, cy - 0.95 * R)
            d.polygon([(cx + sx * 0.25 * R, cy - 0.8 * R), tip, (cx + sx * 1.0 * R, cy - 0.2 * R)], fill=fc)
            d.polygon([(cx + sx * 0.42 * R, cy - 0.72 * R), (tip[0] - sx * 0.08 * R, tip[1] + 0.2 * R),
                       (cx + sx * 0.85 * R, cy - 0.35 * R)], fill=inner)
    elif a == "rabbit":
        for sx in (-1, 1):
            _e(d, cx + sx * 0.42 * R, cy - 1.25 * R, 0.22 * R, 0.62 * R, fill=fc)
            _e(d, cx + sx * 0.42 * R, cy - 1.2 * R, 0.11 * R, 0.45 * R, fill=inner)
    else:
        for sx in (-1, 1):
            _e(d, cx + sx * 0.75 * R, cy - 0.75 * R, 0.3 * R, 0.3 * R, fill=fc)
            _e(d, cx + sx * 0.75 * R, cy - 0.75 * R, 0.16 * R, 0.16 * R, fill=inner)
    wide = 1.12 if a == "hamster" else 1.0
    _e(d, cx, cy, wide * R, 0.95 * R, fill=fc)
    if a == "cat":     # tabby stripes
        for k in (-1, 0, 1):
            d.polygon([(cx + k * 0.28 * R - 0.07 * R, cy - 0.92 * R), (cx + k * 0.28 * R + 0.07 * R, cy - 0.92 * R),
                       (cx + k * 0.22 * R, cy - 0.6 * R)], fill=S.rgba(S.darker(fur, 0.25)))
    if a == "bear":
        for sx in (-1, 1):
            _e(d, cx + sx * 0.38 * R, cy + 0.08 * R, 0.24 * R, 0.2 * R, fill=S.rgba(S.darker(fur, 0.35)))
    _e(d, cx, cy + 0.42 * R, 0.5 * R, 0.38 * R, fill=light)
    if a in ("hamster", "rabbit"):
        for sx in (-1, 1):
            _e(d, cx + sx * 0.62 * R, cy + 0.35 * R, 0.2 * R, 0.14 * R, fill=S.rgba(S.mix(fur, (255, 120, 150), 0.45)))
    ink = S.rgba(INK)
    for sx in (-1, 1):
        _e(d, cx + sx * 0.38 * R, cy + 0.08 * R, 0.1 * R, 0.13 * R, fill=ink)
        _e(d, cx + sx * 0.38 * R - 0.03 * R, cy + 0.03 * R, 0.035 * R, 0.035 * R, fill=(255, 255, 255, 255))
    d.polygon([(cx - 0.1 * R, cy + 0.3 * R), (cx + 0.1 * R, cy + 0.3 * R), (cx, cy + 0.42 * R)], fill=ink)
    d.arc((cx - 0.16 * R, cy + 0.32 * R, cx, cy + 0.52 * R), 0, 180, fill=ink, width=int(0.045 * R))
    d.arc((cx, cy + 0.32 * R, cx + 0.16 * R, cy + 0.52 * R), 0, 180, fill=ink, width=int(0.045 * R))
    if a == "cat":
        for sx in (-1, 1):
            for k in (-1, 1):
                d.line((cx + sx * 0.5 * R, cy + 0.4 * R + k * 0.05 * R, cx + sx * 1.0 * R, cy + 0.35 * R + k * 0.14 * R),
                       fill=ink, width=int(0.03 * R))


def _accessory(d, layer, cx, cy, R, lk):
    p = lk["primary"]
    acc = S.rgba(lk["accent"])
    dark = S.rgba(S.darker(lk["accent"], 0.3))
    white = (255, 255, 255, 255)
    if lk["variant"] == 1 and p in (1, 2, 4, 9, 11, 14):
        _second_look(d, cx, cy, R, lk)
    elif p == 1:    # chef's hat
        d.rounded_rectangle((cx - 0.55 * R, cy - 1.25 * R, cx + 0.55 * R, cy - 0.8 * R), radius=0.1 * R, fill=white)
        for k in (-1, 0, 1):
            _e(d, cx + k * 0.42 * R, cy - 1.42 * R, 0.36 * R, 0.32 * R, fill=white)
    elif p == 2:    # party hat
        d.polygon([(cx + 0.05 * R, cy - 0.85 * R), (cx + 0.85 * R, cy - 0.6 * R), (cx + 0.75 * R, cy - 1.75 * R)], fill=acc)
        d.line((cx + 0.3 * R, cy - 0.95 * R, cx + 0.72 * R, cy - 0.85 * R), fill=white, width=int(0.09 * R))
        d.line((cx + 0.5 * R, cy - 1.3 * R, cx + 0.77 * R, cy - 1.22 * R), fill=white, width=int(0.08 * R))
        _e(d, cx + 0.75 * R, cy - 1.78 * R, 0.14 * R, 0.14 * R, fill=S.rgba(S.CYAN))
    elif p in (3, 5, 6):   # headphones, gaming headset, idol headset
        band = acc if p != 6 else S.rgba(S.CYAN)
        d.arc((cx - 1.12 * R, cy - 1.2 * R, cx + 1.12 * R, cy + 0.9 * R), 190, 350, fill=band, width=int(0.17 * R))
        for sx in (-1, 1):
            d.rounded_rectangle((cx + sx * 1.08 * R - 0.2 * R, cy - 0.2 * R, cx + sx * 1.08 * R + 0.2 * R, cy + 0.38 * R),
                                radius=0.14 * R, fill=band)
            _e(d, cx + sx * 1.08 * R, cy + 0.09 * R, 0.09 * R, 0.14 * R, fill=dark)
        if p == 5:
            d.line((cx - 1.05 * R, cy + 0.3 * R, cx - 0.55 * R, cy + 0.72 * R), fill=S.rgba(INK), width=int(0.07 * R))
            _e(d, cx - 0.5 * R, cy + 0.74 * R, 0.1 * R, 0.1 * R, fill=acc)
        if p == 6:
            for sx in (-1, 1):
                d.polygon([(cx + sx * 0.45 * R, cy - 0.95 * R), (cx + sx * 0.95 * R, cy - 0.65 * R),
                           (cx + sx * 0.85 * R, cy - 1.35 * R)], fill=S.rgba(S.CYAN))
                d.polygon([(cx + sx * 0.6 * R, cy - 0.92 * R), (cx + sx * 0.85 * R, cy - 0.78 * R),
                           (cx + sx * 0.8 * R, cy - 1.15 * R)], fill=S.rgba(S.PINK))
    elif p == 4:    # sweatband and a star clip
        d.rounded_rectangle((cx - 1.0 * R, cy - 0.5 * R, cx + 1.0 * R, cy - 0.3 * R), radius=0.1 * R, fill=acc)
        d.line((cx - 0.9 * R, cy - 0.4 * R, cx + 0.9 * R, cy - 0.4 * R), fill=white, width=int(0.04 * R))
        d.polygon(S.star_points(cx + 0.72 * R, cy - 0.72 * R, 0.26 * R, 0.11 * R), fill=S.rgba(S.YELLOW))
    elif p == 7:    # film: sunglasses and a beret
        for sx in (-1, 1):
            d.rounded_rectangle((cx + sx * 0.38 * R - 0.28 * R, cy + 0.02 * R, cx + sx * 0.38 * R + 0.28 * R, cy + 0.3 * R),
                                radius=0.1 * R, fill=S.rgba(INK))
            d.line((cx + sx * 0.38 * R - 0.15 * R, cy + 0.08 * R, cx + sx * 0.38 * R, cy + 0.08 * R), fill=S.rgba((150, 150, 170)),
                   width=int(0.05 * R))
        d.line((cx - 0.12 * R, cy + 0.1 * R, cx + 0.12 * R, cy + 0.1 * R), fill=S.rgba(INK), width=int(0.06 * R))
        beret = (70, 60, 100) if lk["hair"][0] > 150 or lk["hair"][1] > 150 else (220, 60, 70)
        _e(d, cx - 0.15 * R, cy - 0.95 * R, 0.9 * R, 0.3 * R, fill=S.rgba(beret))
        _e(d, cx - 0.15 * R, cy - 1.22 * R, 0.08 * R, 0.08 * R, fill=S.rgba(beret))
    elif p == 8:    # anime: cat ears in the hair colour and a cowlick
        hc = S.rgba(lk["hair"])
        for sx in (-1, 1):
            d.polygon([(cx + sx * 0.3 * R, cy - 0.9 * R), (cx + sx * 0.85 * R, cy - 1.45 * R), (cx + sx * 0.95 * R, cy - 0.55 * R)], fill=hc)
            d.polygon([(cx + sx * 0.45 * R, cy - 0.85 * R), (cx + sx * 0.8 * R, cy - 1.22 * R), (cx + sx * 0.85 * R, cy - 0.7 * R)],
                      fill=S.rgba((255, 170, 190)))
        d.arc((cx - 0.1 * R, cy - 1.5 * R, cx + 0.5 * R, cy - 0.9 * R), 150, 300, fill=hc, width=int(0.1 * R))
    elif p == 9:    # round glasses and a mortarboard
        for sx in (-1, 1):
            _e(d, cx + sx * 0.38 * R, cy + 0.16 * R, 0.24 * R, 0.24 * R, outline=S.rgba(INK), width=int(0.06 * R))
        d.line((cx - 0.14 * R, cy + 0.14 * R, cx + 0.14 * R, cy + 0.14 * R), fill=S.rgba(INK), width=int(0.05 * R))
        d.polygon([(cx - 1.0 * R, cy - 1.05 * R), (cx, cy - 1.45 * R), (cx + 1.0 * R, cy - 1.05 * R), (cx, cy - 0.7 * R)],
                  fill=S.rgba((60, 60, 90)))
        d.line((cx + 0.1 * R, cy - 1.05 * R, cx + 0.75 * R, cy - 0.75 * R), fill=S.rgba(S.YELLOW), width=int(0.05 * R))
        _e(d, cx + 0.78 * R, cy - 0.68 * R, 0.08 * R, 0.1 * R, fill=S.rgba(S.YELLOW))
    elif p == 10:   # flower clip
        fx, fy = cx - 0.7 * R, cy - 0.7 * R
        for k in range(5):
            a = k * 2 * math.pi / 5
            _e(d, fx + 0.2 * R * math.cos(a), fy + 0.2 * R * math.sin(a), 0.16 * R, 0.16 * R, fill=S.rgba((255, 250, 250)))
        _e(d, fx, fy, 0.12 * R, 0.12 * R, fill=S.rgba(S.YELLOW))
    elif p == 11:   # cap with a brim
        d.chord((cx - 1.05 * R, cy - 1.3 * R, cx + 1.05 * R, cy - 0.1 * R), 180, 360, fill=acc)
        d.rounded_rectangle((cx - 0.2 * R, cy - 0.78 * R, cx + 1.45 * R, cy - 0.58 * R), radius=0.1 * R, fill=dark)
        _e(d, cx, cy - 1.28 * R, 0.1 * R, 0.08 * R, fill=white)
        d.rounded_rectangle((cx - 0.3 * R, cy - 1.1 * R, cx + 0.3 * R, cy - 0.85 * R), radius=0.08 * R, fill=white)
    elif p == 12:   # pets: a collar bell
        d.arc((cx - 0.55 * R, cy + 0.55 * R, cx + 0.55 * R, cy + 0.98 * R), 30, 150, fill=S.rgba((230, 70, 90)), width=int(0.1 * R))
        _e(d, cx, cy + 1.02 * R, 0.15 * R, 0.15 * R, fill=S.rgba(S.YELLOW))
        _e(d, cx, cy + 1.08 * R, 0.035 * R, 0.035 * R, fill=S.rgba(INK))
        _e(d, cx - 0.05 * R, cy + 0.97 * R, 0.04 * R, 0.03 * R, fill=S.rgba(S.WHITE))
    elif p == 13:   # sales: headset mic on one side
        d.arc((cx - 1.08 * R, cy - 1.1 * R, cx + 1.08 * R, cy + 0.9 * R), 200, 340, fill=S.rgba(INK), width=int(0.07 * R))
        _e(d, cx + 1.02 * R, cy + 0.1 * R, 0.15 * R, 0.2 * R, fill=acc)
        d.line((cx + 1.0 * R, cy + 0.2 * R, cx + 0.35 * R, cy + 0.62 * R), fill=S.rgba(INK), width=int(0.06 * R))
        _e(d, cx + 0.32 * R, cy + 0.63 * R, 0.1 * R, 0.08 * R, fill=acc)
    elif p == 14:   # rustic: flat cap and a gold chain
        d.chord((cx - 1.08 * R, cy - 1.2 * R, cx + 1.08 * R, cy - 0.2 * R), 180, 360, fill=S.rgba((150, 100, 60)))
        d.rounded_rectangle((cx - 1.1 * R, cy - 0.8 * R, cx + 0.9 * R, cy - 0.6 * R), radius=0.1 * R, fill=S.rgba((120, 80, 50)))
        d.arc((cx - 0.5 * R, cy + 0.7 * R, cx + 0.5 * R, cy + 1.25 * R), 20, 160, fill=S.rgba(S.YELLOW), width=int(0.09 * R))
    _rank(d, cx, cy, R, lk)


def _second_look(d, cx, cy, R, lk):
    """The other look of an attribute, for the second streamer that shares it."""
    p = lk["primary"]
    acc = S.rgba(lk["accent"])
    ink = S.rgba(INK)
    if p == 1:      # chopsticks through a bun
        _e(d, cx + 0.55 * R, cy - 0.95 * R, 0.34 * R, 0.3 * R, fill=S.rgba(lk["hair"]))
        for k in (0, 1):
            d.line((cx + 0.15 * R + k * 0.2 * R, cy - 1.45 * R, cx + 0.95 * R + k * 0.1 * R, cy - 0.7 * R),
                   fill=S.rgba((190, 120, 60)), width=int(0.08 * R))
    elif p == 2:    # a clown nose and a bow tie
        _e(d, cx, cy + 0.36 * R, 0.14 * R, 0.13 * R, fill=S.rgba((240, 60, 70)))
        _e(d, cx - 0.04 * R, cy + 0.32 * R, 0.04 * R, 0.035 * R, fill=S.rgba(S.WHITE))
        d.polygon([(cx, cy + 1.0 * R), (cx - 0.35 * R, cy + 0.85 * R), (cx - 0.35 * R, cy + 1.15 * R)], fill=acc)
        d.polygon([(cx, cy + 1.0 * R), (cx + 0.35 * R, cy + 0.85 * R), (cx + 0.35 * R, cy + 1.15 * R)], fill=acc)
    elif p == 4:    # a big hair bow
        bx, by = cx + 0.55 * R, cy - 0.85 * R
        d.polygon([(bx, by), (bx - 0.42 * R, by - 0.3 * R), (bx - 0.42 * R, by + 0.3 * R)], fill=acc)
        d.polygon([(bx, by), (bx + 0.42 * R, by - 0.3 * R), (bx + 0.42 * R, by + 0.3 * R)], fill=acc)
        _e(d, bx, by, 0.1 * R, 0.1 * R, fill=S.rgba(S.darker(lk["accent"], 0.2)))
    elif p == 9:    # square glasses and a pencil behind the ear
        for sx in (-1, 1):
            d.rounded_rectangle((cx + sx * 0.38 * R - 0.22 * R, cy + 0.0 * R, cx + sx * 0.38 * R + 0.22 * R, cy + 0.32 * R),
                                radius=0.06 * R, outline=ink, width=int(0.06 * R))
        d.line((cx - 0.16 * R, cy + 0.12 * R, cx + 0.16 * R, cy + 0.12 * R), fill=ink, width=int(0.05 * R))
        d.line((cx + 0.85 * R, cy - 0.45 * R, cx + 1.25 * R, cy + 0.15 * R), fill=S.rgba(S.YELLOW), width=int(0.1 * R))
        d.line((cx + 1.2 * R, cy + 0.08 * R, cx + 1.27 * R, cy + 0.19 * R), fill=ink, width=int(0.06 * R))
    elif p == 11:   # a bucket hat
        d.chord((cx - 0.9 * R, cy - 1.35 * R, cx + 0.9 * R, cy - 0.3 * R), 180, 360, fill=acc)
        _e(d, cx, cy - 0.78 * R, 1.3 * R, 0.22 * R, fill=S.rgba(S.darker(lk["accent"], 0.2)))
        d.line((cx - 0.85 * R, cy - 0.95 * R, cx + 0.85 * R, cy - 0.95 * R), fill=S.rgba(S.WHITE), width=int(0.07 * R))
    elif p == 14:   # shades and a gold chain
        for sx in (-1, 1):
            d.rounded_rectangle((cx + sx * 0.38 * R - 0.3 * R, cy + 0.0 * R, cx + sx * 0.38 * R + 0.3 * R, cy + 0.3 * R),
                                radius=0.12 * R, fill=ink)
        d.line((cx - 0.12 * R, cy + 0.08 * R, cx + 0.12 * R, cy + 0.08 * R), fill=ink, width=int(0.06 * R))
        d.arc((cx - 0.55 * R, cy + 0.65 * R, cx + 0.55 * R, cy + 1.3 * R), 20, 160, fill=S.rgba(S.YELLOW), width=int(0.11 * R))


def _rank(d, cx, cy, R, lk):
    # rank marks: a crown for the top streamers, a star for the rare ones
    if lk["tier"] == 3:
        x, y = cx - 0.62 * R, cy - 1.12 * R
        pts = [(x - 0.3 * R, y + 0.2 * R), (x - 0.3 * R, y - 0.15 * R), (x - 0.15 * R, y + 0.02 * R), (x, y - 0.25 * R),
               (x + 0.15 * R, y + 0.02 * R), (x + 0.3 * R, y - 0.15 * R), (x + 0.3 * R, y + 0.2 * R)]
        d.polygon(pts, fill=S.rgba(S.YELLOW))
        _e(d, x, y + 0.08 * R, 0.06 * R, 0.06 * R, fill=S.rgba(S.PINK))
    elif lk["tier"] == 2:
        d.polygon(S.star_points(cx - 0.7 * R, cy - 0.95 * R, 0.2 * R, 0.09 * R), fill=S.rgba(S.YELLOW))


def head(hero, size=96):
    """The round-cornered head picture shown in lists, slots and the head picker."""
    lk = look_of(hero)
    img = S.canvas(size, size)
    s = size * SS
    d = ImageDraw.Draw(img)
    pad = int(s * 0.04)
    bg = Image.new("RGBA", img.size, (0, 0, 0, 0))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((pad, pad, s - pad, s - pad), radius=S.RADIUS * s, fill=255)
    grad = S.vertical_gradient(s, s, S.lighter(lk["accent"], 0.55), S.lighter(lk["accent"], 0.15))
    bg.paste(grad, (0, 0), mask)
    # a few soft dots in the background, for texture
    dots = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(dots)
    rng = lk["seed"]
    for k in range(6):
        rng = (rng * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        x, y = pad + (rng >> 20) % (s - 2 * pad), pad + (rng >> 40) % (s - 2 * pad)
        r = s * 0.05
        _e(bd, x, y, r, r, fill=(255, 255, 255, 60))
    bg.alpha_composite(dots)
    bg.putalpha(Image.composite(bg.getchannel("A"), Image.new("L", img.size, 0), mask))
    img.alpha_composite(bg)
    R = s * 0.27
    back = Image.new("RGBA", img.size, (0, 0, 0, 0))
    draw_head(back, s * 0.5, s * 0.55, R, lk, "back")
    back.putalpha(Image.composite(back.getchannel("A"), Image.new("L", img.size, 0), mask))
    img.alpha_composite(back)
    # shoulders
    body = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(body).rounded_rectangle((s * 0.18, s * 0.8, s * 0.82, s * 1.2), radius=s * 0.18, fill=S.rgba(lk["clothes"]))
    body.putalpha(Image.composite(body.getchannel("A"), Image.new("L", img.size, 0), mask))
    img.alpha_composite(body)
    cap = Image.new("RGBA", img.size, (0, 0, 0, 0))
    draw_head(cap, s * 0.5, s * 0.55, R, lk, "front")
    img.alpha_composite(cap)
    frame = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(frame).rounded_rectangle((pad, pad, s - pad, s - pad), radius=S.RADIUS * s, outline=S.rgba(INK),
                                            width=int(S.OUTLINE * s * 0.9))
    img.alpha_composite(frame)
    return S.down(img, size, size)


def portrait(hero, w=300, h=400):
    """The half-length picture of the level dialogue and the task window."""
    lk = look_of(hero)
    img = S.canvas(w, h)
    W, H = w * SS, h * SS
    grad = S.vertical_gradient(W, H, S.lighter(lk["accent"], 0.6), S.lighter(lk["accent"], 0.1))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, W - 1, H - 1), radius=S.RADIUS * W * 0.6, fill=255)
    img.paste(grad, (0, 0), mask)
    # the room's emoji as a faint pattern
    _, _, ch = S.ATTRIBUTES[lk["primary"] - 1]
    pat = S.emoji(ch, int(W * 0.16))
    faint = pat.copy()
    faint.putalpha(faint.getchannel("A").point(lambda v: v * 50 // 255))
    for row in range(5):
        for col in range(4):
            x = int(W * (0.12 + col * 0.27 + (0.13 if row % 2 else 0)))
            y = int(H * (0.08 + row * 0.21))
            img.alpha_composite(faint, (x - faint.width // 2, y - faint.height // 2))
    cx = W * 0.5
    draw_head(img, cx, H * 0.45, W * 0.29, lk, "back")
    # body
    body = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(body)
    bd.rounded_rectangle((cx - W * 0.4, H * 0.72, cx + W * 0.4, H * 1.15), radius=W * 0.22, fill=S.rgba(lk["clothes"]))
    bd.polygon([(cx - W * 0.11, H * 0.72), (cx + W * 0.11, H * 0.72), (cx, H * 0.82)], fill=S.rgba(S.WHITE))
    skin = lk["skin"] if not lk["animal"] else S.lighter(S.CORAL, 0.5)
    if not lk["animal"]:
        bd.rectangle((cx - W * 0.08, H * 0.62, cx + W * 0.08, H * 0.74), fill=S.rgba(S.darker(skin, 0.08)))
    img.alpha_composite(S.outline_and_shadow(body, width=0.012, shadow=0.0))
    head_layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    draw_head(head_layer, cx, H * 0.45, W * 0.29, lk, "front")
    img.alpha_composite(head_layer)
    # the attribute prop in a bubble at the corner
    bub = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(bub)
    r = W * 0.12
    _e(bd, W * 0.82, H * 0.83, r, r, fill=S.rgba(S.WHITE))
    bub = S.outline_and_shadow(bub, width=0.012, shadow=0.01)
    img.alpha_composite(bub)
    S.paste_center(img, S.emoji(ch, int(r * 1.35)), W * 0.82, H * 0.83)
    edge = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(edge).rounded_rectangle((0, 0, W - 1, H - 1), radius=S.RADIUS * W * 0.6, outline=S.rgba(INK),
                                           width=int(S.OUTLINE * W * 0.7))
    img.alpha_composite(edge)
    img.putalpha(Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), mask))
    return S.down(img, w, h)


LEADER_COLOURS = [S.YELLOW, (255, 190, 80), S.MINT, S.CYAN, S.PINK, S.LAVENDER, S.CORAL, (120, 170, 255), (255, 120, 200), (255, 215, 90)]


def leader(look, size=96, framed=True):
    """Tibi, the agency's mascot: a round little TV with a happy screen face. Every ten
    leader levels it wears something new."""
    img = S.canvas(size, size)
    s = size * SS
    d = ImageDraw.Draw(img)
    body_c = LEADER_COLOURS[look % len(LEADER_COLOURS)]
    if framed:
        pad = int(s * 0.04)
        grad = S.vertical_gradient(s, s, S.lighter(S.CYAN, 0.65), S.lighter(S.CYAN, 0.3))
        mask = Image.new("L", img.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle((pad, pad, s - pad, s - pad), radius=S.RADIUS * s, fill=255)
        img.paste(grad, (0, 0), mask)
    fig = Image.new("RGBA", img.size, (0, 0, 0, 0))
    fd = ImageDraw.Draw(fig)
    # antennas
    fd.line((s * 0.42, s * 0.3, s * 0.32, s * 0.13), fill=S.rgba(INK), width=int(s * 0.03))
    fd.line((s * 0.58, s * 0.3, s * 0.68, s * 0.13), fill=S.rgba(INK), width=int(s * 0.03))
    _e(fd, s * 0.32, s * 0.13, s * 0.05, s * 0.05, fill=S.rgba(S.PINK))
    _e(fd, s * 0.68, s * 0.13, s * 0.05, s * 0.05, fill=S.rgba(S.CYAN))
    # body and feet
    _e(fd, s * 0.36, s * 0.88, s * 0.09, s * 0.05, fill=S.rgba(S.darker(body_c, 0.2)))
    _e(fd, s * 0.64, s * 0.88, s * 0.09, s * 0.05, fill=S.rgba(S.darker(body_c, 0.2)))
    fd.rounded_rectangle((s * 0.16, s * 0.28, s * 0.84, s * 0.86), radius=S.RADIUS * s * 1.3, fill=S.rgba(body_c))
    fd.rounded_rectangle((s * 0.25, s * 0.37, s * 0.75, s * 0.72), radius=S.RADIUS * s * 0.8, fill=S.rgba((60, 52, 90)))
    # the face on the screen
    for sx in (-1, 1):
        fd.arc((s * (0.5 + sx * 0.12) - s * 0.06, s * 0.47, s * (0.5 + sx * 0.12) + s * 0.06, s * 0.58), 200, 340,
               fill=S.rgba(S.CYAN), width=int(s * 0.03))
    fd.arc((s * 0.43, s * 0.52, s * 0.57, s * 0.64), 20, 160, fill=S.rgba(S.PINK), width=int(s * 0.03))
    blush = S.rgba(S.mix(body_c, (255, 110, 140), 0.6))
    _e(fd, s * 0.2, s * 0.62, s * 0.035, s * 0.025, fill=blush)
    _e(fd, s * 0.8, s * 0.62, s * 0.035, s * 0.025, fill=blush)
    fd.rounded_rectangle((s * 0.28, s * 0.39, s * 0.45, s * 0.44), radius=s * 0.02, fill=S.rgba((100, 92, 140)))
    _e(fd, s * 0.75, s * 0.79, s * 0.035, s * 0.035, fill=S.rgba((255, 70, 70)))
    # what this look adds
    k = look % 10
    if k == 1:
        fd.polygon([(s * 0.5, s * 0.3), (s * 0.36, s * 0.22), (s * 0.36, s * 0.38)], fill=S.rgba(S.PINK))
        fd.polygon([(s * 0.5, s * 0.3), (s * 0.64, s * 0.22), (s * 0.64, s * 0.38)], fill=S.rgba(S.PINK))
    elif k == 2:
        fd.arc((s * 0.12, s * 0.18, s * 0.88, s * 0.7), 190, 350, fill=S.rgba(S.PINK), width=int(s * 0.05))
        for sx in (0.14, 0.86):
            fd.rounded_rectangle((s * sx - s * 0.06, s * 0.4, s * sx + s * 0.06, s * 0.58), radius=s * 0.04, fill=S.rgba(S.PINK))
    elif k == 3:
        fd.chord((s * 0.2, s * 0.12, s * 0.8, s * 0.48), 180, 360, fill=S.rgba(S.CORAL))
        fd.rounded_rectangle((s * 0.45, s * 0.26, s * 0.92, s * 0.32), radius=s * 0.03, fill=S.rgba(S.darker(S.CORAL, 0.25)))
    elif k == 4:
        for sx in (-1, 1):
            fd.rounded_rectangle((s * (0.5 + sx * 0.12) - s * 0.1, s * 0.46, s * (0.5 + sx * 0.12) + s * 0.1, s * 0.56),
                                 radius=s * 0.03, fill=S.rgba(INK))
    elif k == 5:
        fd.rounded_rectangle((s * 0.2, s * 0.74, s * 0.8, s * 0.82), radius=s * 0.04, fill=S.rgba(S.CYAN))
        fd.rounded_rectangle((s * 0.62, s * 0.76, s * 0.72, s * 0.94), radius=s * 0.03, fill=S.rgba(S.CYAN))
    elif k == 6:
        fd.polygon(S.star_points(s * 0.68, s * 0.12, s * 0.08, s * 0.035), fill=S.rgba(S.YELLOW))
    elif k == 7:
        fd.polygon([(s * 0.3, s * 0.3), (s * 0.7, s * 0.3), (s * 0.56, s * 0.02)], fill=S.rgba(S.LAVENDER))
        fd.polygon(S.star_points(s * 0.52, s * 0.2, s * 0.05, s * 0.02), fill=S.rgba(S.YELLOW))
    elif k in (8, 9):
        y = s * 0.3
        pts = [(s * 0.34, y), (s * 0.34, y - s * 0.12), (s * 0.42, y - s * 0.05), (s * 0.5, y - s * 0.16),
               (s * 0.58, y - s * 0.05), (s * 0.66, y - s * 0.12), (s * 0.66, y)]
        fd.polygon(pts, fill=S.rgba(S.YELLOW))
        if k == 9:
            _e(fd, s * 0.5, y - s * 0.05, s * 0.025, s * 0.025, fill=S.rgba(S.PINK))
    img.alpha_composite(S.outline_and_shadow(fig, width=0.022, shadow=0.02))
    if framed:
        edge = Image.new("RGBA", img.size, (0, 0, 0, 0))
        pad = int(s * 0.04)
        ImageDraw.Draw(edge).rounded_rectangle((pad, pad, s - pad, s - pad), radius=S.RADIUS * s, outline=S.rgba(INK),
                                               width=int(S.OUTLINE * s * 0.9))
        img.alpha_composite(edge)
    return S.down(img, size, size)
