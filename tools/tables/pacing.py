#!/usr/bin/python3
"""A rough pacing model over the shipped tables: one simulated second at a time, an average
player (4 taps a second, half the danmaku missed on a bad match), three one-hour sessions a day
with the rest of the day offline (income capped at 4 hours). It reads the tables and prints the
checkpoints the design aims at. It is a designer's estimate, not the balance simulator.

Run: /usr/bin/python3 tools/tables/pacing.py
"""

import math
import os
import random

RNG = random.Random(7)

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "..", "content", "tables")


def load(name):
    with open(os.path.join(TABLES, name + ".tsv"), encoding="utf-8") as f:
        lines = f.read().split("\n")[1:-1]
    return [line.split("\t") for line in lines]


hero = {int(r[0]): r for r in load("HeroConfig")}
live = {int(r[0]): [int(x) for x in r[1:]] for r in load("HeroLiveConfig")}
lrate = {int(r[0]): [int(x) for x in r[1:]] for r in load("LevelRateConfig")}
qrate = {int(r[0]): [int(x) for x in r[1:]] for r in load("QualityRateConfig")}
leader = {int(r[0]): r for r in load("LeaderConfig")}
levels = [r for r in load("LevelConfig")]
raffle = load("RaffleConfig")

TAPS = 4.0
QUAL = [(1, 0.88, 1.0), (2, 0.10, 1.5), (3, 0.012, 1.8), (4, 0.006, 2.0), (5, 0.002, 2.5)]
weights_hero = {int(r[4]): int(r[5]) for r in raffle if r[2] == "1"}
total_w = sum(int(r[5]) for r in raffle)


