"""The house look: one palette, one corner radius, one outline and one shadow.

Every picture in the game is drawn through these helpers so that a badge, a button, a head
and an office sprite all share the same ink colour, the same rounded corners and the same
soft drop shadow. Shapes are drawn at SS times their final size and scaled down once, which
gives clean edges without an anti-aliasing pass of our own.
"""

import colorsys
import hashlib
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4                       # supersampling factor of every shape

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TEXT_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# The palette. INK outlines everything; the brand colours are a candy pink, a sunny yellow
# and a sky cyan on a warm cream.
INK = (59, 42, 74)
CREAM = (255, 246, 232)
WHITE = (255, 255, 255)
PINK = (255, 92, 138)
YELLOW = (255, 201, 60)
CYAN = (60, 200, 232)
MINT = (88, 214, 160)
LAVENDER = (170, 140, 255)
CORAL = (255, 128, 96)
GREY = (176, 180, 196)

# Quality 1..5: white, green, blue, purple, orange (danmaku, items and streamer ranks).
QUALITY = {1: (214, 222, 234), 2: (92, 214, 92), 3: (77, 166, 255), 4: (178, 102, 255), 5: (255, 153, 51)}

# The 14 content attributes, in game order, each with its colour and emoji.
ATTRIBUTES = [
    ("eatOnline", (255, 138, 76), "\U0001F35C"),     # noodles
    ("funny", (255, 206, 58), "\U0001F923"),         # rolling laugh
    ("music", (236, 84, 160), "\U0001F3B5"),         # note
    ("dance", (255, 96, 120), "\U0001F483"),         # dancer
    ("game", (92, 120, 255), "\U0001F3AE"),          # gamepad
    ("virtualIdol", (150, 110, 255), "\U0001F916"),  # robot face
    ("movie", (80, 84, 120), "\U0001F3AC"),          # clapper
    ("quadratic", (255, 120, 200), "\U0001F338"),    # blossom (anime)
    ("educate", (60, 170, 220), "\U0001F393"),       # graduation cap
    ("live", (110, 200, 110), "\U0001F3E0"),         # house
    ("outdoor", (70, 176, 96), "\U0001F3D5"),        # camping
    ("pet", (230, 160, 80), "\U0001F43E"),           # paw prints
    ("shopping", (240, 80, 80), "\U0001F6CD"),       # shopping bags
    ("earthy", (190, 130, 60), "\U0001F33E"),        # rice ear
]
ATTR_BY_NAME = {name: (i + 1, colour, emoji) for i, (name, colour, emoji) in enumerate(ATTRIBUTES)}

RADIUS = 0.17                # corner radius as a share of a shape's shorter side
OUTLINE = 0.028              # outline width as a share of the picture's shorter side (3.5 px at 128)
SHADOW = 0.035               # shadow drop as a share of the picture's shorter side


