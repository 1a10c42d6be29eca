#!/usr/bin/python3
"""Synthesises the game's four music loops and seven sound effects and encodes them to mp3.

    /usr/bin/python3 tools/content/sound/make_sound.py --out DIR [--keep-wav] [--check]

Everything is made here from numbers: a small sequencer plays note lists on additive and FM
instruments into a circular buffer exactly one loop long, so a note or an echo that runs past
the end comes back in at the start and the loop has no seam. Fixed seeds, no clock; lame
(Debian's) encodes at a constant bit rate. --check decodes the mp3s again and prints each
file's length, peak level and, for the loops, the step across the loop point.
"""

import argparse
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import time
import wave

import numpy as np

RATE = 44100
TWO_PI = 2 * np.pi


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def env_adsr(n, a, d, s, r, rate=RATE):
    """Attack, decay, sustain level and release (seconds) over n samples."""
    t = np.arange(n) / rate
    total = n / rate
    e = np.full(n, s, dtype=np.float64)
    if a > 0:
        e = np.where(t < a, t / a, e)
    dm = (t >= a) & (t < a + d)
    e[dm] = 1 - (1 - s) * (t[dm] - a) / max(d, 1e-9)
    rel_start = max(total - r, a)
    rm = t >= rel_start
    level = e[rm][0] if rm.any() else s
    e[rm] = level * (1 - (t[rm] - rel_start) / max(total - rel_start, 1e-9))
    return np.clip(e, 0, 1)


def additive(f, n, partials, phase_seed=0):
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k, amp in partials:
        if f * k < RATE / 2.2:
            out += amp * np.sin(TWO_PI * f * k * t + phase_seed * k)
    return out


# Instruments: (frequency, seconds, velocity) -> mono samples.

def pluck(f, dur, vel):
    n = int((dur + 0.25) * RATE)
    t = np.arange(n) / RATE
    tone = additive(f, n, [(1, 1.0), (2, 0.35), (3, 0.3), (4, 0.12), (5, 0.12)])
    return vel * 0.5 * tone * np.exp(-t * 7.0) * env_adsr(n, 0.003, 0.0, 1.0, 0.05)


def lead(f, dur, vel):
    n = int((dur + 0.12) * RATE)
    t = np.arange(n) / RATE
    vib = 1 + 0.004 * np.sin(TWO_PI * 5.5 * t) * np.clip(t * 3, 0, 1)
    ph = TWO_PI * np.cumsum(f * vib) / RATE
    tone = np.sin(ph) + 0.3 * np.sin(3 * ph) + 0.15 * np.sin(5 * ph) + 0.2 * np.sin(2 * ph)
    return vel * 0.32 * tone * env_adsr(n, 0.01, 0.12, 0.7, 0.1)


def bass(f, dur, vel):
    n = int((dur + 0.05) * RATE)
    tone = additive(f, n, [(1, 1.0), (2, 0.45), (3, 0.15)])
    return vel * 0.55 * tone * env_adsr(n, 0.005, 0.1, 0.75, 0.05)


def pad(f, dur, vel):
    n = int((dur + 0.4) * RATE)
    parts = [(k, 1.0 / k) for k in range(1, 9)]
    tone = additive(f * 1.003, n, parts, 0.3) + additive(f * 0.997, n, parts, 1.1)
    return vel * 0.09 * tone * env_adsr(n, 0.25, 0.3, 0.8, 0.4)


def epiano(f, dur, vel):
    n = int((dur + 0.6) * RATE)
    t = np.arange(n) / RATE
    index = 1.8 * np.exp(-t * 5)
    tone = np.sin(TWO_PI * f * t + index * np.sin(TWO_PI * f * t)) + 0.2 * np.sin(TWO_PI * 2 * f * t) * np.exp(-t * 3)
    return vel * 0.38 * tone * np.exp(-t * 2.2) * env_adsr(n, 0.004, 0.0, 1.0, 0.1)


