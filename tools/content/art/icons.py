"""Icons: currencies, attributes, furniture, floors, walls, pieces, talents and gift boxes.

Each icon is a colour emoji on a generated badge. The badge's shape tells the kind (coin for
a currency, circle for an attribute, rounded square for an item, hexagon for a talent) and its
colour the quality, so two icons side by side never look alike even at 48 px.
"""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import style as S
from style import INK, SS

ICON = 128

# Furniture by the identName the design gives it; unknown names fall back on keywords and then
# on a stable pick, so a new row always gets a fitting picture.
ITEM_EMOJI = {
    "folding_chair": "\U0001FA91", "beanbag": "\U0001F6CB", "succulent": "\U0001FAB4", "ring_light": "\U0001F4A1",
    "phone_stand": "\U0001F4F1", "noodle_box": "\U0001F35C", "snack_basket": "\U0001F9FA", "chalkboard": "\U0001F4DD",
    "sticky_wall": "\U0001F5D2", "cat_scratcher": "\U0001F408", "dog_bed": "\U0001F415", "starter_mic": "\U0001F3A4",
    "bt_speaker": "\U0001F50A", "yoga_mat": "\U0001F9D8", "mirror": "\U0001FA9E", "old_keyboard": "\u2328\ufe0f",
    "gamepad": "\U0001F3AE", "cardboard_bot": "\U0001F916", "popcorn": "\U0001F37F", "poster_wall": "\U0001F5BC",
    "manga_shelf": "\U0001F4DA", "gacha": "\U0001F3B0", "joke_calendar": "\U0001F4C5", "whoopee": "\U0001F4A8",
    "parcel_stack": "\U0001F4E6", "tag_gun": "\U0001F3F7", "red_flower": "\U0001F33A", "enamel_mug": "\u2615",
    "backpack": "\U0001F392", "water_cooler": "\U0001F6B0",
    "gaming_chair": "\U0001F4BA", "dual_monitor": "\U0001F5A5", "green_screen": "\U0001F7E9", "e_piano": "\U0001F3B9",
    "barre": "\U0001FA70", "mini_fridge": "\U0001F9CA", "e_hotpot": "\U0001F372", "projector": "\U0001F4FD",
    "figure_cabinet": "\U0001F9F8", "cat_tree": "\U0001F431", "aquarium": "\U0001F420", "desk_lamp": "\U0001F4D6",
    "whiteboard": "\U0001F4CA", "coffee_machine": "\u2615", "tent": "\u26FA", "road_bike": "\U0001F6B2",
    "storage": "\U0001F5C4", "diffuser": "\U0001F34B", "crosstalk_table": "\U0001F3AD", "fun_mirror": "\U0001F92A",
    "sample_rack": "\U0001F45C", "sales_counter": "\U0001F4E2", "old_radio": "\U0001F4FB", "lantern": "\U0001F3EE",
    "sound_card": "\U0001F39B", "mocap_helmet": "\U0001F97D",
    "condenser_mic": "\U0001F399", "neon_sign": "\U0001F6A5", "arcade": "\U0001F579", "massage_chair": "\U0001F486",
    "home_theatre": "\U0001F4FA", "bbq_grill": "\U0001F356", "lazy_susan": "\U0001F961", "upright_piano": "\U0001F3BC",
    "stage_lights": "\U0001F526", "cos_wardrobe": "\U0001F457", "telescope": "\U0001F52D", "globe": "\U0001F30D",
    "smart_fridge": "\U0001F96B", "plant_wall": "\U0001F33F", "cat_mansion": "\U0001F3E1", "roast_mic": "\U0001F602",
    "party_speaker": "\U0001F4E3", "fitting_room": "\U0001F6AA", "vending": "\U0001F964", "vr_headset": "\U0001F97D",
    "retro_tv": "\U0001F4FA", "hourglass": "\u231B",
    "holo_projector": "\U0001F52E", "esports_pod": "\U0001F680", "recording_booth": "\U0001F3A7", "mirror_wall": "\U0001FAA9",
    "chef_island": "\U0001F373", "camper_model": "\U0001F690", "dino_skeleton": "\U0001F996", "giant_gacha": "\U0001F95A",
    "pet_park": "\U0001F43E", "giant_screen": "\U0001F4C8", "trophy_cabinet": "\U0001F3C6", "golden_mic": "\U0001F3A4",
    "sales_studio": "\U0001F6CD", "floral_sofa": "\U0001F6CB", "lucky_cat": "\U0001F431", "icecream_cart": "\U0001F366",
    "golden_plaque": "\U0001F947", "giant_aquarium": "\U0001F988", "starry_dome": "\U0001F30C", "rotating_stage": "\U0001F3A1",
    "gaming_throne": "\U0001F451", "star_kitchen": "\U0001F468\u200D\U0001F373", "time_cinema": "\U0001F3AC",
    "hot_air_balloon": "\U0001F388", "gold_ingots": "\U0001F4B0", "heirloom_speaker": "\U0001F4EF",
    "signature_wall": "\u270D\ufe0f", "wishing_fountain": "\u26F2",
}
# Furniture names that share an emoji with another get a second mark so they stay apart.
ITEM_MARK = {"coffee_machine": "\u2668\ufe0f", "golden_mic": "\u2728", "retro_tv": "\U0001F4E1",
             "lucky_cat": "\U0001FA99", "floral_sofa": "\U0001F33A", "vr_headset": "\U0001F30C"}

