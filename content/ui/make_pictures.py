#!/usr/bin/python3
"""Draws the pictures of the shared UI pieces in 01_Public (title screen, top
bar, system bar, tip, home button) from shapes, the UI font and colour emoji.
Run by hand after changing a look; the PNG files are committed.

    /usr/bin/python3 content/ui/make_pictures.py
"""
import os
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "01_Public")
CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


def save(img, name):
    img.save(os.path.join(OUT, name + ".png"), optimize=True)


def rounded(size, radius, fill, outline=None, width=0):
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius, fill=fill, outline=outline, width=width)
    return img


def gradient(size, top, bottom):
    img = Image.new("RGBA", size)
    for y in range(size[1]):
        t = y / max(1, size[1] - 1)
        c = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4))
        for x in range(size[0]):
            img.putpixel((x, y), c)
    return img


def emoji(char, size):
    font = ImageFont.truetype(EMOJI, 109)
    img = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((8, 8), char, font=font, embedded_color=True)
    img = img.crop(img.getbbox())
    img.thumbnail((size, size), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(img, ((size - img.width) // 2, (size - img.height) // 2), img)
    return out


def button(size, top, bottom, border):
    base = gradient(size, top, bottom)
    mask = rounded(size, size[1] // 2 - 2, (255, 255, 255, 255))
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    img.paste(base, (0, 0), mask)
    ImageDraw.Draw(img).rounded_rectangle([1, 1, size[0] - 2, size[1] - 2], size[1] // 2 - 3, outline=border, width=3)
    return img


def logo():
    big = ImageFont.truetype(CJK, 92)
    small = ImageFont.truetype(CJK, 34)
    img = Image.new("RGBA", (520, 220), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    title = "星光经纪人"
    w = d.textlength(title, font=big)
    d.text(((520 - w) / 2, 10), title, font=big, fill=(255, 255, 255, 255), stroke_width=6,
           stroke_fill=(122, 40, 160, 255))
    sub = "STAR AGENCY"
    w = d.textlength(sub, font=small)
    d.text(((520 - w) / 2, 140), sub, font=small, fill=(255, 230, 120, 255), stroke_width=3,
           stroke_fill=(122, 40, 160, 255))
    star = emoji("⭐", 64)
    img.paste(star, (440, 0), star)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    save(gradient((32, 114), (70, 30, 120, 255), (245, 120, 160, 255)), "title_bg")
    save(logo(), "title_logo")
    save(button((120, 64), (255, 190, 60, 255), (245, 120, 30, 255), (255, 245, 210, 255)), "btn_orange")
    save(button((120, 64), (215, 140, 30, 255), (190, 80, 20, 255), (240, 210, 160, 255)), "btn_orange_down")
    save(rounded((40, 40), 14, (40, 20, 60, 200)), "bar_bg")
    save(rounded((40, 40), 18, (255, 255, 255, 60), (255, 255, 255, 120), 2), "bar_pill")
    save(rounded((40, 40), 14, (255, 255, 255, 255), (200, 170, 220, 255), 2), "sys_bg")
    save(rounded((40, 40), 14, (250, 210, 120, 255)), "sys_select")
    save(rounded((40, 40), 16, (0, 0, 0, 190)), "tip_bg")
    dot = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    ImageDraw.Draw(dot).ellipse([1, 1, 22, 22], fill=(235, 40, 40, 255), outline=(255, 255, 255, 255), width=2)
    save(dot, "red_point")
    for name, char in [("icon_views", "👀"), ("icon_diamond", "💎"), ("icon_attention", "💗"),
                       ("icon_skill", "⭐"), ("sys_battle", "🎤"), ("sys_shop", "🛒"),
                       ("sys_training", "🎓"), ("sys_bag", "🎒"), ("sys_achivement", "🏆"),
                       ("icon_home", "🏠")]:
        save(emoji(char, 64), name)


if __name__ == "__main__":
    main()