def brass(f, dur, vel):
    n = int((dur + 0.1) * RATE)
    t = np.arange(n) / RATE
    bright = np.clip(t / 0.06, 0, 1)
    tone = np.zeros(n)
    for k in range(1, 9):
        if f * k < RATE / 2.2:
            tone += (1.0 / k) * (bright if k > 2 else 1) * np.sin(TWO_PI * f * k * t)
    return vel * 0.22 * tone * env_adsr(n, 0.02, 0.08, 0.75, 0.08)


def bell(f, dur, vel):
    n = int((dur + 0.8) * RATE)
    t = np.arange(n) / RATE
    tone = np.sin(TWO_PI * f * t + 1.2 * np.exp(-t * 4) * np.sin(TWO_PI * f * 3.5 * t))
    return vel * 0.3 * tone * np.exp(-t * 3.5)


_noise = np.random.default_rng(20261223).standard_normal(RATE * 2)


def noise(n, offset=0):
    return np.resize(np.roll(_noise, -offset), n)


def smooth(x, k):
    if k <= 1:
        return x
    return np.convolve(x, np.ones(k) / k, mode="same")


def kick(vel):
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    f = 48 + 110 * np.exp(-t * 28)
    ph = TWO_PI * np.cumsum(f) / RATE
    return vel * 0.95 * np.sin(ph) * np.exp(-t * 9)


def snare(vel):
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    nz = noise(n, 1000)
    nz = nz - smooth(nz, 6)
    return vel * (0.45 * nz * np.exp(-t * 18) + 0.35 * np.sin(TWO_PI * 190 * t) * np.exp(-t * 25))


def clap(vel):
    n = int(0.25 * RATE)
    t = np.arange(n) / RATE
    nz = noise(n, 5000)
    nz = nz - smooth(nz, 4)
    bursts = sum(np.exp(-np.clip(t - d, 0, None) * 120) * (t >= d) for d in (0, 0.011, 0.022))
    return vel * 0.3 * nz * (bursts * 0.6 + np.exp(-t * 14) * (t >= 0.022))


def hat(vel, open_=False):
    n = int((0.25 if open_ else 0.06) * RATE)
    t = np.arange(n) / RATE
    nz = noise(n, 9000)
    nz = nz - smooth(nz, 3)
    return vel * 0.18 * nz * np.exp(-t * (10 if open_ else 60))


def brush(vel):
    n = int(0.18 * RATE)
    t = np.arange(n) / RATE
    nz = smooth(noise(n, 13000), 3)
    return vel * 0.12 * nz * np.sin(np.pi * np.clip(t / 0.18, 0, 1))


def tom(vel, f0=160):
    n = int(0.3 * RATE)
    t = np.arange(n) / RATE
    f = f0 * (0.7 + 0.3 * np.exp(-t * 12))
    return vel * 0.6 * np.sin(TWO_PI * np.cumsum(f) / RATE) * np.exp(-t * 10)


