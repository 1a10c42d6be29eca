"""Shared helpers of the table generators: the text and picture registries and the TSV writer.

Every generated text goes through Lang so that both columns are always filled and the same
sentence shares one id; every picture goes through Art so that addresses stay systematic.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = os.path.join(ROOT, "content", "tables")

# Attribute numbers, enum names (also the 01_Public icon names) and display names.
ATTR_ENUM = [None, "eatOnline", "funny", "music", "dance", "game", "virtualIdol", "movie",
             "quadratic", "educate", "live", "outdoor", "pet", "shopping", "earthy"]
ATTR_CH = [None, "吃播", "搞笑", "音乐", "舞蹈", "游戏", "虚拟偶像", "影视", "二次元", "教育",
           "生活", "户外", "萌宠", "带货", "土味"]
ATTR_EN = [None, "Mukbang", "Comedy", "Music", "Dance", "Gaming", "VTuber", "Film", "Anime",
           "Education", "Lifestyle", "Outdoors", "Pets", "Shopping", "Rustic"]

VIEWS, DIAMONDS, SKILLPTS, SUBS, EXP = 1, 2, 3, 4, 5
CUR_CH = {1: "观看量", 2: "钻石", 3: "技能点", 4: "关注", 5: "经验"}
CUR_EN = {1: "views", 2: "diamonds", 3: "skill points", 4: "subscribers", 5: "exp"}


def clean(text):
    """Cells may hold no tab or newline; a line break inside a danmaku is the two characters \\n."""
    if "\t" in text or "\n" in text or "\r" in text:
        raise ValueError("tab or newline inside a text: %r" % text)
    return text


class Lang:
    """Language rows: fixed ids as given, generated ones allocated per block, duplicates shared."""

    def __init__(self):
        self.rows = {}          # id -> (ch, en)
        self.by_text = {}       # (block, ch, en) -> id
        self.next_id = {}

    def fixed(self, tid, ch, en):
        if tid in self.rows:
            raise ValueError("text id %d used twice" % tid)
        self.rows[tid] = (clean(ch), clean(en))
        return tid

    def add(self, block, ch, en, share=True):
        """Allocate the next id of a block (block = first id of the range)."""
        if not ch or not en:
            raise ValueError("empty text in block %d: %r / %r" % (block, ch, en))
        key = (block, ch, en)
        if share and key in self.by_text:
            return self.by_text[key]
        tid = self.next_id.get(block, block)
        while tid in self.rows:
            tid += 1
        self.next_id[block] = tid + 1
        self.rows[tid] = (clean(ch), clean(en))
        self.by_text[key] = tid
        return tid

    def table(self):
        return [[tid, ch, en] for tid, (ch, en) in sorted(self.rows.items())]


class Art:
    """Art rows: id -> item name inside the UI package that the reader prefixes."""

    def __init__(self):
        self.rows = {}
        self.notes = {}   # id -> (package, what it shows)

    def add(self, aid, url, package, note):
        if aid in self.rows:
            raise ValueError("art id %d used twice" % aid)
        self.rows[aid] = url
        self.notes[aid] = (package, note)
        return aid

    def table(self):
        return [[aid, url] for aid, url in sorted(self.rows.items())]


def write_tsv(name, header, rows):
    path = os.path.join(TABLES, name + ".tsv")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(header) + "\n")
        for row in rows:
            if len(row) != len(header):
                raise ValueError("%s: row %r has %d cells, header %d" % (name, row[:2], len(row), len(header)))
            cells = []
            for cell in row:
                text = str(cell)
                if "\t" in text or "\n" in text:
                    raise ValueError("%s: bad cell %r" % (name, text))
                cells.append(text)
            out.write("\t".join(cells) + "\n")
    return len(rows)


def nice(value):
    """Round a cost to two significant digits so the numbers read well on buttons."""
    value = int(round(value))
    if value < 100:
        return value
    digits = len(str(value)) - 2
    step = 10 ** digits
    return int(round(value / step)) * step


def ids(values):
    return ";".join(str(v) for v in values)


def rw(pairs):
    return ";".join("%d:%d" % (a, b) for a, b in pairs)
