"""The isometric office: floor and wall tiles, the expansion marker, and furniture and
streamers as sprites in their placed (_G) and dragged (_E) looks.

Geometry (see README.md): one floor cell is a 128 x 64 diamond, a content sprite 128 x 192
with its cell's centre at (64, 160), and each wall piece names its size, its base line and its
pivot in WALLS, on the standard 2:1 isometric grid.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import icons
import people
import style as S
from style import INK, SS

TW, TH = 128, 64


def _rng(seed):
    return np.random.default_rng(seed % (1 << 32))


FLOOR_KINDS = ["concrete", "oak", "check", "marble", "tatami", "lawn", "starry", "pixel", "disco", "beach", "cloud", "gold"]
WALL_KINDS = ["white", "brick", "stripe", "wood", "chalk", "graffiti", "books", "neon", "sakura", "aquarium", "galaxy", "gold"]


def kind_of(ident, kinds, item_id):
    low = (ident or "").lower()
    for k in kinds:
        if k in low:
            return k
    return kinds[S.seed_of("%s/%d" % (ident, item_id)) % len(kinds)]


def texture(kind, n, seed):
    """An n x n square texture (RGB array) that tiles with itself."""
    r = _rng(seed)
    img = Image.new("RGB", (n, n))
    d = ImageDraw.Draw(img)
    u = n / 8
    if kind in ("concrete", "white"):
        base = (196, 198, 204) if kind == "concrete" else (250, 246, 240)
        arr = np.full((n, n, 3), base, dtype=np.int16) + (r.normal(0, 6, (n, n, 1))).astype(np.int16)
        return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8))
    if kind in ("oak", "wood"):
        d.rectangle((0, 0, n, n), fill=(214, 160, 104))
        for k in range(4):
            c = [(214, 160, 104), (200, 146, 92), (226, 174, 116), (206, 152, 98)][k]
            d.rectangle((0, k * n / 4, n, (k + 1) * n / 4 - 2), fill=c)
            d.line((0, (k + 1) * n / 4 - 1, n, (k + 1) * n / 4 - 1), fill=(150, 100, 60), width=2)
            off = r.integers(0, n)
            d.line((off, k * n / 4, off, (k + 1) * n / 4), fill=(150, 100, 60), width=2)
            for g in range(3):
                y = k * n / 4 + (g + 1) * n / 16
                d.line((0, y, n, y + r.integers(-2, 3)), fill=S.darker(c, 0.08), width=1)
        return img
    if kind == "check":
        for i in range(4):
            for j in range(4):
                d.rectangle((i * n / 4, j * n / 4, (i + 1) * n / 4, (j + 1) * n / 4),
                            fill=(236, 86, 96) if (i + j) % 2 else (255, 244, 240))
        return img
    if kind == "marble":
        arr = np.full((n, n, 3), 244, dtype=np.float32)
        yy, xx = np.mgrid[0:n, 0:n] / n * 2 * math.pi
        v = np.sin(xx * 2 + np.sin(yy * 3) * 1.5 + np.sin(xx + yy) * 0.8)
        arr -= (np.abs(v) < 0.08)[..., None] * 60
        return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8))
    if kind == "tatami":
        d.rectangle((0, 0, n, n), fill=(196, 206, 120))
        for k in range(0, n, 4):
            d.line((0, k, n, k), fill=(180, 192, 104), width=1)
        d.rectangle((0, 0, n, u * 0.6), fill=(70, 110, 70))
        d.rectangle((0, n / 2, n, n / 2 + u * 0.6), fill=(70, 110, 70))
        return img
    if kind == "lawn":
        arr = np.zeros((n, n, 3), dtype=np.int16) + np.array([110, 196, 90], dtype=np.int16)
        arr += r.normal(0, 10, (n, n, 1)).astype(np.int16)
        img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8))
        d = ImageDraw.Draw(img)
        for _ in range(40):
            x, y = r.integers(0, n, 2)
            d.line((x, y, x + r.integers(-2, 3), y - u * 0.5), fill=(80, 160, 70), width=2)
        return img
    if kind in ("starry", "galaxy"):
        top, bottom = ((40, 40, 100), (80, 50, 140)) if kind == "starry" else ((30, 20, 70), (120, 50, 150))
        img = S.vertical_gradient(n, n, top, bottom).convert("RGB")
        d = ImageDraw.Draw(img)
        for _ in range(18):
            x, y = r.integers(0, n, 2)
            rr = r.uniform(1, 3)
            d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=(255, 250, 200))
        return img
    if kind == "pixel":
        cols = [(255, 120, 150), (120, 200, 255), (255, 220, 100), (140, 230, 150), (190, 150, 255)]
        for i in range(8):
            for j in range(8):
                d.rectangle((i * u, j * u, (i + 1) * u, (j + 1) * u), fill=cols[int(r.integers(0, len(cols)))])
        return img
    if kind == "disco":
        cols = [(255, 90, 150), (90, 200, 255), (255, 220, 80), (170, 120, 255)]
        for i in range(4):
            for j in range(4):
                c = cols[(i * 3 + j) % 4]
                d.rectangle((i * n / 4, j * n / 4, (i + 1) * n / 4 - 2, (j + 1) * n / 4 - 2), fill=c)
                d.rectangle((i * n / 4 + 4, j * n / 4 + 4, i * n / 4 + 12, j * n / 4 + 8), fill=S.lighter(c, 0.6))
        return img
    if kind == "beach":
        d.rectangle((0, 0, n, n), fill=(246, 222, 160))
        for k in range(6):
            y = k * n / 6
            d.arc((-n / 4, y - u, n / 2, y + u), 20, 160, fill=(226, 196, 130), width=2)
            d.arc((n / 2, y - u, n * 1.25, y + u), 20, 160, fill=(226, 196, 130), width=2)
        return img
    if kind == "cloud":
        d.rectangle((0, 0, n, n), fill=(176, 220, 255))
        for _ in range(6):
            x, y = r.integers(0, n, 2)
            for dx, dy, rr in ((0, 0, u), (u * 0.8, u * 0.2, u * 0.8), (-u * 0.8, u * 0.2, u * 0.7)):
                for ox in (-n, 0, n):
                    for oy in (-n, 0, n):
                        d.ellipse((x + dx - rr + ox, y + dy - rr + oy, x + dx + rr + ox, y + dy + rr + oy), fill=(255, 255, 255))
        return img
    if kind == "gold":
        for i in range(2):
            for j in range(2):
                d.rectangle((i * n / 2, j * n / 2, (i + 1) * n / 2 - 3, (j + 1) * n / 2 - 3), fill=(240, 190, 60))
                d.polygon([(i * n / 2 + 6, j * n / 2 + 6), (i * n / 2 + n / 4, j * n / 2 + 6), (i * n / 2 + 6, j * n / 2 + n / 4)],
                          fill=(255, 236, 150))
        d.rectangle((0, 0, n, n), outline=(190, 140, 40), width=3)
        return img
    if kind == "brick":
        d.rectangle((0, 0, n, n), fill=(230, 220, 210))
        bh = n / 8
        for row in range(8):
            off = 0 if row % 2 == 0 else n / 4
            for col in range(-1, 3):
                x = col * n / 2 + off
                c = [(200, 90, 70), (186, 80, 64), (210, 104, 80)][(row + col) % 3]
                d.rectangle((x + 2, row * bh + 2, x + n / 2 - 2, (row + 1) * bh - 2), fill=c)
        return img
    if kind == "stripe":
        for k in range(8):
            d.rectangle((k * u, 0, (k + 1) * u, n), fill=(255, 214, 226) if k % 2 else (255, 244, 236))
        return img
    if kind == "chalk":
        d.rectangle((0, 0, n, n), fill=(56, 90, 76))
        for _ in range(5):
            x, y = r.integers(0, n, 2)
            d.arc((x - u, y - u, x + u, y + u), int(r.integers(0, 180)), int(r.integers(200, 360)), fill=(230, 240, 230), width=2)
        return img
    if kind == "graffiti":
        d.rectangle((0, 0, n, n), fill=(200, 200, 210))
        for k in range(6):
            c = [(255, 80, 140), (80, 200, 255), (255, 220, 60), (120, 230, 120), (180, 110, 255), (255, 140, 60)][k]
            x, y = r.integers(0, n, 2)
            d.line([(x, y), (x + u * 2, y - u), (x + u * 3, y + u)], fill=c, width=int(u * 0.6), joint="curve")
        return img
    if kind == "books":
        d.rectangle((0, 0, n, n), fill=(140, 96, 60))
        for row in range(4):
            y0 = row * n / 4
            d.rectangle((0, y0 + n / 4 - 4, n, y0 + n / 4), fill=(110, 70, 40))
            x = 0
            while x < n:
                w = int(r.integers(5, 11))
                c = [(230, 80, 80), (80, 150, 230), (240, 200, 80), (100, 190, 120), (180, 120, 220)][int(r.integers(0, 5))]
                d.rectangle((x, y0 + int(r.integers(3, 8)), min(n, x + w - 1), y0 + n / 4 - 4), fill=c)
                x += w
        return img
    if kind == "neon":
        d.rectangle((0, 0, n, n), fill=(40, 30, 70))
        d.line((0, n * 0.3, n, n * 0.3), fill=(255, 80, 200), width=4)
        d.line((0, n * 0.7, n, n * 0.7), fill=(80, 220, 255), width=4)
        d.ellipse((n * 0.35, n * 0.38, n * 0.65, n * 0.62), outline=(255, 230, 90), width=3)
        return img
    if kind == "sakura":
        d.rectangle((0, 0, n, n), fill=(255, 232, 240))
        for _ in range(10):
            x, y = r.integers(0, n, 2)
            for k in range(5):
                a = k * 2 * math.pi / 5
                px, py = x + u * 0.35 * math.cos(a), y + u * 0.35 * math.sin(a)
                d.ellipse((px - u * 0.25, py - u * 0.25, px + u * 0.25, py + u * 0.25), fill=(255, 170, 200))
        return img
    if kind == "aquarium":
        img = S.vertical_gradient(n, n, (120, 210, 255), (40, 120, 220)).convert("RGB")
        d = ImageDraw.Draw(img)
        for _ in range(4):
            x, y = r.integers(0, n - 20, 2)
            c = [(255, 150, 60), (255, 220, 80), (255, 110, 160)][int(r.integers(0, 3))]
            d.ellipse((x, y, x + u * 1.4, y + u * 0.8), fill=c)
            d.polygon([(x, y + u * 0.4), (x - u * 0.6, y), (x - u * 0.6, y + u * 0.8)], fill=c)
        for _ in range(6):
            x, y = r.integers(0, n, 2)
            d.ellipse((x, y, x + 5, y + 5), outline=(230, 250, 255), width=1)
        return img
    return texture("concrete", n, seed)


def _diamond_mask(w, h):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon([(w / 2, 0), (w, h / 2), (w / 2, h), (0, h / 2)], fill=255)
    return m


def _to_diamond(tex, w, h):
    """Lays a square texture onto the iso diamond (rotate 45 degrees, squash by half)."""
    big = tex.resize((w, w), Image.BICUBIC).convert("RGBA")
    rot = big.rotate(45, resample=Image.BICUBIC, expand=True)
    rot = rot.resize((w, h), Image.BICUBIC)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.paste(rot, (0, 0), _diamond_mask(w, h))
    return out


def floor_tile(item):
    kind = kind_of(item.get("ident"), FLOOR_KINDS, item["id"])
    tex = texture(kind, 128, S.seed_of("floor/%d" % item["id"]))
    w, h = TW * SS, TH * SS
    img = _to_diamond(tex, w, h)
    d = ImageDraw.Draw(img)
    # a faint grout line so the cells read as a grid
    d.polygon([(w / 2, 0), (w, h / 2), (w / 2, h), (0, h / 2)], outline=S.rgba(S.mix(tex.getpixel((4, 4)), INK, 0.18)),
              width=SS * 2)
    return S.down(img, TW, TH)


def floor_icon(item, size=icons.ICON):
    kind = kind_of(item.get("ident"), FLOOR_KINDS, item["id"])
    q = max(1, min(5, item.get("quality", 1)))
    img, box = icons._badge_base("square", S.QUALITY[q] if q > 1 else (236, 226, 210), size)
    s = size * SS
    tex = texture(kind, 128, S.seed_of("floor/%d" % item["id"]))
    dia = _to_diamond(tex, int(s * 0.8), int(s * 0.4))
    slab = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sd = ImageDraw.Draw(slab)
    cx, cy = s / 2, s * 0.5
    # the slab's thickness, then its top
    sd.polygon([(cx - s * 0.4, cy), (cx, cy + s * 0.2), (cx + s * 0.4, cy), (cx + s * 0.4, cy + s * 0.08),
                (cx, cy + s * 0.28), (cx - s * 0.4, cy + s * 0.08)], fill=S.rgba(S.darker(tex.getpixel((4, 4)), 0.3)))
    slab.alpha_composite(dia, (int(cx - dia.width / 2), int(cy - dia.height / 2)))
    img.alpha_composite(S.outline_and_shadow(slab, width=0.02, shadow=0.0))
    return S.down(S.outline_and_shadow(img), size, size)


WALL_H = 160   # wall height in px above its base line

# Wall pieces on the standard 2:1 isometric grid (a cell's centre at ((x - y) * 64, -(x + y) * 32)
# on screen): name -> (width, height, base line start and end, wall height, pivot = the centre
# of the cell the tile is set at). See README.md.
WALLS = {
    # the far wall at (0, 7): along the -y edges of the five cells x = -2..2, rising to the right
    "topWall": (320, 336, (0, 328), (320, 168), WALL_H, (128, 232)),
    # the back side wall at (3, y): along the -x edges of cells y and y - 1, rising to the left
    "rightWall": (128, 288, (0, 192), (128, 256), WALL_H, (64, 192)),
    # the front side wall at (-3, y): along the +x edges of cells y and y - 1; kept low so it
    # does not hide the floor behind it
    "leftWall": (128, 288, (0, 192), (128, 256), 44, (0, 224)),
}


def _face(tex_img, quad, size):
    """Maps a texture onto a parallelogram given by its top-left, top-right and bottom-left
    corners (the fourth follows)."""
    (x0, y0), (x1, y1), (x2, y2) = quad
    w, h = tex_img.size
    # affine from output to texture coordinates
    a = np.array([[x1 - x0, x2 - x0], [y1 - y0, y2 - y0]], dtype=float)
    inv = np.linalg.inv(a)
    coeffs = (inv[0, 0] * w, inv[0, 1] * w, -(inv[0, 0] * x0 + inv[0, 1] * y0) * w,
              inv[1, 0] * h, inv[1, 1] * h, -(inv[1, 0] * x0 + inv[1, 1] * y0) * h)
    face = tex_img.convert("RGBA").transform(size, Image.AFFINE, coeffs, resample=Image.BICUBIC)
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).polygon([(x0, y0), (x1, y1), (x1 + x2 - x0, y1 + y2 - y0), (x2, y2)], fill=255)
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    out.paste(face, (0, 0), mask)
    return out


def _wall_texture(tex, cells, height):
    """The texture tiled over a wall face: one 64 px-wide texture square per cell run."""
    unit = 64 * SS
    big = tex.resize((unit, unit), Image.BICUBIC)
    rows = max(1, math.ceil(height * SS / unit))
    out = Image.new("RGB", (unit * cells, unit * rows))
    for i in range(cells):
        for j in range(rows):
            out.paste(big, (i * unit, j * unit))
    return out.crop((0, 0, unit * cells, int(height * SS)))


def wall_tile(item, side):
    kind = kind_of(item.get("ident"), WALL_KINDS, item["id"])
    seed = S.seed_of("wall/%d" % item["id"])
    W, H, (x0, y0), (x1, y1), hh, pivot = WALLS[side]
    k = SS
    w, h = W * k, H * k
    tex = texture(kind, 128, seed)
    cells = int(round((x1 - x0) / 64))
    face_tex = _wall_texture(tex, cells, hh)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    b0, b1 = (x0 * k, y0 * k), (x1 * k, y1 * k)
    top0, top1 = (b0[0], b0[1] - hh * k), (b1[0], b1[1] - hh * k)
    face = _face(face_tex, (top0, top1, b0), (w, h))
    img.alpha_composite(face)
    # light from the upper left: the front wall's outer face is in shade
    dim = {"topWall": 0, "rightWall": 30, "leftWall": 80}[side]
    if dim:
        shade = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        shade.paste((20, 10, 40, dim), (0, 0), face.getchannel("A"))
        img.alpha_composite(shade)
    d = ImageDraw.Draw(img)
    base = tex.getpixel((4, 4))
    skirt = min(10, hh // 4) * k
    d.polygon([b0, b1, (b1[0], b1[1] - skirt), (b0[0], b0[1] - skirt)], fill=S.rgba(S.darker(base, 0.4)))
    cap = 5 * k
    d.polygon([top0, top1, (top1[0], top1[1] + cap), (top0[0], top0[1] + cap)], fill=S.rgba(S.lighter(base, 0.5)))
    img = S.outline_and_shadow(img, width=1.6 / min(W, H), shadow=0.0)
    return S.down(img, W, H)


def wall_icon(item, size=icons.ICON):
    kind = kind_of(item.get("ident"), WALL_KINDS, item["id"])
    q = max(1, min(5, item.get("quality", 1)))
    img, box = icons._badge_base("square", S.QUALITY[q] if q > 1 else (236, 226, 210), size)
    s = size * SS
    tex = texture(kind, 128, S.seed_of("wall/%d" % item["id"]))
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    lf = _face(tex, ((s * 0.14, s * 0.3), (s * 0.5, s * 0.14), (s * 0.14, s * 0.74)), img.size)
    rf = _face(tex.transpose(Image.FLIP_LEFT_RIGHT), ((s * 0.5, s * 0.14), (s * 0.86, s * 0.3), (s * 0.5, s * 0.58)), img.size)
    shade = Image.new("RGBA", img.size, (0, 0, 0, 0))
    shade.paste((20, 10, 40, 60), (0, 0), rf.getchannel("A"))
    layer.alpha_composite(lf)
    layer.alpha_composite(rf)
    layer.alpha_composite(shade)
    ImageDraw.Draw(layer).line((s * 0.5, s * 0.14, s * 0.5, s * 0.58), fill=S.rgba(INK, 120), width=int(s * 0.01))
    img.alpha_composite(S.outline_and_shadow(layer, width=0.02, shadow=0.0))
    return S.down(S.outline_and_shadow(img), size, size)


def expand_tile():
    """The expansion strip below the floor: a dashed diamond with a plus sign."""
    w, h = TW * SS, TH * SS
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(w / 2, 0), (w, h / 2), (w / 2, h), (0, h / 2)], fill=S.rgba(S.lighter(S.CYAN, 0.55), 140))
    pts = [(w / 2, 0), (w, h / 2), (w / 2, h), (0, h / 2), (w / 2, 0)]
    inset = 0.12
    pts = [(w / 2 + (x - w / 2) * (1 - inset), h / 2 + (y - h / 2) * (1 - inset)) for x, y in pts]
    for a, b in zip(pts, pts[1:]):
        for t in range(0, 10, 2):
            p0 = (a[0] + (b[0] - a[0]) * t / 10, a[1] + (b[1] - a[1]) * t / 10)
            p1 = (a[0] + (b[0] - a[0]) * (t + 1) / 10, a[1] + (b[1] - a[1]) * (t + 1) / 10)
            d.line((p0, p1), fill=S.rgba(S.WHITE), width=3 * SS)
    cx, cy = w / 2, h / 2
    d.line((cx - 12 * SS, cy, cx + 12 * SS, cy), fill=S.rgba(S.WHITE), width=5 * SS)
    d.line((cx, cy - 8 * SS, cx, cy + 8 * SS), fill=S.rgba(S.WHITE), width=5 * SS)
    return S.down(img, TW, TH)


SPRITE_W, SPRITE_H = 128, 192
CELL_CY = 160      # the cell centre's row inside a content sprite


def _plinth(img, colour, s_k):
    """The small rug a content stands on, filling most of its cell."""
    d = ImageDraw.Draw(img)
    cx, cy = SPRITE_W * s_k / 2, CELL_CY * s_k
    rw, rh = 52 * s_k, 26 * s_k
    d.polygon([(cx, cy - rh - 4 * s_k), (cx + rw + 8 * s_k, cy), (cx, cy + rh + 4 * s_k), (cx - rw - 8 * s_k, cy)],
              fill=S.rgba(S.darker(colour, 0.25)))
    d.polygon([(cx, cy - rh - 4 * s_k), (cx + rw + 8 * s_k, cy - 3 * s_k), (cx, cy + rh), (cx - rw - 8 * s_k, cy - 3 * s_k)],
              fill=S.rgba(colour))


def _dragged(img):
    """The dragging look: lifted, see-through, with a glow and a shadow left on the cell."""
    k = SS
    w, h = img.size
    lifted = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse((w / 2 - 44 * k, CELL_CY * k - 16 * k, w / 2 + 44 * k, CELL_CY * k + 16 * k),
                                   fill=S.rgba(INK, 90))
    lifted.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(4 * k)))
    glow = Image.new("RGBA", (w, h), S.rgba(S.CYAN, 0))
    a = S.dilate(img.getchannel("A"), 3 * k).filter(ImageFilter.GaussianBlur(4 * k))
    glow.putalpha(a.point(lambda v: min(255, v * 2)))
    up = 16 * k
    moved = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    moved.alpha_composite(glow, (0, -up))
    body = img.copy()
    body.putalpha(body.getchannel("A").point(lambda v: v * 215 // 255))
    moved.alpha_composite(body, (0, -up))
    lifted.alpha_composite(moved)
    return lifted


def item_tile(item, dragged):
    q = max(1, min(5, item.get("quality", 1)))
    k = SS
    img = Image.new("RGBA", (SPRITE_W * k, SPRITE_H * k), (0, 0, 0, 0))
    _plinth(img, S.QUALITY[q] if q > 1 else (236, 220, 196), k)
    ident = item.get("ident", "")
    size = int((74 + 10 * q) * k)
    em = S.emoji(icons.item_emoji(ident, item["id"]), size)
    stand = Image.new("RGBA", img.size, (0, 0, 0, 0))
    stand.alpha_composite(em, (int(SPRITE_W * k / 2 - em.width / 2), int(CELL_CY * k - em.height + 6 * k)))
    mark = icons.ITEM_MARK.get(ident)
    if mark:
        m = S.emoji(mark, int(size * 0.4))
        stand.alpha_composite(m, (int(SPRITE_W * k / 2 + size * 0.2), int(CELL_CY * k - m.height)))
    img.alpha_composite(S.outline_and_shadow(stand, width=0.02, shadow=0.0))
    if dragged:
        img = _dragged(img)
    return S.down(img, SPRITE_W, SPRITE_H)


def hero_tile(hero, dragged):
    """A streamer at work: a chibi figure behind a little desk with its screen."""
    lk = people.look_of(hero)
    k = SS
    W, H = SPRITE_W * k, SPRITE_H * k
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    _plinth(img, S.lighter(lk["accent"], 0.35), k)
    fig = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    fd = ImageDraw.Draw(fig)
    cx = W / 2
    # body
    fd.rounded_rectangle((cx - 26 * k, 96 * k, cx + 26 * k, 146 * k), radius=18 * k, fill=S.rgba(lk["clothes"]))
    fd.ellipse((cx - 36 * k, 108 * k, cx - 18 * k, 126 * k), fill=S.rgba(lk["skin"] if not lk["animal"] else S.WHITE))
    fd.ellipse((cx + 18 * k, 108 * k, cx + 36 * k, 126 * k), fill=S.rgba(lk["skin"] if not lk["animal"] else S.WHITE))
    img.alpha_composite(S.outline_and_shadow(fig, width=0.012, shadow=0.0))
    headl = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    people.draw_head(headl, cx, 70 * k, 34 * k, lk)
    img.alpha_composite(headl)
    # the desk in front: an iso box with the attribute's screen
    desk = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    dd = ImageDraw.Draw(desk)
    top = S.lighter((214, 160, 104), 0.1)
    dx, dy = cx, 142 * k
    dd.polygon([(dx - 44 * k, dy), (dx, dy - 18 * k), (dx + 44 * k, dy), (dx, dy + 18 * k)], fill=S.rgba(top))
    dd.polygon([(dx - 44 * k, dy), (dx, dy + 18 * k), (dx, dy + 34 * k), (dx - 44 * k, dy + 16 * k)], fill=S.rgba((190, 136, 86)))
    dd.polygon([(dx + 44 * k, dy), (dx, dy + 18 * k), (dx, dy + 34 * k), (dx + 44 * k, dy + 16 * k)], fill=S.rgba((160, 110, 70)))
    img.alpha_composite(S.outline_and_shadow(desk, width=0.012, shadow=0.0))
    _, colour, ch = S.ATTRIBUTES[lk["primary"] - 1]
    badge = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    bd = ImageDraw.Draw(badge)
    bd.rounded_rectangle((cx + 14 * k, 112 * k, cx + 52 * k, 140 * k), radius=7 * k, fill=S.rgba((60, 52, 90)))
    bd.rounded_rectangle((cx + 17 * k, 115 * k, cx + 49 * k, 137 * k), radius=5 * k, fill=S.rgba(S.lighter(colour, 0.3)))
    bd.rectangle((cx + 30 * k, 140 * k, cx + 36 * k, 146 * k), fill=S.rgba((60, 52, 90)))
    S.paste_center(badge, S.emoji(ch, 18 * k), cx + 33 * k, 126 * k)
    bd.ellipse((cx + 44 * k, 110 * k, cx + 52 * k, 118 * k), fill=(255, 60, 60, 255))
    img.alpha_composite(S.outline_and_shadow(badge, width=0.012, shadow=0.0))
    if dragged:
        img = _dragged(img)
    return S.down(img, SPRITE_W, SPRITE_H)
