"""Backdrops and window art of the main screen, the achievements, the shop and the live room's
slots: the pictures the package layouts place around the named controls.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import battle
import style as S
from style import INK, SS


def main_bg(w=640, h=1136):
    """Behind the office: a warm studio wall with a big window on a sunny city."""
    img = S.vertical_gradient(w, h, (255, 236, 214), (255, 210, 190))
    d = ImageDraw.Draw(img)
    # the window
    wx0, wy0, wx1, wy1 = 70, 70, 570, 390
    sky = S.vertical_gradient(wx1 - wx0, wy1 - wy0, (120, 200, 255), (200, 236, 255))
    sd = ImageDraw.Draw(sky)
    rng = np.random.default_rng(7)
    x = 0
    while x < wx1 - wx0:
        bw = int(rng.integers(40, 80))
        bh = int(rng.integers(80, 220))
        c = [(150, 170, 220), (170, 150, 210), (130, 180, 210)][int(rng.integers(0, 3))]
        sd.rounded_rectangle((x, wy1 - wy0 - bh, x + bw - 6, wy1 - wy0 + 20), radius=8, fill=c)
        for yy in range(wy1 - wy0 - bh + 14, wy1 - wy0, 24):
            for xx in range(x + 8, x + bw - 14, 16):
                sd.rectangle((xx, yy, xx + 7, yy + 10), fill=(255, 246, 200))
        x += bw
    sd.ellipse((380, 30, 450, 100), fill=(255, 236, 120))
    for cx, cy in ((90, 60), (300, 40)):
        for dx, r in ((0, 22), (26, 28), (56, 20)):
            sd.ellipse((cx + dx - r, cy - r, cx + dx + r, cy + r), fill=(255, 255, 255))
    img.paste(sky, (wx0, wy0))
    d.rounded_rectangle((wx0 - 12, wy0 - 12, wx1 + 12, wy1 + 12), radius=20, outline=S.rgba((255, 255, 255)), width=14)
    d.rounded_rectangle((wx0 - 12, wy0 - 12, wx1 + 12, wy1 + 12), radius=20, outline=S.rgba(INK), width=3)
    d.line(((wx0 + wx1) // 2, wy0, (wx0 + wx1) // 2, wy1), fill=S.rgba((255, 255, 255)), width=10)
    d.rectangle((wx0 - 30, wy1 + 10, wx1 + 30, wy1 + 30), fill=S.rgba((230, 170, 120)))
    # bunting along the top
    for k in range(11):
        x = 20 + k * 60
        c = [S.PINK, S.YELLOW, S.CYAN, S.MINT][k % 4]
        d.polygon([(x, 20), (x + 50, 20), (x + 25, 56)], fill=S.rgba(c))
    d.line((0, 20, w, 20), fill=S.rgba(INK), width=3)
    # a soft floor glow where the office sits
    glow = Image.new("RGBA", (w, h), (255, 250, 240, 0))
    ImageDraw.Draw(glow).ellipse((-120, 520, w + 120, h + 200), fill=(255, 250, 240, 150))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(30)))
    return img


def shop_bg(w=640, h=1136):
    """The shop: a striped awning over a candy-coloured wall."""
    img = S.vertical_gradient(w, h, (255, 230, 240), (255, 246, 220))
    d = ImageDraw.Draw(img)
    for k in range(0, w, 80):
        d.rectangle((k, 0, k + 40, 150), fill=S.rgba(S.PINK))
        d.rectangle((k + 40, 0, k + 80, 150), fill=S.rgba((255, 255, 255)))
    for k in range(0, w + 40, 40):
        d.ellipse((k - 20, 130, k + 20, 170), fill=S.rgba(S.PINK if (k // 40) % 2 == 0 else (255, 255, 255)))
    d.line((0, 150, w, 150), fill=S.rgba(INK), width=3)
    dots = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    dd = ImageDraw.Draw(dots)
    for row in range(8):
        for col in range(7):
            x = col * 96 + (48 if row % 2 else 0)
            y = 240 + row * 110
            S.sparkle(dd, x, y, 10, (255, 200, 120, 90))
    img.alpha_composite(dots)
    return img


def trophy(q, size=128):
    img = S.canvas(size, size)
    s = size * SS
    d = ImageDraw.Draw(img)
    pad = s * 0.07
    grad = S.vertical_gradient(s, s, S.lighter(S.QUALITY[q], 0.3), S.QUALITY[q])
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).ellipse((pad, pad, s - pad, s - pad), fill=255)
    img.paste(grad, (0, 0), m)
    S.gloss(img, (pad, pad, s - pad, s - pad), 60)
    glyph = ["\U0001F949", "\U0001F948", "\U0001F947", "\U0001F3C6", "\U0001F451"][q - 1]
    S.paste_center(img, S.emoji(glyph, int(s * 0.58)), s / 2, s / 2)
    return S.down(S.outline_and_shadow(img), size, size)


def card_back(w=200, h=280):
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS
    d.rounded_rectangle((8 * k, 8 * k, (w - 8) * k, (h - 12) * k), radius=20 * k, fill=S.rgba(S.LAVENDER))
    d.rounded_rectangle((20 * k, 20 * k, (w - 20) * k, (h - 24) * k), radius=14 * k, outline=S.rgba(S.WHITE), width=4 * k)
    for yy in range(40, h - 40, 40):
        for xx in range(40, w - 30, 40):
            S.sparkle(d, xx * k, yy * k, 6 * k, S.rgba(S.lighter(S.LAVENDER, 0.5)))
    d.polygon(S.star_points(w * k / 2, h * k / 2, 46 * k, 20 * k), fill=S.rgba(S.YELLOW))
    S.gloss(img, (8 * k, 8 * k, (w - 8) * k, (h - 12) * k), 50)
    return S.down(S.outline_and_shadow(img, width=0.025, shadow=0.03), w, h)


def recruit_frame(frame, frames=12, size=256):
    """The recruit animation: a star capsule shakes, pops open and bursts into light."""
    t = frame / (frames - 1)
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    c = s / 2
    if t < 0.5:
        shake = math.sin(t * 40) * s * 0.02 * (t / 0.5)
        cap = Image.new("RGBA", img.size, (0, 0, 0, 0))
        cd = ImageDraw.Draw(cap)
        r = s * 0.26
        # a gift-wrapped star capsule: pink top, cyan bottom, a star on the seam
        cd.pieslice((c - r + shake, c - r, c + r + shake, c + r), 180, 360, fill=S.rgba(S.PINK))
        cd.pieslice((c - r + shake, c - r, c + r + shake, c + r), 0, 180, fill=S.rgba(S.CYAN))
        cd.polygon(S.star_points(c + shake, c, s * 0.1, s * 0.045), fill=S.rgba(S.YELLOW))
        img.alpha_composite(S.outline_and_shadow(cap, width=0.02, shadow=0.0))
    else:
        u = (t - 0.5) / 0.5
        fade = int(255 * (1 - u) ** 0.5)
        rays = Image.new("RGBA", img.size, S.rgba(S.lighter(S.YELLOW, 0.3), 0))
        rd = ImageDraw.Draw(rays)
        for i in range(16):
            a = i * math.pi / 8 + u * 0.5
            L = s * (0.2 + 0.3 * u)
            rd.polygon([(c, c), (c + L * math.cos(a - 0.1), c + L * math.sin(a - 0.1)),
                        (c + L * math.cos(a + 0.1), c + L * math.sin(a + 0.1))], fill=S.rgba(S.lighter(S.YELLOW, 0.3), fade))
        img.alpha_composite(rays.filter(ImageFilter.GaussianBlur(s * 0.01)))
        r = s * 0.15 * (1 - u) + s * 0.02
        d.ellipse((c - r, c - r, c + r, c + r), fill=S.rgba(S.WHITE, fade))
        img.alpha_composite(battle.burst(min(7, int(u * 8)), 8, size).resize(img.size, Image.LANCZOS))
    return S.down(img, size, size)


def recruit_sheet(frames=12, size=256):
    sheet = Image.new("RGBA", (size * frames, size), (0, 0, 0, 0))
    for f in range(frames):
        sheet.alpha_composite(recruit_frame(f, frames, size), (f * size, 0))
    return sheet


def slot(kind, size=128):
    """A live-room streamer slot that is empty (a plus) or locked (a padlock)."""
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    pad = s * 0.06
    fill = S.lighter(S.CYAN, 0.55) if kind == "empty" else S.mix(S.GREY, S.WHITE, 0.3)
    d.rounded_rectangle((pad, pad, s - pad, s - pad), radius=S.RADIUS * s, fill=S.rgba(fill))
    if kind == "empty":
        w = s * 0.09
        d.rounded_rectangle((s / 2 - w, s * 0.28, s / 2 + w, s * 0.72), radius=w, fill=S.rgba(S.WHITE))
        d.rounded_rectangle((s * 0.28, s / 2 - w, s * 0.72, s / 2 + w), radius=w, fill=S.rgba(S.WHITE))
    else:
        S.paste_center(img, S.emoji("\U0001F512", int(s * 0.5)), s / 2, s / 2)
    return S.down(S.outline_and_shadow(img), size, size)


def thin_bar(colour, w=48, h=12):
    """The hit-point bars of a danmaku (nine-slice, border 5)."""
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS
    d.rounded_rectangle((1 * k, 1 * k, (w - 1) * k, (h - 2) * k), radius=(h - 3) * k // 2, fill=S.rgba(colour))
    return S.down(S.outline_and_shadow(img, width=1.5 / h, shadow=1.0 / h), w, h)