KEYWORDS = [("chair", "\U0001FA91"), ("sofa", "\U0001F6CB"), ("mic", "\U0001F3A4"), ("speaker", "\U0001F50A"),
            ("light", "\U0001F4A1"), ("lamp", "\U0001F4A1"), ("plant", "\U0001FAB4"), ("cat", "\U0001F408"),
            ("dog", "\U0001F415"), ("tv", "\U0001F4FA"), ("game", "\U0001F3AE"), ("book", "\U0001F4DA"),
            ("fridge", "\U0001F9CA"), ("piano", "\U0001F3B9"), ("guitar", "\U0001F3B8"), ("fish", "\U0001F420"),
            ("cake", "\U0001F370"), ("tea", "\U0001F375"), ("flower", "\U0001F33A"), ("star", "\u2B50")]
FALLBACK = ["\U0001FA91", "\U0001F6CB", "\U0001FAB4", "\U0001F4A1", "\U0001F3B8", "\U0001F4FA", "\U0001F9F8", "\U0001F3A8",
            "\U0001F5BC", "\U0001F3BA", "\U0001F941", "\U0001F3BB", "\U0001F4FB", "\U0001F52D", "\U0001F3C6", "\U0001F381",
            "\U0001F380", "\U0001F9F3", "\U0001F6F9", "\U0001F3A0", "\U0001F6CE", "\U0001F56F", "\U0001F9ED", "\U0001F3FA"]

CURRENCY = {
    1: ("\U0001F440", S.CYAN),        # views
    2: ("\U0001F48E", S.LAVENDER),    # diamonds
    3: ("\U0001F31F", S.CORAL),       # skill points
    4: ("\u2764\ufe0f", S.PINK),      # subscribers
    5: ("\u26A1", S.MINT),            # experience
}
CURRENCY_BY_IDENT = {"views": 1, "diamond": 2, "diamonds": 2, "skill": 3, "skillpoints": 3, "subscribers": 4,
                     "subs": 4, "attention": 4, "exp": 5, "experience": 5}


def item_emoji(ident, item_id):
    if ident in ITEM_EMOJI:
        return ITEM_EMOJI[ident]
    low = ident.lower()
    for key, ch in KEYWORDS:
        if key in low:
            return ch
    return FALLBACK[S.seed_of("%s/%d" % (ident, item_id)) % len(FALLBACK)]


def _badge_base(shape, colour, size=ICON):
    img = S.canvas(size, size)
    s = size * SS
    pad = int(s * 0.07)
    box = (pad, pad, s - pad, s - pad - int(s * 0.02))
    mask = Image.new("L", img.size, 0)
    md = ImageDraw.Draw(mask)
    if shape == "square":
        md.rounded_rectangle(box, radius=S.RADIUS * (box[2] - box[0]), fill=255)
    elif shape == "circle":
        md.ellipse(box, fill=255)
    elif shape == "hex":
        cx, cy, r = s / 2, s / 2 - s * 0.01, (s / 2 - pad) * 1.04
        md.polygon([(cx + r * math.cos(math.pi / 6 + i * math.pi / 3), cy + r * math.sin(math.pi / 6 + i * math.pi / 3))
                    for i in range(6)], fill=255)
        mask = mask.filter(ImageFilter.GaussianBlur(s * 0.05)).point(lambda v: 255 if v > 128 else 0)
    grad = S.vertical_gradient(img.width, img.height, S.lighter(colour, 0.28), S.darker(colour, 0.08))
    img.paste(grad, (0, 0), mask)
    S.gloss(img, box, 70)
    return img, box


def _finish(img, size=ICON):
    return S.down(S.outline_and_shadow(img), size, size)


