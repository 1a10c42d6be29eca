"""The live room: danmaku bubbles and colour icons, decorations, cracks, the burst, the
skill, training and touch effects, and the 14 room backgrounds with their particle atlases.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import style as S
from style import INK, SS

DANMAKU_GLYPH = {1: "\U0001F4AC", 2: "\U0001F340", 3: "\U0001F4A7", 4: "\U0001F52E", 5: "\U0001F525"}


def danmaku_icon(q, size=64):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    pad = s * 0.08
    grad = S.vertical_gradient(s, s, S.lighter(S.QUALITY[q], 0.3), S.QUALITY[q])
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).ellipse((pad, pad, s - pad, s - pad), fill=255)
    img.paste(grad, (0, 0), m)
    S.gloss(img, (pad, pad, s - pad, s - pad), 60)
    S.paste_center(img, S.emoji(DANMAKU_GLYPH[q], int(s * 0.56)), s / 2, s / 2)
    return S.down(S.outline_and_shadow(img, width=0.05, shadow=0.03), size, size)


def danmaku_bg(q, w=128, h=64):
    """The bubble behind a danmaku's text; nine-slice with a 30 px border."""
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS
    c = S.QUALITY[q]
    fill = S.lighter(c, 0.55) if q > 1 else (255, 255, 255)
    d.rounded_rectangle((4 * k, 4 * k, (w - 4) * k, (h - 8) * k), radius=20 * k, fill=S.rgba(fill, 235))
    d.rounded_rectangle((4 * k, 4 * k, (w - 4) * k, (h - 8) * k), radius=20 * k, outline=S.rgba(c if q > 1 else S.GREY),
                        width=4 * k)
    S.gloss(img, (4 * k, 4 * k, (w - 4) * k, (h - 8) * k), 90)
    if q >= 4:
        for x, y in ((14, 12), (w - 16, h - 18)):
            S.sparkle(d, x * k, y * k, 6 * k, S.rgba(S.WHITE))
    return S.down(S.outline_and_shadow(img, width=0.035, shadow=0.04), w, h)


DECORATIONS = ["\u2728", "\U0001F496", "\u2B50", "\U0001F389", "\U0001F451", "\U0001F308", "\U0001F4AF",
               "\U0001F3B5", "\u26A1", "\U0001F340", "\U0001F338", "\U0001F60E", "\U0001F48E"]


def decorate(n, size=64):
    img = S.canvas(size, size)
    s = size * SS
    em = S.emoji(DECORATIONS[(n - 1) % len(DECORATIONS)], int(s * 0.78))
    S.paste_center(img, em, s / 2, s / 2)
    return S.down(S.outline_and_shadow(img, width=0.045, shadow=0.03), size, size)


def crack(n, big, w=160, h=64):
    """A crack overlay for a wounded danmaku (laid over its bubble, scaled to fit)."""
    rng = np.random.default_rng(n * 7 + (100 if big else 0))
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    k = SS
    centres = 1 if not big else 2
    for c in range(centres):
        cx = rng.uniform(0.25, 0.75) * w * k
        cy = rng.uniform(0.3, 0.7) * h * k
        rays = 3 + (3 if big else 0) + int(rng.integers(0, 2))
        for r in range(rays):
            a = r * 2 * math.pi / rays + rng.uniform(-0.4, 0.4)
            length = rng.uniform(0.25, 0.45 if not big else 0.9) * h * k * (1.6 if big else 1.0)
            pts = [(cx, cy)]
            x, y = cx, cy
            steps = 4
            for st in range(steps):
                a2 = a + rng.uniform(-0.5, 0.5)
                x += math.cos(a2) * length / steps
                y += math.sin(a2) * length / steps * 0.7
                pts.append((x, y))
            width = (5 if big else 3.5) * k
            d.line([(px + 1.5 * k, py + 1.5 * k) for px, py in pts], fill=(255, 255, 255, 200), width=int(width))
            d.line(pts, fill=S.rgba(INK, 230), width=int(width * 0.75), joint="curve")
            if big and r % 2 == 0:   # a chipped shard between two rays
                a3 = a + 0.35
                d.polygon([(cx, cy), pts[2], (cx + math.cos(a3) * length * 0.45, cy + math.sin(a3) * length * 0.3)],
                          fill=(255, 255, 255, 110))
        d.ellipse((cx - 4 * k, cy - 4 * k, cx + 4 * k, cy + 4 * k), fill=S.rgba(INK, 230))
    return S.down(img, w, h)