def seed_of(text):
    """A stable number for a name (Python's own hash is salted per run)."""
    return int.from_bytes(hashlib.sha256(text.encode("utf-8")).digest()[:8], "big")


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.3):
    return mix(c, (20, 10, 30), t)


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255))


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def canvas(w, h):
    """A transparent supersampled canvas for a picture of w x h."""
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def down(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def rounded(draw, box, fill, radius=None, outline=None, width=0):
    x0, y0, x1, y1 = box
    r = radius if radius is not None else RADIUS * min(x1 - x0, y1 - y0)
    draw.rounded_rectangle(box, radius=r, fill=fill, outline=outline, width=int(width))


def outline_and_shadow(img, width=None, shadow=None, ink=INK):
    """Adds the house ink outline around the opaque shape and the drop shadow under it.

    Works on a supersampled RGBA picture; width and shadow default to the house shares of
    the picture's shorter side.
    """
    side = min(img.size)
    width = int(round((OUTLINE if width is None else width) * side))
    drop = int(round((SHADOW if shadow is None else shadow) * side))
    alpha = img.getchannel("A")
    hard = alpha.point(lambda v: 255 if v > 40 else 0)
    grown = dilate(hard, width) if width > 0 else hard
    grown = grown.filter(ImageFilter.GaussianBlur(max(1, width // 4)))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    if drop > 0:
        shade = Image.new("RGBA", img.size, rgba(ink, 0))
        shade.putalpha(grown.point(lambda v: v * 90 // 255))
        out.alpha_composite(shade, (0, drop))
    ring = Image.new("RGBA", img.size, rgba(ink))
    ring.putalpha(grown)
    out.alpha_composite(ring)
    out.alpha_composite(img)
    return out


def dilate(mask, r):
    """Grows a hard mask by about r pixels: a blur then a low threshold (a max filter of
    that size is far too slow on supersampled pictures)."""
    return mask.filter(ImageFilter.GaussianBlur(r / 2.0)).point(lambda v: 255 if v > 6 else 0)


def _odd(n):
    n = int(n)
    return n if n % 2 == 1 else n + 1


class Over:
    """Draws with see-through colours blended over a picture (ImageDraw alone would replace
    the pixels, punching holes into an RGBA picture):

        with Over(img) as d: d.ellipse(..., fill=(255, 255, 255, 90))
    """

    def __init__(self, img):
        self.img = img

    def __enter__(self):
        self.layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        return ImageDraw.Draw(self.layer)

    def __exit__(self, *exc):
        self.img.alpha_composite(self.layer)
        return False


def gloss(img, box, strength=70):
    """The soft top highlight every badge and button carries."""
    x0, y0, x1, y1 = box
    hl = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(hl)
    h = (y1 - y0)
    inset = (x1 - x0) * 0.08
    d.rounded_rectangle((x0 + inset, y0 + h * 0.06, x1 - inset, y0 + h * 0.45),
                        radius=RADIUS * min(x1 - x0, h) * 0.8, fill=(255, 255, 255, strength))
    mask = img.getchannel("A")
    hl.putalpha(ImageChops.multiply(hl.getchannel("A"), mask))
    img.alpha_composite(hl)


_fonts = {}


def font(path, size):
    key = (path, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(path, size)
    return _fonts[key]


_emoji_cache = {}


def emoji(ch, size):
    """An emoji from the colour font, trimmed and scaled to fit a size x size box."""
    key = (ch, size)
    if key in _emoji_cache:
        return _emoji_cache[key]
    f = font(EMOJI_FONT, 109)
    im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((10, 10), ch, font=f, embedded_color=True)
    bbox = im.getchannel("A").getbbox()
    if bbox is None:
        raise ValueError("emoji %r is not in the colour font" % ch)
    im = im.crop(bbox)
    scale = size / max(im.size)
    im = im.resize((max(1, round(im.width * scale)), max(1, round(im.height * scale))), Image.LANCZOS)
    _emoji_cache[key] = im
    return im


def paste_center(dst, src, cx, cy):
    dst.alpha_composite(src, (int(round(cx - src.width / 2)), int(round(cy - src.height / 2))))


def tinted(img, colour, amount):
    """Pulls a picture's colours towards one colour, keeping its alpha."""
    solid = Image.new("RGBA", img.size, rgba(colour))
    out = Image.blend(img, solid, amount)
    out.putalpha(img.getchannel("A"))
    return out


def greyed(img, amount=0.85):
    grey = img.convert("LA").convert("RGBA")
    out = Image.blend(img, grey, amount)
    out.putalpha(img.getchannel("A"))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(draw, cx, cy, r, fill):
    draw.polygon(star_points(cx, cy, r, r * 0.28, 4, 0), fill=fill)


def text_outlined(draw, xy, text, fnt, fill, stroke, anchor="mm", width=None):
    w = width if width is not None else max(2, fnt.size // 8)
    draw.text(xy, text, font=fnt, fill=fill, anchor=anchor, stroke_width=w, stroke_fill=stroke)


def vertical_gradient(w, h, top, bottom):
    grad = Image.linear_gradient("L").resize((w, h))
    a = Image.new("RGBA", (w, h), rgba(top))
    b = Image.new("RGBA", (w, h), rgba(bottom))
    return Image.composite(b, a, grad)