def currency(cid, size=ICON):
    ch, colour = CURRENCY.get(cid, ("\U0001FA99", S.YELLOW))
    img, box = _badge_base("circle", colour, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    inset = s * 0.06
    d.ellipse((box[0] + inset, box[1] + inset, box[2] - inset, box[3] - inset), outline=S.rgba(S.lighter(colour, 0.55)), width=int(s * 0.025))
    S.paste_center(img, S.emoji(ch, int(s * 0.56)), s / 2, s / 2 - s * 0.01)
    return _finish(img, size)


def currency_for(item):
    cid = item["id"] if item["id"] in CURRENCY else CURRENCY_BY_IDENT.get(item.get("ident", "").lower().replace("_", ""), 1)
    return currency(cid)


def attribute(name, size=ICON):
    num, colour, ch = S.ATTR_BY_NAME[name]
    img, box = _badge_base("circle", colour, size)
    s = size * SS
    S.paste_center(img, S.emoji(ch, int(s * 0.6)), s / 2, s / 2)
    return _finish(img, size)


def ornament(item, size=ICON):
    q = max(1, min(5, item.get("quality", 1)))
    colour = S.QUALITY[q] if q > 1 else (236, 226, 210)
    img, box = _badge_base("square", colour, size)
    s = size * SS
    ident = item.get("ident", "")
    S.paste_center(img, S.emoji(item_emoji(ident, item["id"]), int(s * 0.64)), s / 2, s / 2)
    mark = ITEM_MARK.get(ident)
    if mark:
        S.paste_center(img, S.emoji(mark, int(s * 0.3)), s * 0.76, s * 0.74)
    return _finish(img, size)


def piece(item, head_img, size=ICON):
    """A streamer piece: the streamer's head on a puzzle-cut badge."""
    img, box = _badge_base("square", S.lighter(S.LAVENDER, 0.3), size)
    s = size * SS
    if head_img is not None:
        head = head_img.resize((int(s * 0.74), int(s * 0.74)), Image.LANCZOS)
        S.paste_center(img, head, s / 2, s / 2 - s * 0.02)
    S.paste_center(img, S.emoji("\U0001F9E9", int(s * 0.36)), s * 0.76, s * 0.76)
    return _finish(img, size)


TALENT_THEMES = {
    1: ["\U0001F3A4", "\U0001F44A", "\U0001F4A5"],
    2: ["\U0001F465"],
    3: ["\U0001F451", "\U0001F3F0"],
    4: ["\U0001F3AF", "\u26A1", "\U0001F525"],
    5: ["\U0001F4AC"],
    6: ["\U0001F440", "\u2764\ufe0f", "\U0001F31F"],
}
TALENT_GROUP_SIZE = {1: 3, 2: 1, 3: 2, 4: 3, 5: 1, 6: 3}
TALENT_COLOURS = {1: S.PINK, 2: S.CYAN, 3: S.CORAL, 4: S.YELLOW, 5: S.MINT, 6: S.LAVENDER}
TALENT_KEYWORDS = [("crit", "\U0001F3AF"), ("boss", "\U0001F451"), ("slot", "\U0001F465"), ("danmaku", "\U0001F4AC"),
                   ("view", "\U0001F440"), ("sub", "\u2764\ufe0f"), ("skill", "\U0001F31F"), ("diamond", "\U0001F48E"),
                   ("attack", "\U0001F44A"), ("income", "\U0001FA99")]


def talent(tid, ident="", size=ICON):
    group, item = tid // 100, tid % 100
    s = size * SS
    if group >= 7 and group - 7 < len(S.ATTRIBUTES):
        name, attr_colour, ch = S.ATTRIBUTES[group - 7]
        # items 1..4 raise the odds of green..orange danmaku, 5 the boss diamonds
        colour = S.QUALITY[item + 1] if item <= 4 else S.PINK
        img, box = _badge_base("hex", colour, size)
        d = ImageDraw.Draw(img)
        S.paste_center(img, S.emoji(ch, int(s * 0.5)), s / 2, s * 0.47)
        chip = "\U0001F48E" if item == 5 else "\U0001F4AC"
        r = s * 0.15
        cx, cy = s * 0.75, s * 0.75
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=S.rgba(S.WHITE), outline=S.rgba(attr_colour), width=int(s * 0.025))
        S.paste_center(img, S.emoji(chip, int(r * 1.45)), cx, cy)
    else:
        theme = TALENT_THEMES.get(group, ["\u2B50"])
        ch = theme[(item - 1) % len(theme)]
        low = ident.lower()
        for key, kch in TALENT_KEYWORDS:
            if key in low:
                ch = kch
                break
        colour = TALENT_COLOURS.get(group, S.GREY)
        img, box = _badge_base("hex", colour, size)
        S.paste_center(img, S.emoji(ch, int(s * 0.56)), s / 2, s * 0.47)
        # a numbered chip for the talent's place in its chain, readable at 48 px
        if TALENT_GROUP_SIZE.get(group, 1) > 1:
            d = ImageDraw.Draw(img)
            r = s * 0.15
            cx, cy = s * 0.75, s * 0.75
            d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=S.rgba(S.WHITE), outline=S.rgba(INK), width=int(s * 0.022))
            S.text_outlined(d, (cx, cy + s * 0.005), str(item), S.font(S.BOLD_FONT, int(s * 0.2)), S.rgba(S.darker(colour, 0.35)),
                            S.rgba(S.WHITE), width=0)
    return _finish(img, size)