def burst(frame, frames=8, size=128):
    """One frame of the burst when a danmaku is destroyed: a ring and flying stars."""
    t = frame / (frames - 1)
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    c = s / 2
    fade = int(255 * (1 - t) ** 0.7)
    r = s * (0.12 + 0.34 * t)
    d.ellipse((c - r, c - r, c + r, c + r), outline=S.rgba(S.YELLOW, fade), width=max(1, int(s * 0.06 * (1 - t) + SS)))
    if t < 0.35:
        rr = s * 0.22 * (1 - t / 0.35) + s * 0.05
        d.ellipse((c - rr, c - rr, c + rr, c + rr), fill=S.rgba(S.WHITE, 230))
    for i in range(8):
        a = i * math.pi / 4 + 0.3
        dist = s * (0.1 + 0.36 * t)
        x, y = c + dist * math.cos(a), c + dist * math.sin(a)
        sr = s * 0.07 * (1 - t * 0.6)
        colour = [S.PINK, S.CYAN, S.YELLOW, S.MINT][i % 4]
        d.polygon(S.star_points(x, y, sr, sr * 0.45, 5, a), fill=S.rgba(colour, fade))
    return S.down(img, size, size)


def burst_sheet(frames=8, size=128):
    sheet = Image.new("RGBA", (size * frames, size), (0, 0, 0, 0))
    for f in range(frames):
        sheet.alpha_composite(burst(f, frames, size), (f * size, 0))
    return sheet


def _skill_frame(t, size=192):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    c = s / 2
    fade = int(255 * (1 - t))
    for k, colour in enumerate((S.YELLOW, S.PINK)):
        r = s * (0.15 + 0.33 * min(1, t * 1.3 + k * 0.12))
        d.ellipse((c - r, c - r, c + r, c + r), outline=S.rgba(colour, fade), width=int(s * 0.03 * (1 - t) + SS))
    for i in range(12):
        a = i * math.pi / 6 + t * 0.8
        r0, r1 = s * (0.1 + 0.2 * t), s * (0.22 + 0.26 * t)
        d.line((c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a), c + r1 * math.sin(a)),
               fill=S.rgba(S.WHITE, fade), width=int(s * 0.02 + SS))
    d.polygon(S.star_points(c, c, s * 0.2 * (1 - t * 0.7), s * 0.08 * (1 - t * 0.7), 5, -math.pi / 2 + t),
              fill=S.rgba(S.YELLOW, fade))
    return S.down(img, size, size)


def _training_frame(t, size=256):
    """Sparkles rising in a loop (the frame at t = 1 matches t = 0)."""
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    rng = np.random.default_rng(5)
    for i in range(18):
        x0 = rng.uniform(0.1, 0.9) * s
        phase = rng.uniform(0, 1)
        p = (t + phase) % 1.0
        y = s * (0.95 - 0.9 * p)
        x = x0 + math.sin((p + phase) * 2 * math.pi) * s * 0.03
        a = int(255 * math.sin(p * math.pi))
        r = s * rng.uniform(0.02, 0.045)
        colour = [S.YELLOW, S.CYAN, S.PINK, S.WHITE][i % 4]
        S.sparkle(d, x, y, r * 1.8, S.rgba(colour, a))
    return S.down(img, size, size)


def _touch_frame(t, size=96):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    c = s / 2
    fade = int(255 * (1 - t))
    r = s * (0.1 + 0.36 * t)
    d.ellipse((c - r, c - r, c + r, c + r), outline=S.rgba(S.PINK, fade), width=int(s * 0.06 * (1 - t) + SS))
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        dist = s * (0.12 + 0.3 * t)
        S.sparkle(d, c + dist * math.cos(a), c + dist * math.sin(a), s * 0.07 * (1 - t), S.rgba(S.YELLOW, fade))
    return S.down(img, size, size)