class Loop:
    """A stereo circular buffer exactly one loop long."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.n = int(round(bars * beats_per_bar * self.beat * RATE))
        self.buf = np.zeros((2, self.n))

    def add(self, samples, beat, pan=0.0, gain=1.0):
        start = int(round(beat * self.beat * RATE)) % self.n
        left, right = np.sqrt((1 - pan) / 2), np.sqrt((1 + pan) / 2)
        pos, done = start, 0
        while done < len(samples):      # wrap past the end back to the start
            take = min(len(samples) - done, self.n - pos)
            chunk = samples[done:done + take] * gain
            self.buf[0, pos:pos + take] += chunk * left
            self.buf[1, pos:pos + take] += chunk * right
            done += take
            pos = 0

    def note(self, inst, midi, beat, beats, vel=1.0, pan=0.0):
        self.add(inst(midi_hz(midi), beats * self.beat, vel), beat, pan)

    def echo(self, beats, feedback, taps=4, wet=0.3):
        """Ping-pong echo; being circular, the echoes of the last notes land at the start."""
        shift = int(round(beats * self.beat * RATE))
        dry = self.buf.copy()
        g = wet
        for k in range(1, taps + 1):
            src = dry[(k + 1) % 2] if k % 2 else dry[k % 2]
            self.buf[k % 2] += g * np.roll(src, shift * k)
            g *= feedback

    def pump(self, depth=0.35, period_beats=1.0):
        """Side-chain style volume dips on every beat (the dance-floor breathing)."""
        t = (np.arange(self.n) / RATE) % (period_beats * self.beat)
        self.buf *= 1 - depth * np.exp(-t * 14)


CHORDS = {  # root offsets of triads or sevenths in semitones
    "maj": [0, 4, 7], "min": [0, 3, 7], "maj7": [0, 4, 7, 11], "min7": [0, 3, 7, 10], "dom7": [0, 4, 7, 10],
}


def main_bgm():
    """The agency at work: a sunny, bouncy tune in C major."""
    L = Loop(112, 16)
    prog = [(60, "maj"), (67, "maj"), (69, "min"), (65, "maj")] * 4
    melody = [72, 74, 76, 79, 76, 74, 72, 74, 79, 81, 79, 76, 74, 76, 72, 67,
              76, 77, 79, 81, 79, 77, 76, 74, 72, 76, 74, 72, 71, 72, 74, 72]
    for bar, (root, kind) in enumerate(prog):
        b0 = bar * 4
        for i, iv in enumerate(CHORDS[kind]):
            L.note(pad, root - 12 + iv, b0, 4, 0.9, pan=-0.3 + 0.3 * i)
        for k in range(4):
            L.note(bass, root - 24 + (7 if k == 2 else 0), b0 + k, 0.9, 0.9)
        for k in range(8):   # off-beat plucked chord
            if k % 2 == 1:
                for iv in CHORDS[kind]:
                    L.note(pluck, root + iv, b0 + k * 0.5, 0.4, 0.35, pan=0.4)
        L.add(kick(0.8), b0)
        L.add(kick(0.7), b0 + 2)
        L.add(clap(0.7), b0 + 1)
        L.add(clap(0.7), b0 + 3)
        for k in range(8):
            L.add(hat(0.5 if k % 2 else 0.3), b0 + k * 0.5, pan=0.3)
        if bar >= 4:      # the tune enters after the intro bars and plays twice
            phrase = melody[((bar - 4) % 8) * 4:((bar - 4) % 8) * 4 + 4]
            for k, m in enumerate(phrase):
                L.note(lead, m, b0 + k, 0.9, 0.55, pan=-0.1)
    L.echo(0.75, 0.45, 4, 0.22)
    return L


def live_bgm():
    """On air: a driving electro-pop groove with a pumping beat and a bright arpeggio."""
    L = Loop(128, 20)
    prog = [(69, "min"), (65, "maj"), (60, "maj"), (67, "maj")] * 5
    for bar, (root, kind) in enumerate(prog):
        b0 = bar * 4
        for i, iv in enumerate(CHORDS[kind]):
            L.note(pad, root - 12 + iv, b0, 4, 1.1, pan=-0.4 + 0.4 * i)
        for k in range(8):
            L.note(bass, root - 24 + (12 if k % 2 else 0), b0 + k * 0.5, 0.45, 1.0)
        arp = [root + CHORDS[kind][i % 3] + 12 * (i // 3) for i in range(6)] + [root + 12 + CHORDS[kind][1], root + 12]
        for k in range(16):
            L.note(pluck, arp[k % 8], b0 + k * 0.25, 0.22, 0.32 if k % 4 else 0.42, pan=0.5 if k % 2 else -0.5)
        for k in range(4):
            L.add(kick(1.0), b0 + k)
            L.add(hat(0.55), b0 + k + 0.5, pan=0.25)
        L.add(snare(0.8), b0 + 1)
        L.add(snare(0.8), b0 + 3)
        if bar % 4 == 3:
            L.add(hat(0.5, True), b0 + 3.5, pan=-0.3)
        if bar >= 8:
            hook = [76, 74, 72, 74, 76, 79, 76, 74][bar % 2 * 4:bar % 2 * 4 + 4]
            for k, m in enumerate(hook):
                L.note(lead, m + (0 if kind != "min" else 0), b0 + k, 0.8, 0.45)
    L.pump(0.4)
    L.echo(0.5, 0.4, 3, 0.18)
    return L


def challenge_bgm():
    """A challenge: tense and fast in D minor, staccato bass, toms and brass stabs."""
    L = Loop(140, 24)
    prog = [(62, "min"), (58, "maj"), (60, "maj"), (62, "min")] * 6
    for bar, (root, kind) in enumerate(prog):
        b0 = bar * 4
        for k in range(8):
            L.note(bass, root - 24 + (12 if k in (3, 7) else 0), b0 + k * 0.5, 0.3, 1.1)
        for hit in (0, 1.5, 3):
            for iv in CHORDS[kind]:
                L.note(brass, root + iv, b0 + hit, 0.4, 0.7, pan=0.2)
        for i, iv in enumerate(CHORDS[kind]):
            L.note(pad, root - 12 + iv, b0, 4, 0.7, pan=-0.3 + 0.3 * i)
        L.add(kick(1.0), b0)
        L.add(kick(0.8), b0 + 1.5)
        L.add(kick(0.9), b0 + 2)
        L.add(snare(0.9), b0 + 1)
        L.add(snare(0.9), b0 + 3)
        for k in range(8):
            L.add(hat(0.5), b0 + k * 0.5, pan=0.3)
        if bar % 4 == 3:
            for k, f0 in enumerate((220, 180, 150, 120)):
                L.add(tom(0.7, f0), b0 + 2 + k * 0.5, pan=-0.5 + k * 0.33)
        if bar >= 8 and bar % 2 == 0:
            riff = [74, 77, 76, 74, 72, 74, 69, 70]
            for k, m in enumerate(riff):
                L.note(lead, m + (root - 62), b0 + k, 0.7, 0.45, pan=-0.1)
    L.echo(0.75, 0.35, 3, 0.15)
    return L


def shopping_bgm():
    """The shop: a relaxed lounge tune with electric piano, walking bass and brushes."""
    L = Loop(96, 16)
    prog = [(65, "maj7"), (64, "min7"), (62, "min7"), (67, "dom7")] * 4
    walk = [0, 4, 7, 9]
    swing = 0.16
    for bar, (root, kind) in enumerate(prog):
        b0 = bar * 4
        for hit, length in ((0, 1.4), (1.5 + swing, 0.8), (2.5 + swing, 1.2)):
            for i, iv in enumerate(CHORDS[kind]):
                L.note(epiano, root - 12 + iv, b0 + hit, length, 0.55, pan=-0.3 + 0.2 * i)
        for k in range(4):
            L.note(bass, root - 24 + walk[k] + (0 if kind != "min7" else -1 * (k == 1)), b0 + k, 0.9, 0.85)
        for k in range(4):
            L.add(brush(0.8), b0 + k, pan=0.3)
            L.add(hat(0.28), b0 + k + 0.5 + swing, pan=0.35)
        L.add(kick(0.45), b0)
        L.add(kick(0.35), b0 + 2.5 + swing)
        if bar >= 4:
            tune = [77, 76, 74, 72, 76, 74, 72, 69, 74, 72, 71, 72, 74, 79, 77, 76]
            m = tune[(bar - 4) % 4 * 4:(bar - 4) % 4 * 4 + 4]
            for k, note in enumerate(m):
                L.note(bell, note, b0 + k + (swing if k % 2 else 0), 0.8, 0.4, pan=0.15)
    L.echo(0.75, 0.4, 4, 0.2)
    return L


MUSIC_RMS = 0.16    # -16 dBFS

MUSIC = {"main_bgm": main_bgm, "live_bgm": live_bgm, "challenge_bgm": challenge_bgm, "shopping_bgm": shopping_bgm}


def _mono(x):
    return np.vstack([x, x])


def _place(parts, total):
    out = np.zeros(int(total * RATE))
    for start, samples in parts:
        i = int(start * RATE)
        j = min(len(out), i + len(samples))
        out[i:j] += samples[:j - i]
    return out


def fade_out(x, seconds):
    n = min(len(x), int(seconds * RATE))
    x[-n:] *= np.linspace(1, 0, n) ** 2
    return x


def click_sound():
    n = int(0.08 * RATE)
    t = np.arange(n) / RATE
    f = 600 + 900 * np.exp(-t * 60)
    tone = np.sin(TWO_PI * np.cumsum(f) / RATE) * np.exp(-t * 55)
    return _mono(0.8 * tone)


def attack4_sound():
    n = int(0.18 * RATE)
    t = np.arange(n) / RATE
    thump = np.sin(TWO_PI * np.cumsum(90 + 260 * np.exp(-t * 40)) / RATE) * np.exp(-t * 22)
    nz = noise(n, 21000)
    crack = (nz - smooth(nz, 5)) * np.exp(-t * 45)
    zap = np.sin(TWO_PI * np.cumsum(1800 * np.exp(-t * 25) + 300) / RATE) * np.exp(-t * 30)
    return _mono(0.6 * thump + 0.35 * crack + 0.25 * zap)


def battleStart_sound():
    parts = []
    for k, m in enumerate((60, 64, 67, 72)):
        parts.append((k * 0.11, brass(midi_hz(m), 0.12, 1.0)))
    for m in (72, 76, 79):
        parts.append((0.46, brass(midi_hz(m), 0.6, 0.9)))
    n = int(0.5 * RATE)
    t = np.arange(n) / RATE
    whoosh = smooth(noise(n, 30000), 12) * np.sin(np.pi * t / 0.5) * 0.12
    parts.append((0.0, whoosh))
    parts.append((0.46, hat(1.6, True)))
    parts.append((0.46, kick(0.8)))
    return _mono(fade_out(_place(parts, 1.4), 0.3))


def success_sound():
    parts = []
    for k, m in enumerate((72, 76, 79, 84)):
        parts.append((k * 0.1, bell(midi_hz(m), 0.2, 0.9)))
    for m in (72, 76, 79, 84):
        parts.append((0.45, pluck(midi_hz(m), 0.8, 0.5)))
        parts.append((0.45, pad(midi_hz(m - 12), 0.9, 1.6)))
    for k in range(5):
        parts.append((0.5 + k * 0.12, bell(midi_hz(96 + (k % 3) * 3), 0.05, 0.25)))
    return _mono(fade_out(_place(parts, 1.6), 0.4))


def faile_sound():
    parts = []
    for k, m in enumerate((67, 66, 65)):
        parts.append((k * 0.32, lead(midi_hz(m - 12), 0.28, 0.9)))
    n = int(0.75 * RATE)
    t = np.arange(n) / RATE
    f = midi_hz(52) * (1 + 0.03 * np.sin(TWO_PI * 6 * t)) * (1 - 0.05 * t)
    ph = TWO_PI * np.cumsum(f) / RATE
    last = (np.sin(ph) + 0.3 * np.sin(2 * ph) + 0.2 * np.sin(3 * ph)) * env_adsr(n, 0.02, 0.1, 0.8, 0.35) * 0.3
    parts.append((0.96, last))
    return _mono(fade_out(_place(parts, 1.8), 0.2))


def recycle_sound():
    n = int(0.3 * RATE)
    t = np.arange(n) / RATE
    nz = noise(n, 40000)
    sweep = np.zeros(n)
    k = 2
    for i in range(0, n, 512):   # a noise band that slides down: the item flies into the bag
        k = 2 + int(10 * i / n)
        seg = nz[i:i + 512]
        sweep[i:i + 512] = seg - smooth(seg, k)
    sweep *= np.sin(np.pi * t / 0.3) * 0.35
    pop = pluck(midi_hz(84), 0.1, 0.7)
    pop2 = pluck(midi_hz(91), 0.1, 0.5)
    return _mono(fade_out(_place([(0, sweep), (0.24, pop), (0.3, pop2)], 0.7), 0.15))


def tileEditor_sound():
    n = int(0.16 * RATE)
    t = np.arange(n) / RATE
    f = 300 + 500 * (1 - np.exp(-t * 30))
    bloop = np.sin(TWO_PI * np.cumsum(f) / RATE) * np.exp(-t * 18) * 0.6
    ding = bell(midi_hz(88), 0.05, 0.35)
    return _mono(fade_out(_place([(0, bloop), (0.06, ding)], 0.45), 0.1))


EFFECTS = {f.__name__: f for f in (click_sound, attack4_sound, battleStart_sound, success_sound, faile_sound,
                                     recycle_sound, tileEditor_sound)}


def master(x, peak=0.89, rms=None):
    """Gentle saturation, then the peak at about -1 dBFS, or lower where a loudness (RMS)
    target is given and reached first."""
    x = np.tanh(x * 1.2) / 1.2 if np.max(np.abs(x)) > 0.7 else x
    gain = peak / max(np.max(np.abs(x)), 1e-9)
    if rms is not None:
        gain = min(gain, rms / max(np.sqrt(np.mean(x ** 2)), 1e-9))
    return x * gain


def write_wav(path, stereo):
    data = (np.clip(stereo, -1, 1) * 32767).astype("<i2").T.copy()
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def encode(wav, mp3, music):
    bitrate = "128" if music else "112"
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", bitrate, "--cbr", "-q", "2", wav, mp3], check=True)


def render(name):
    if name in MUSIC:
        # Music sits about 5 dB under the effects (the game has no separate music volume)
        # and leaves head room: mp3 decoding overshoots dense mixes.
        return master(MUSIC[name]().buf, 0.8, rms=MUSIC_RMS), True
    return master(EFFECTS[name]()), False


def make_one(job):
    name, tmp, out, keep_wav = job
    samples, music = render(name)
    wav = os.path.join(tmp, name + ".wav")
    write_wav(wav, samples)
    encode(wav, os.path.join(out, name + ".mp3"), music)
    if keep_wav:
        shutil.copy(wav, os.path.join(out, name + ".wav"))


def check(out):
    """Decodes every mp3 and reports what a listener would notice first."""
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        for name in sorted(os.listdir(out)):
            if not name.endswith(".mp3"):
                continue
            wav = os.path.join(tmp, name + ".wav")
            subprocess.run(["lame", "--quiet", "--decode", os.path.join(out, name), wav], check=True)
            stat = subprocess.run(["sox", wav, "-n", "stat"], capture_output=True, text=True).stderr
            fields = dict((k.strip(), v.strip()) for k, v in (line.split(":", 1) for line in stat.splitlines() if ":" in line))
            length = float(fields["Length (seconds)"])
            peak = max(abs(float(fields["Maximum amplitude"])), abs(float(fields["Minimum amplitude"])))
            line = "%-22s %6.2f s  peak %5.1f dBFS" % (name, length, 20 * np.log10(max(peak, 1e-9)))
            base = name[:-4]
            if base in MUSIC:
                # the decoded loop's last sample against its first, next to the steps
                # between neighbouring samples inside the music
                with wave.open(wav) as w:
                    raw = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
                buf = raw.reshape(-1, 2).T / 32768.0
                step = np.max(np.abs(buf[:, -1] - buf[:, 0]))
                typical = np.percentile(np.abs(np.diff(buf, axis=1)), 99.9)
                seam = "seam step %.4f (99.9%% of steps inside %.4f)" % (step, typical)
                line += "  " + seam
                if not (30 <= length <= 61) or step > typical:
                    ok = False
            print(line)
    return ok


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--keep-wav", action="store_true", help="keep the wav beside each mp3 (for listening tests)")
    ap.add_argument("--check", action="store_true", help="after writing, decode and report length, peak and loop seam")
    args = ap.parse_args(argv)
    if shutil.which("lame") is None:
        print("make_sound: lame is not installed (tools/packages.txt)", file=sys.stderr)
        return 1
    started = time.monotonic()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    names = list(MUSIC) + list(EFFECTS)
    for f in os.listdir(out):
        if f.endswith((".mp3", ".wav")) and os.path.splitext(f)[0] in names:
            os.remove(os.path.join(out, f))
    with tempfile.TemporaryDirectory() as tmp:
        jobs = [(name, tmp, out, args.keep_wav) for name in names]
        workers = min(len(jobs), len(os.sched_getaffinity(0)) or 1)
        if workers > 1:
            with multiprocessing.get_context("fork").Pool(workers) as pool:
                pool.map(make_one, jobs)
        else:
            for job in jobs:
                make_one(job)
    print("make_sound: %d sounds in %.1f s" % (len(names), time.monotonic() - started))
    if args.check and not check(out):
        print("make_sound: a loop is out of length or has a seam", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