class Player:
    def __init__(self):
        self.t = 0
        self.S = self.views = self.dia = self.sp = self.exp = 0.0
        self.V = 1
        self.owned = {1004: 1}          # streamer -> level
        self.working = [1004]
        self.next_level = 0
        self.talent_atk = 0.0
        self.box_timer = 0
        self.boss_timer = [0, 0]
        self.marks = {}

    def attack(self):
        team = sorted(self.owned, key=lambda h: -int(hero[h][6]) * (1 + lrate[self.owned[h]][4] / 1e4))[:3 if self.sp_spent > 30 else 2]
        base = sum(int(hero[h][6]) * (1 + lrate[self.owned[h]][4] / 1e4) for h in team)
        return base * (1 + self.talent_atk) * 1.15   # 1.15: modest attribute factor from re-rolls

    sp_spent = 0

    def income_second(self, seconds):
        for h in self.working:
            cur, interval, init, inc, up = live[h]
            lvl = self.owned[h]
            steps = lvl // up - (1 if up < 2 else 0)
            amount = (init + inc * steps) * seconds / interval
            if cur == 1:
                self.views += amount
            elif cur == 2:
                self.dia += amount
            elif cur == 3:
                self.sp += amount
            else:
                self.S += amount

    def live_second(self):
        dmg = self.attack()
        avg_taps = sum(p * math.ceil(m * (self.S // 10 + 80) / max(dmg, 1)) for _, p, m in QUAL)
        kill = min(1.0, TAPS * 0.8 / avg_taps)
        S = self.S
        self.views += kill * 0.88 * (S ** 1.0003 + math.sqrt(25 * S) / 10 + 10 - S)
        self.S += kill * 0.10 * (math.sqrt(50 * S) / 10 + 15) + kill * 0.006 * (math.sqrt(100 * S) / 10 + 20)
        self.sp += kill * (0.012 * 0.4 + 0.006 * 0.8)
        self.dia += kill * (0.012 * 0.1 + 0.006 * 0.2 + 0.002)

    def spend(self):
        while self.exp >= int(leader[self.V][1]) and self.V < 100:
            self.exp -= int(leader[self.V][1])
            self.V += 1
            if self.V == 5:
                self.dia += 50
        while True:
            h = min(self.owned, key=lambda k: self.owned[k])
            lvl = self.owned[h]
            cost = lrate[lvl][5]
            if lvl >= self.V or self.views < cost:
                break
            self.views -= cost
            self.owned[h] = lvl + 1
        while self.dia >= 45:
            self.dia -= 45
            for _ in range(10):
                if self.t < 7200:
                    pass
                p_hero = sum(weights_hero.values()) / total_w
                new = sum(w for h, w in weights_hero.items() if h not in self.owned) / total_w
                if new > 0 and RNG.random() < new:
                    cand = [h for h in weights_hero if h not in self.owned]
                    h = cand[(self.t + _) % len(cand)]
                    self.owned[h] = 1
                    if len(self.working) < 30:
                        self.working.append(h)
        cost = 30
        if self.sp > 31 and self.sp_spent < 31:
            self.sp -= 31
            self.sp_spent += 31
        elif self.sp > 60:
            self.talent_atk = min(1.7, self.talent_atk + 0.05)
            self.sp_spent += 60
            self.sp -= 60

    def try_level(self):
        if self.next_level >= len(levels):
            return
        row = levels[self.next_level]
        hp, goal = int(row[3]), int(row[5])
        dmg = self.attack()
        avg_taps = sum(p * math.ceil(m * hp / max(dmg, 1)) for _, p, m in QUAL)
        kills = min(45 * 0.9, 45 * TAPS * 0.8 / avg_taps)
        if kills * 1.13 >= goal:
            for pair in row[6].split(";"):
                i, n = (int(x) for x in pair.split(":"))
                self.grant(i, n)
            self.next_level += 1
            self.t += 60

    def grant(self, i, n):
        if i == 1:
            self.views += n
        elif i == 2:
            self.dia += n
        elif i == 3:
            self.sp += n
        elif i == 4:
            self.S += n
        elif i == 5:
            self.exp += n

    def hourly(self):
        # Gift box, a boss per open slot (half of them give exp 10V or SP), two tasks per hour.
        box = leader[self.V]
        gifts = [[int(x) for x in g.split(":")] for g in box[3].split(";")]
        for g in gifts:
            if g[0] > 0:
                self.grant(g[0], g[1] * g[2] / 100 * int(box[2]))
        slots = 2 + (1 if self.sp_spent > 150 else 0) + (1 if self.sp_spent > 400 else 0)
        for _ in range(slots * 2):
            self.exp += 0.4 * 10 * self.V
            self.dia += 0.4 * (self.V // 20 + 1)
            self.sp += 0.4 * (self.V // 10 + 1)
        for _ in range(2):
            g = max(0, (self.V - 1) // 10)
            self.exp += (100 + 15 * self.V // 2 + 0.15 * 100 * g) / 3
            self.dia += (10 + 0.15 * 10 * g) / 3
            self.sp += (5 + 0.15 * 5 * g) / 3


def run():
    p = Player()
    marks = []
    chapter_done = None
    leader40 = None
    for day in range(4):
        for session in range(3):
            for minute in range(60):
                for _ in range(60):
                    p.live_second()
                    p.income_second(1)
                    p.t += 1
                p.spend()
                p.try_level()
                if chapter_done is None and p.next_level >= 10:
                    chapter_done = p.t
                if leader40 is None and p.V >= 40:
                    leader40 = (day, session, minute)
                if p.t in (600, 1800, 3600):
                    marks.append((p.t, p.S, p.V, len(p.owned), p.next_level))
            p.hourly()
            p.income_second(4 * 3600 if session < 2 else 4 * 3600)
            p.spend()
        marks.append(("day %d" % (day + 1), p.S, p.V, len(p.owned), p.next_level))
    print("checkpoint          subscribers  leader  streamers  levels cleared")
    for t, S, V, n, lv in marks:
        label = "%d min" % (t // 60) if isinstance(t, int) else t
        print("%-18s %12d %7d %10d %15d" % (label, S, V, n, lv))
    print("chapter 1 cleared after %s active minutes" % (chapter_done // 60 if chapter_done else "-"))
    print("leader 40 reached in %s" % ("day %d, session %d, minute %d" % (leader40[0] + 1, leader40[1] + 1, leader40[2]) if leader40 else "not within 4 days"))


if __name__ == "__main__":
    run()