BOX_COLOURS = [S.PINK, S.CYAN, S.MINT, S.YELLOW, S.LAVENDER, S.CORAL, (80, 150, 255), (255, 110, 180), (60, 200, 160), (255, 180, 40)]


def gift_box(look, ready, size=160):
    """The leader's gift box: closed (waiting) or open and glowing (ready)."""
    colour = BOX_COLOURS[look % len(BOX_COLOURS)]
    ribbon = S.YELLOW if colour != S.YELLOW else S.PINK
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = size * SS
    if ready:
        glow = Image.new("RGBA", img.size, S.rgba(S.lighter(S.YELLOW, 0.2), 0))
        gd = ImageDraw.Draw(glow)
        for i in range(12):
            a = i * math.pi / 6
            gd.polygon([(s / 2, s * 0.5), (s / 2 + s * 0.6 * math.cos(a - 0.12), s * 0.5 + s * 0.6 * math.sin(a - 0.12)),
                        (s / 2 + s * 0.6 * math.cos(a + 0.12), s * 0.5 + s * 0.6 * math.sin(a + 0.12))],
                       fill=S.rgba(S.lighter(S.YELLOW, 0.2), 255))
        glow = glow.filter(ImageFilter.GaussianBlur(s * 0.015))
        # the rays fade out before the picture's edge, so the glow is round
        yy, xx = np.mgrid[0:img.height, 0:img.width]
        dist = np.hypot(xx - s / 2, yy - s * 0.5) / (s * 0.48)
        fall = Image.fromarray((np.clip(1.15 - dist, 0, 1) ** 0.5 * 255).astype(np.uint8))
        glow.putalpha(ImageChops.multiply(glow.getchannel("A"), fall))
        img.alpha_composite(glow)
    body = Image.new("RGBA", img.size, (0, 0, 0, 0))
    bd = ImageDraw.Draw(body)
    bx0, bx1, by0, by1 = s * 0.2, s * 0.8, s * 0.48, s * 0.9
    bd.rounded_rectangle((bx0, by0, bx1, by1), radius=s * 0.06, fill=S.rgba(colour))
    bd.rectangle((s * 0.45, by0, s * 0.55, by1), fill=S.rgba(ribbon))
    lid = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ld = ImageDraw.Draw(lid)
    ld.rounded_rectangle((s * 0.15, s * 0.34, s * 0.85, s * 0.5), radius=s * 0.05, fill=S.rgba(S.lighter(colour, 0.15)))
    ld.rectangle((s * 0.45, s * 0.34, s * 0.55, s * 0.5), fill=S.rgba(ribbon))
    # the bow
    ld.ellipse((s * 0.3, s * 0.2, s * 0.5, s * 0.36), fill=S.rgba(ribbon))
    ld.ellipse((s * 0.5, s * 0.2, s * 0.7, s * 0.36), fill=S.rgba(ribbon))
    ld.ellipse((s * 0.44, s * 0.26, s * 0.56, s * 0.37), fill=S.rgba(S.darker(ribbon, 0.15)))
    if ready:
        lid = lid.rotate(-16, center=(s * 0.2, s * 0.42), resample=Image.BICUBIC)
        lid = lid.transform(lid.size, Image.AFFINE, (1, 0, 0, 0, 1, s * 0.12), resample=Image.BICUBIC)
    img.alpha_composite(S.outline_and_shadow(body, shadow=0.03))
    img.alpha_composite(S.outline_and_shadow(lid, shadow=0.0))
    S.gloss(img, (bx0, by0, bx1, by1), 40)
    if look >= 5:
        S.paste_center(img, S.emoji("\u2B50", int(s * 0.16)), s * 0.32, s * 0.7)
    if ready:
        for fx, fy, r in ((0.16, 0.2, 0.06), (0.86, 0.3, 0.05), (0.8, 0.1, 0.035), (0.5, 0.08, 0.045)):
            S.sparkle(d, fx * s, fy * s, r * s, S.rgba(S.WHITE))
    else:
        # a small clock: it refills on a timer
        S.paste_center(img, S.emoji("\u23F0", int(s * 0.22)), s * 0.8, s * 0.82)
    return S.down(img, size, size)


def spare(name, size=ICON):
    """A picture for an art row that no table column reads: a neutral badge with a star."""
    colour = S.hsv((S.seed_of(name) % 360) / 360.0, 0.45, 0.95)
    img, box = _badge_base("square", colour, size)
    s = size * SS
    S.paste_center(img, S.emoji(FALLBACK[S.seed_of(name) % len(FALLBACK)], int(s * 0.6)), s / 2, s / 2)
    return _finish(img, size)