EFFECTS = {
    # name -> (frame drawer, frames, size, frames per second, loops)
    "SkillClick": (_skill_frame, 10, 192, 20, False),
    "TrainingEffect": (_training_frame, 16, 256, 16, True),
    "TouchEffect": (_touch_frame, 8, 96, 16, False),
}


def effect_files(name):
    """The files of an effect bundle: the frame strip (main entry) and its description."""
    fn, frames, size, fps, loops = EFFECTS[name]
    sheet = Image.new("RGBA", (size * frames, size), (0, 0, 0, 0))
    for f in range(frames):
        t = f / frames if loops else f / (frames - 1)
        sheet.alpha_composite(fn(t, size), (f * size, 0))
    desc = ("# a horizontal strip of frames, left to right\n"
            "frames\t%d\nwidth\t%d\nheight\t%d\nfps\t%d\nloop\t%d\n" % (frames, size, size, fps, 1 if loops else 0))
    return {name + ".png": sheet, "frames.txt": desc}


def live_bg(name, w=640, h=1136):
    """A live room's backdrop: the attribute's colour, a stage, spotlights and its emoji."""
    num, colour, ch = S.ATTR_BY_NAME[name]
    top = S.mix(colour, (60, 40, 100), 0.38)
    bottom = S.lighter(colour, 0.25)
    img = S.vertical_gradient(w, h, top, bottom)
    d = ImageDraw.Draw(img, "RGBA")
    rng = np.random.default_rng(num)
    # soft bokeh circles
    # blurred layers start see-through in their own colour, not black, or the blur darkens
    # their edges
    glow = Image.new("RGBA", (w, h), S.rgba(S.lighter(colour, 0.6), 0))
    gd = ImageDraw.Draw(glow)
    for _ in range(14):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.7)
        r = rng.uniform(20, 70)
        gd.ellipse((x - r, y - r, x + r, y + r), fill=S.rgba(S.lighter(colour, 0.6), 50))
    glow = glow.filter(ImageFilter.GaussianBlur(10))
    img.alpha_composite(glow)
    # spotlights from the top corners
    beams = Image.new("RGBA", (w, h), (255, 255, 230, 0))
    bd = ImageDraw.Draw(beams)
    for x0, x1 in ((60, 190), (580, 450)):
        bd.polygon([(x0 - 16, 0), (x0 + 16, 0), (x1 + 110, h * 0.84), (x1 - 110, h * 0.84)], fill=(255, 255, 230, 30))
    beams = beams.filter(ImageFilter.GaussianBlur(12))
    img.alpha_composite(beams)
    # a faint pattern of the room's emoji
    em = S.emoji(ch, 72)
    faint = S.tinted(em, S.WHITE, 0.85)
    faint.putalpha(em.getchannel("A").point(lambda v: v * 46 // 255))
    for row in range(9):
        for col in range(5):
            x = int(col * 150 + (75 if row % 2 else 0) - 20)
            y = int(row * 120 + 30)
            img.alpha_composite(faint, (x - 36, y - 36))
    # the stage at the bottom
    stage_y = int(h * 0.84)
    d.rounded_rectangle((-40, stage_y, w + 40, h + 60), radius=60, fill=S.rgba(S.darker(colour, 0.45)))
    d.rounded_rectangle((-40, stage_y, w + 40, stage_y + 18), radius=9, fill=S.rgba(S.lighter(colour, 0.5)))
    for k in range(9):
        x = 30 + k * 72
        d.ellipse((x - 8, stage_y + 40, x + 8, stage_y + 56), fill=S.rgba(S.YELLOW))
    return img


def live_atlas(name, size=96):
    """Particles for the room's background animation: its emoji, a heart, a star, a sparkle."""
    num, colour, ch = S.ATTR_BY_NAME[name]
    sheet = Image.new("RGBA", (size * 4, size), (0, 0, 0, 0))
    for i, glyph in enumerate((ch, "\U0001F496", "\U0001F31F", "\u2728")):
        img = S.canvas(size, size)
        S.paste_center(img, S.emoji(glyph, int(size * SS * 0.7)), size * SS / 2, size * SS / 2)
        sheet.alpha_composite(S.down(S.outline_and_shadow(img, width=0.04, shadow=0.0), size, size), (i * size, 0))
    return sheet
