#!/usr/bin/env python3
"""Synthesises every sound and music track of the game, deterministically, with the Python
standard library only, and converts them to Ogg Vorbis with sndfile-convert.

    python3 tools/sounds/synth.py                 # all sounds and music
    python3 tools/sounds/synth.py coin menu_1     # only these
    python3 tools/sounds/synth.py --keep-wav /tmp/wav

Writes assets/Sounds/*.ogg and assets/Music/*.ogg. See README.md beside this file.
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

SR_FX = 44100       # effects and the engine loop
SR_MUSIC = 22050    # music: plenty for a phone speaker, half the size
PEAK = 10 ** (-3.0 / 20)   # normalise to -3 dBFS so the lossy encode stays under -1 dBFS
TAU = 2 * math.pi


# ------------------------------------------------------------------------------------- basics
def buffer(seconds, sr):
    return [0.0] * int(round(seconds * sr))


def normalise(x, peak=PEAK):
    m = max(abs(v) for v in x) or 1.0
    g = peak / m
    return [v * g for v in x]


def fade_edges(x, sr, fade_in=0.002, fade_out=0.01):
    """Removes clicks at the start and end of a one-shot."""
    n_in, n_out = int(fade_in * sr), int(fade_out * sr)
    for i in range(min(n_in, len(x))):
        x[i] *= i / n_in
    for i in range(min(n_out, len(x))):
        x[-1 - i] *= i / n_out
    return x


def write_wav(path, x, sr):
    """Writes a mono 32-bit float WAV.

    Float on purpose: sndfile-convert rescales integer input to full scale on the way to Vorbis,
    which would undo the -3 dBFS headroom; float input below 1.0 is copied as it is.
    """
    data = struct.pack(f"<{len(x)}f", *(max(-1.0, min(1.0, v)) for v in x))
    fmt = struct.pack("<HHIIHHH", 3, 1, sr, sr * 4, 4, 32, 0)
    fact = struct.pack("<I", len(x))
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"fact" + struct.pack("<I", 4) + fact + b"data" + struct.pack("<I", len(data)) + data)
    with open(path, "wb") as fh:
        fh.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def to_ogg(wav_path, ogg_path):
    os.makedirs(os.path.dirname(ogg_path), exist_ok=True)
    subprocess.run(["sndfile-convert", "-vorbis", wav_path, ogg_path], check=True,
                   stdout=subprocess.DEVNULL)


def noise(n, seed):
    r = random.Random(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff, sr, circular=False):
    """One-pole low-pass. circular=True treats x as a loop (runs twice to settle the state)."""
    a = 1.0 - math.exp(-TAU * cutoff / sr)
    y = [0.0] * len(x)
    s = 0.0
    for _ in range(2 if circular else 1):
        for i, v in enumerate(x):
            s += a * (v - s)
            y[i] = s
    return y


def highpass(x, cutoff, sr, circular=False):
    lo = lowpass(x, cutoff, sr, circular)
    return [v - l for v, l in zip(x, lo)]


def bandpass(x, f0, q, sr):
    """A biquad band-pass (constant peak gain)."""
    w0 = TAU * f0 / sr
    alpha = math.sin(w0) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w0), 1 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def table(harmonics, size=2048):
    """A band-limited single-cycle wave from (harmonic number, amplitude, phase) triples."""
    t = [0.0] * size
    for k, amp, ph in harmonics:
        for i in range(size):
            t[i] += amp * math.sin(TAU * k * i / size + ph)
    m = max(abs(v) for v in t) or 1.0
    return [v / m for v in t] + [t[0] / m]


def mix_into(dst, src, start, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain


# ------------------------------------------------------------------------------------ voices
def osc(tab, freq, n, sr, vibrato=0.0, vib_rate=5.0, vib_delay=0.15, glide_from=None,
        glide_time=0.05):
    """Reads a wavetable at `freq` for n samples (optional vibrato and glide)."""
    size = len(tab) - 1
    out = [0.0] * n
    ph = 0.0
    inc0 = freq * size / sr
    for i in range(n):
        inc = inc0
        if glide_from is not None and i < glide_time * sr:
            u = i / (glide_time * sr)
            inc = (glide_from + (freq - glide_from) * u) * size / sr
        if vibrato and i > vib_delay * sr:
            inc *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / sr)
        ph += inc
        if ph >= size:
            ph -= size
        k = int(ph)
        fr = ph - k
        out[i] = tab[k] + (tab[k + 1] - tab[k]) * fr
    return out


def envelope(n, sr, attack, decay, sustain, release, hold):
    """ADSR: attack, decay to `sustain`, held until `hold` seconds, then released."""
    e = [0.0] * n
    a, d, r, h = attack * sr, decay * sr, release * sr, hold * sr
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i > h:
            v *= max(0.0, 1.0 - (i - h) / r)
        e[i] = v
    return e


def expdecay(n, sr, tau, attack=0.002):
    a = attack * sr
    return [(i / a if i < a else 1.0) * math.exp(-i / (tau * sr)) for i in range(n)]


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------------------------- effects
def tone(freq, seconds, sr, tau, harmonics=((1, 1.0), (2, 0.25), (3, 0.1)), attack=0.002):
    n = int(seconds * sr)
    env = expdecay(n, sr, tau, attack)
    out = [0.0] * n
    for k, amp in harmonics:
        w = TAU * freq * k / sr
        kt = tau / (1 + 0.6 * (k - 1))      # higher partials die sooner
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i / (kt * sr))
    return [o * e for o, e in zip(out, env)]


def sfx_coin():
    sr = SR_FX
    x = buffer(0.42, sr)
    mix_into(x, tone(987.77, 0.1, sr, 0.05), 0, 0.8)          # B5
    mix_into(x, tone(1318.51, 0.36, sr, 0.12), int(0.07 * sr))  # E6
    mix_into(x, tone(2637.0, 0.2, sr, 0.04, ((1, 1.0),)), int(0.07 * sr), 0.15)
    return normalise(fade_edges(x, sr)), sr


def sfx_click():
    sr = SR_FX
    n = int(0.05 * sr)
    x = tone(1600, 0.05, sr, 0.008, ((1, 1.0), (2, 0.3)), attack=0.0005)
    tick = highpass(noise(n, 7), 3000, sr)
    for i in range(n):
        x[i] += 0.5 * tick[i] * math.exp(-i / (0.002 * sr))
    return normalise(fade_edges(x, sr, 0.0005, 0.005), 0.6), sr


def sfx_fuel():
    """Glugs over a rising refill whoosh."""
    sr = SR_FX
    dur = 0.7
    n = int(dur * sr)
    x = [0.0] * n
    src = noise(n, 11)
    # rising band of noise, built from short overlapping chunks of a sweeping band-pass
    chunk = 1024
    for c in range(0, n, chunk // 2):
        u = c / n
        f0 = 300 + 2200 * u * u
        seg = bandpass(src[c:c + chunk], f0, 2.5, sr)
        for i, v in enumerate(seg):
            w = math.sin(math.pi * i / chunk) ** 2
            if c + i < n:
                x[c + i] += v * w
    env = [math.sin(math.pi * min(1.0, i / n * 1.1)) ** 0.7 for i in range(n)]
    x = [v * e * 0.7 for v, e in zip(x, env)]
    # three bubbles with a quick upward pitch
    for k, (t0, f_lo) in enumerate(((0.02, 180), (0.16, 230), (0.3, 290))):
        m = int(0.09 * sr)
        ph = 0.0
        for i in range(m):
            u = i / m
            ph += TAU * (f_lo + f_lo * 1.8 * u) / sr
            v = math.sin(ph) * math.sin(math.pi * u) ** 1.5
            x[int(t0 * sr) + i] += 0.9 * v
    return normalise(fade_edges(x, sr)), sr


def bell(freq, seconds, sr, tau=0.5):
    partials = ((1, 1.0), (2.0, 0.5), (3.0, 0.25), (4.2, 0.18), (5.4, 0.12))
    n = int(seconds * sr)
    out = [0.0] * n
    for k, amp in partials:
        if freq * k > 0.45 * sr:
            continue
        w = TAU * freq * k / sr
        kt = tau / k ** 0.7
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i / (kt * sr))
    a = int(0.002 * sr)
    for i in range(a):
        out[i] *= i / a
    return out


def sfx_cup():
    """A rising chime: C6 E6 G6 C7 with a sparkle."""
    sr = SR_FX
    x = buffer(1.1, sr)
    for k, m in enumerate((84, 88, 91, 96)):
        mix_into(x, bell(midi_freq(m), 0.9, sr, 0.45), int(k * 0.075 * sr), 0.8 if k < 3 else 1.0)
    sp = highpass(noise(int(0.5 * sr), 5), 6000, sr)
    mix_into(x, [v * math.exp(-i / (0.12 * sr)) for i, v in enumerate(sp)], int(0.22 * sr), 0.15)
    return normalise(fade_edges(x, sr, 0.001, 0.05)), sr


def sfx_purchase():
    """Cash register: a mechanical clack, a drawer rattle and a bright ching."""
    sr = SR_FX
    x = buffer(1.0, sr)
    clack = bandpass(noise(int(0.06 * sr), 21), 1800, 1.2, sr)
    mix_into(x, [v * math.exp(-i / (0.008 * sr)) for i, v in enumerate(clack)], 0, 1.4)
    rattle = bandpass(noise(int(0.18 * sr), 22), 3500, 2.0, sr)
    mix_into(x, [v * math.sin(math.pi * i / len(rattle)) * (0.6 + 0.4 * math.sin(TAU * 60 * i / sr))
                 for i, v in enumerate(rattle)], int(0.05 * sr), 0.6)
    for m, g in ((100, 0.9), (104, 0.7), (107, 0.5)):     # E7 G#7 B7
        mix_into(x, bell(midi_freq(m), 0.8, sr, 0.35), int(0.1 * sr), g)
    return normalise(fade_edges(x, sr, 0.001, 0.05)), sr


def sfx_popup():
    """A soft whoosh: a band of noise that rises and falls."""
    sr = SR_FX
    dur = 0.32
    n = int(dur * sr)
    src = noise(n, 31)
    x = [0.0] * n
    chunk = 512
    for c in range(0, n, chunk // 2):
        u = c / n
        f0 = 500 + 1500 * math.sin(math.pi * u)
        seg = bandpass(src[c:c + chunk], f0, 1.5, sr)
        for i, v in enumerate(seg):
            if c + i < n:
                x[c + i] += v * math.sin(math.pi * i / chunk) ** 2
    env = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    x = lowpass([v * e for v, e in zip(x, env)], 4000, sr)
    return normalise(fade_edges(x, sr), 0.5), sr


def soft_square(freq, seconds, sr, vibrato=0.0, hold=None, release=0.08):
    tab = table([(k, 1.0 / k, 0.0) for k in range(1, 12, 2)] + [(2, 0.15, 0.0)])
    n = int(seconds * sr)
    y = osc(tab, freq, n, sr, vibrato=vibrato, vib_rate=6.0, vib_delay=0.2)
    env = envelope(n, sr, 0.01, 0.1, 0.7, release, seconds - release if hold is None else hold)
    return lowpass([a * b for a, b in zip(y, env)], 2500, sr)


def sfx_fail():
    """Sad trombone-like descent: G4 F#4 F4, then a long wobbling E4."""
    sr = SR_FX
    x = buffer(1.6, sr)
    t = 0.0
    for m, d in ((67, 0.26), (66, 0.26), (65, 0.26)):
        mix_into(x, soft_square(midi_freq(m), d, sr), int(t * sr))
        t += d
    mix_into(x, soft_square(midi_freq(64), 0.8, sr, vibrato=0.02, release=0.3), int(t * sr))
    return normalise(fade_edges(x, sr, 0.002, 0.05), 0.4), sr   # dense tone: lower peak


def sfx_win():
    """Level complete: a quick major run up and a held chord with sparkle."""
    sr = SR_FX
    x = buffer(1.9, sr)
    lead = table([(1, 1.0, 0), (2, 0.4, 0), (3, 0.25, 0), (4, 0.1, 0), (5, 0.08, 0)])
    t = 0.0
    for m in (72, 76, 79, 84, 79, 84):
        n = int(0.11 * sr)
        y = osc(lead, midi_freq(m), n, sr)
        env = envelope(n, sr, 0.005, 0.05, 0.6, 0.03, 0.08)
        mix_into(x, [a * b for a, b in zip(y, env)], int(t * sr), 0.6)
        t += 0.1
    for m in (72, 76, 79, 84, 88):
        n = int(1.2 * sr)
        y = osc(lead, midi_freq(m), n, sr, vibrato=0.004, vib_rate=5.5)
        env = envelope(n, sr, 0.01, 0.3, 0.5, 0.6, 0.6)
        mix_into(x, [a * b for a, b in zip(y, env)], int(t * sr), 0.32)
    for k, m in enumerate((96, 100, 103, 108)):
        mix_into(x, bell(midi_freq(m), 0.6, sr, 0.25), int((t + 0.05 + k * 0.06) * sr), 0.25)
    x = lowpass(x, 7000, sr)
    return normalise(fade_edges(x, sr, 0.002, 0.08)), sr


# ------------------------------------------------------------------------------- engine loop
def engine_loop(fire_hz=50, res=(140.0, 165.0), body=((1, 0.25), (2, 0.7), (3, 0.12),
                (4, 0.35), (6, 0.12), (8, 0.06)), noise_gain=1.6, noise_cut=900, tone_cut=1800,
                unevenness=(1.0, 0.86, 0.95, 0.8), seed=42):
    """An engine rumble loop, 1.2 s long: `fire_hz` firing pulses a second, each ringing at the
    resonances `res` (alternating), over a body of harmonics of half the firing rate, with
    combustion noise shaped by the firing rhythm. The default is the four-cylinder of the Jeep.

    Everything is periodic in the loop length (whole numbers of firings and of the half-order
    base), and every tail is wrapped around the end, so the loop has no seam at any pitch.
    """
    sr = SR_FX
    n = int(sr * 1.2)                  # 52920 samples
    firings = int(round(fire_hz * 1.2))
    x = [0.0] * n
    r = random.Random(seed)
    period = n / firings
    pulse_len = int(period * 3)
    for k in range(firings):
        g = unevenness[k % len(unevenness)] * (1.0 + 0.04 * math.sin(TAU * 2 * k / firings))
        f_res = res[k % len(res)]
        start = int(round(k * period))
        for i in range(pulse_len):
            t = i / sr
            v = (math.sin(TAU * f_res * t) * math.exp(-t / 0.007)
                 + 0.5 * math.sin(TAU * f_res * 0.68 * t) * math.exp(-t / 0.012))
            x[(start + i) % n] += g * v
    half = firings / 2.4               # half the firing rate, a whole number of turns in 1.2 s
    for k, amp in body:
        w = TAU * half * k / sr
        ph = r.uniform(0, TAU)
        for i in range(n):
            x[i] += amp * math.sin(w * i + ph)
    nz = lowpass(noise(n, seed + 1), noise_cut, sr, circular=True)
    nz = highpass(nz, 60, sr, circular=True)
    for i in range(n):
        ph = (i % period) / period
        x[i] += noise_gain * nz[i] * (0.35 + math.exp(-ph * 6.0))
    x = lowpass(x, tone_cut, sr, circular=True)
    x = highpass(x, 20, sr, circular=True)
    return normalise(x), sr


# One engine per car: firing rate (the pitch it idles at), resonances and body (the timbre).
ENGINES = {
    "engine_buggy": {"fire_hz": 70, "res": (230.0, 260.0), "body": ((1, 0.5), (2, 0.3), (3, 0.2)),
                     "noise_gain": 2.2, "noise_cut": 1600, "tone_cut": 2600, "unevenness": (1.0, 0.7), "seed": 51},
    "engine_truck": {"fire_hz": 35, "res": (95.0, 110.0), "body": ((1, 0.5), (2, 0.8), (3, 0.3), (4, 0.2)),
                     "noise_gain": 1.2, "noise_cut": 600, "tone_cut": 1200, "seed": 52},
    "engine_tractor": {"fire_hz": 25, "res": (80.0, 120.0), "body": ((1, 0.9), (2, 0.4), (3, 0.35)),
                       "noise_gain": 1.8, "noise_cut": 700, "tone_cut": 1000, "unevenness": (1.0, 0.6, 0.9),
                       "seed": 53},
    "engine_rally": {"fire_hz": 65, "res": (180.0, 205.0), "body": ((1, 0.2), (2, 0.6), (4, 0.4), (6, 0.2)),
                     "noise_gain": 1.4, "noise_cut": 1400, "tone_cut": 2400, "seed": 54},
    "engine_roadster": {"fire_hz": 60, "res": (200.0, 215.0), "body": ((1, 0.15), (2, 0.5), (4, 0.2)),
                     "noise_gain": 0.9, "noise_cut": 1100, "tone_cut": 2000, "unevenness": (1.0, 0.95, 0.9),
                     "seed": 55},
    "engine_dunehopper": {"fire_hz": 80, "res": (300.0, 300.0), "body": ((1, 0.6), (2, 0.2)),
                          "noise_gain": 2.6, "noise_cut": 2200, "tone_cut": 3200, "unevenness": (1.0,),
                          "seed": 56},
    "engine_monster": {"fire_hz": 40, "res": (85.0, 100.0, 90.0, 105.0), "body": ((1, 0.6), (2, 0.9), (3, 0.5),
                       (5, 0.2)), "noise_gain": 2.0, "noise_cut": 650, "tone_cut": 1100, "seed": 57},
    "engine_rover": {"fire_hz": 55, "res": (400.0, 420.0), "body": ((1, 0.1), (3, 0.4), (5, 0.3)),
                     "noise_gain": 0.4, "noise_cut": 3000, "tone_cut": 3500, "unevenness": (1.0,), "seed": 58},
    "engine_trophy": {"fire_hz": 75, "res": (160.0, 190.0, 175.0, 200.0), "body": ((1, 0.3), (2, 0.7), (4, 0.5),
                      (8, 0.2)), "noise_gain": 1.7, "noise_cut": 1300, "tone_cut": 2800,
                      "unevenness": (1.0, 0.9, 0.97, 0.88, 0.95, 0.92, 0.99, 0.86), "seed": 59},
}


# --------------------------------------------------------------------------------- the music
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
CHORDS = {"": [0, 4, 7], "m": [0, 3, 7]}
NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
        "A#": 10, "B": 11}


def chord_notes(name):
    root = name[:2] if len(name) > 1 and name[1] == "#" else name[:1]
    quality = name[len(root):]
    return NOTE[root], CHORDS[quality]


def degree_midi(tonic, scale, d):
    i = d - 1
    return tonic + 12 * (i // 7) + scale[i % 7]


def parse_melody(text):
    """'5.2 3.1 r.2 | ...' -> [(degree or None, eighths)] per bar."""
    bars = []
    for bar in text.split("|"):
        notes = []
        for tok in bar.split():
            d, e = tok.split(".")
            notes.append((None if d == "r" else int(d), int(e)))
        bars.append(notes)
    return bars


class Song:
    """A loop: every voice is written into one buffer, and tails wrap around the end."""

    def __init__(self, bpm, beats_per_bar, bars, sr=SR_MUSIC):
        self.sr = sr
        self.beat = 60.0 / bpm
        self.bpb = beats_per_bar
        self.bars = bars
        self.n = int(round(bars * beats_per_bar * self.beat * sr))
        self.buses = {}

    def at(self, bar, eighth=0.0):
        return int(round((bar * self.bpb + eighth / 2.0) * self.beat * self.sr)) % self.n

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = [0.0] * self.n
        return self.buses[name]

    def put(self, bus, samples, start, gain):
        mix_into(self.bus(bus), samples, start, gain, wrap=True)

    def echo(self, bus, delay_beats, feedback, mix):
        """A feedback echo over the loop (circular, so the echoes of the end land at the start)."""
        x = self.bus(bus)
        d = int(delay_beats * self.beat * self.sr)
        y = list(x)
        for _ in range(2):
            for i in range(self.n):
                y[i] = x[i] + feedback * y[i - d]
        self.buses[bus] = [a + mix * (b - a) for a, b in zip(x, y)]

    def render(self, gains):
        out = [0.0] * self.n
        for name, g in gains.items():
            for i, v in enumerate(self.buses.get(name, [])):
                out[i] += g * v
        out = highpass(out, 25, self.sr, circular=True)
        return normalise(out)


# Timbres: (harmonic, amplitude, phase) lists; tables are built per band limit and cached.
TIMBRE_SPECS = {
    "pad": [(k, 1.0 / k ** 1.2, 0.3 * k) for k in range(1, 9)],
    "pluck": [(k, 1.0 / k ** 1.4, 0.0) for k in range(1, 9)],
    "flute": [(1, 1.0, 0), (2, 0.28, 0), (3, 0.14, 0), (4, 0.05, 0)],
    "square": [(k, (1.0 / k) if k % 2 else 0.12 / k, 0.0) for k in range(1, 11)],
    "bass": [(1, 1.0, 0), (2, 0.5, 0), (3, 0.3, 0), (4, 0.14, 0), (5, 0.08, 0)],
    "marimba": [(1, 1.0, 0), (4, 0.3, 0), (10, 0.05, 0)],
}
_TABLES = {}


def timbre_table(timbre, freq, sr):
    """The wavetable of `timbre` keeping only the harmonics below 0.45 x the sample rate."""
    top = int(0.45 * sr / freq)
    parts = [h for h in TIMBRE_SPECS[timbre] if h[0] <= top] or TIMBRE_SPECS[timbre][:1]
    key = (timbre, len(parts))
    if key not in _TABLES:
        _TABLES[key] = table(parts)
    return _TABLES[key]


def voice(song, bus, timbre, midi, start, seconds, gain, kind="sustain", vibrato=0.0, detune=0.0):
    sr = song.sr
    f0 = midi_freq(midi) * (1 + detune)
    tab = timbre_table(timbre, f0 * (1 + vibrato), sr)
    if kind == "sustain":         # pads and leads
        rel = 0.12 if timbre != "pad" else 0.35
        n = int((seconds + rel) * sr)
        y = osc(tab, f0, n, sr, vibrato=vibrato, vib_rate=5.2, vib_delay=0.18)
        att = 0.02 if timbre != "pad" else 0.12
        env = envelope(n, sr, att, 0.15, 0.75, rel, seconds)
    else:                         # plucked: bass, arps, marimba
        tau = {"bass": 0.35, "pluck": 0.22, "marimba": 0.16}.get(timbre, 0.25)
        n = int(min(seconds + 0.05, 6 * tau) * sr) if timbre == "bass" else int(5 * tau * sr)
        y = osc(tab, f0, n, sr)
        env = expdecay(n, sr, tau, 0.004)
        if timbre == "bass":                # damp at the note's end
            cut = int(seconds * sr)
            for i in range(cut, n):
                env[i] *= max(0.0, 1.0 - (i - cut) / (0.05 * sr))
    song.put(bus, [a * b for a, b in zip(y, env)], start, gain)


def kick(song, start, gain=1.0):
    sr = song.sr
    n = int(0.3 * sr)
    ph = 0.0
    y = [0.0] * n
    for i in range(n):
        t = i / sr
        f = 45 + 90 * math.exp(-t / 0.03)
        ph += TAU * f / sr
        y[i] = math.sin(ph) * math.exp(-t / 0.12)
    song.put("drums", y, start, gain)


def snare(song, start, gain=1.0, seed=0):
    sr = song.sr
    n = int(0.22 * sr)
    nz = highpass(noise(n, 100 + seed % 7), 1200, sr)
    y = [0.0] * n
    for i in range(n):
        t = i / sr
        y[i] = 0.7 * nz[i] * math.exp(-t / 0.06) + 0.5 * math.sin(TAU * 185 * t) * math.exp(-t / 0.03)
    song.put("drums", y, start, gain)


def hat(song, start, gain=1.0, open_=False, seed=0):
    sr = song.sr
    n = int((0.2 if open_ else 0.06) * sr)
    nz = highpass(noise(n, 200 + seed % 5), 6000, sr)
    tau = 0.07 if open_ else 0.015
    song.put("drums", [v * math.exp(-i / (tau * sr)) for i, v in enumerate(nz)], start, gain)


def shaker(song, start, gain=1.0, seed=0):
    sr = song.sr
    n = int(0.07 * sr)
    nz = highpass(noise(n, 300 + seed % 5), 4000, sr)
    song.put("drums", [v * math.sin(math.pi * i / n) ** 2 for i, v in enumerate(nz)], start, gain)


def clap(song, start, gain=1.0, seed=0):
    sr = song.sr
    n = int(0.2 * sr)
    nz = bandpass(noise(n, 400 + seed % 5), 1500, 1.0, sr)
    y = [0.0] * n
    for i in range(n):
        t = i / sr
        burst = sum(math.exp(-(t - o) / 0.006) for o in (0.0, 0.011, 0.022) if t >= o)
        y[i] = nz[i] * (0.6 * burst + 0.5 * math.exp(-t / 0.05))
    song.put("drums", y, start, gain)


def crash(song, start, gain=1.0):
    sr = song.sr
    n = int(1.4 * sr)
    nz = highpass(noise(n, 500), 5000, sr)
    song.put("drums", [v * math.exp(-i / (0.45 * sr)) for i, v in enumerate(nz)], start, gain)


def write_melody(song, bus, timbre, tonic, scale, bars_text, first_bar, gain, vibrato=0.0,
                 eighths_per_bar=8, kind="sustain", octave=0):
    bars = parse_melody(bars_text)
    for b, notes in enumerate(bars):
        total = sum(e for _, e in notes)
        assert total == eighths_per_bar, (bus, first_bar + b, total)
        pos = 0
        for d, e in notes:
            if d is not None:
                secs = e * song.beat / 2 * 0.92
                voice(song, bus, timbre, degree_midi(tonic, scale, d) + 12 * octave,
                      song.at(first_bar + b, pos), secs, gain, kind, vibrato)
            pos += e


def write_chords(song, progression, base=55, pad_gain=0.12, arp=None, arp_gain=0.16,
                 bass_pattern=None, bass_gain=0.5):
    """Pads, an optional arpeggio pattern and a bass line for every bar of the progression.

    arp: list of (eighth, chord index 0..5) per bar; bass_pattern: (eighth, interval, eighths).
    """
    bar_secs = song.bpb * song.beat
    for b, name in enumerate(progression):
        root, quality = chord_notes(name)
        # voice the triad near `base`
        notes = []
        for iv in quality:
            m = 48 + root + iv
            while m < base:
                m += 12
            while m >= base + 12:
                m -= 12
            notes.append(m)
        notes.sort()
        for m in notes:
            for dt in (-0.003, 0.003):
                voice(song, "pad", "pad", m, song.at(b), bar_secs * 0.98, pad_gain, detune=dt)
        if arp:
            tones = notes + [m + 12 for m in notes]
            for eighth, idx in arp:
                voice(song, "arp", "pluck", tones[idx], song.at(b, eighth), song.beat / 2,
                      arp_gain, "pluck")
        if bass_pattern:
            bass_root = 36 + root
            if bass_root > 45:
                bass_root -= 12
            for eighth, iv, dur in bass_pattern:
                voice(song, "bass", "bass", bass_root + iv, song.at(b, eighth),
                      dur * song.beat / 2 * 0.9, bass_gain, "pluck")


def music_menu_1():
    """Calm and friendly, C major, 92 bpm, 16 bars (about 42 s)."""
    s = Song(92, 4, 16)
    prog = "C Am F G C Em F G Am F C G F G C G".split()
    write_chords(s, prog, base=55, pad_gain=0.1,
                 arp=[(0, 0), (1, 1), (2, 2), (3, 4), (4, 3), (5, 2), (6, 1), (7, 2)], arp_gain=0.12,
                 bass_pattern=[(0, 0, 3), (3, 7, 1), (4, 12, 2), (6, 7, 2)], bass_gain=0.42)
    a = ("5.2 3.1 5.1 8.3 7.1 | 6.4 5.2 3.2 | 4.2 6.2 8.2 6.2 | 5.6 r.2 |"
         "5.2 3.1 5.1 8.3 9.1 | 10.4 9.2 7.2 | 8.2 6.2 4.2 6.2 | 5.3 4.1 2.2 r.2")
    b = ("3.1 5.1 8.2 7.2 6.2 | 6.3 8.1 6.2 4.2 | 5.2 8.2 10.2 9.2 | 9.6 r.2 |"
         "8.2 6.1 8.1 11.3 10.1 | 9.2 7.2 5.2 9.2 | 8.6 r.2 | 5.1 6.1 7.2 9.2 7.2")
    write_melody(s, "lead", "flute", 60, MAJOR, a, 0, 0.3, vibrato=0.006)
    write_melody(s, "lead", "marimba", 72, MAJOR, b, 8, 0.32, kind="pluck")
    write_melody(s, "lead", "flute", 60, MAJOR, b, 8, 0.16, vibrato=0.006)
    for bar in range(16):
        kick(s, s.at(bar, 0), 0.55)
        kick(s, s.at(bar, 4), 0.4)
        for e in range(8):
            shaker(s, s.at(bar, e), 0.12 if e % 2 else 0.07, seed=bar * 8 + e)
        snare(s, s.at(bar, 2), 0.12, seed=bar)
        snare(s, s.at(bar, 6), 0.12, seed=bar + 3)
    s.echo("lead", 0.75, 0.3, 0.35)
    s.echo("arp", 1.5, 0.25, 0.3)
    return s.render({"pad": 1.0, "arp": 1.0, "bass": 1.0, "lead": 1.0, "drums": 0.8}), s.sr


def music_menu_2():
    """A gentle waltz, G major, 3/4 at 104 bpm, 24 bars (about 42 s)."""
    s = Song(104, 3, 24)
    prog = ("G D Em C G C D D G D Em C G C D G C D Bm Em C Am D D").split()
    write_chords(s, prog, base=55, pad_gain=0.09,
                 arp=[(2, 0), (3, 1), (4, 2), (5, 1)], arp_gain=0.1,
                 bass_pattern=[(0, 0, 2), (2, 7, 2), (4, 12, 2)], bass_gain=0.4)
    a = ("3.2 5.2 8.2 | 7.4 5.2 | 6.2 5.2 3.2 | 6.2 5.2 4.2 | 3.4 5.2 | 6.2 8.2 6.2 | 5.6 |"
         " 9.2 7.2 5.2")
    a2 = ("3.2 5.2 8.2 | 9.4 7.2 | 8.2 6.2 5.2 | 6.4 4.2 | 5.2 3.2 5.2 | 8.4 6.2 | 5.2 7.2 9.2 |"
          " 8.6")
    b = ("8.2 6.2 8.2 | 9.4 5.2 | 10.4 7.2 | 8.2 6.2 3.2 | 4.2 6.2 8.2 | 9.2 8.2 6.2 | 7.4 9.2 |"
         " 7.2 5.2 2.2")
    write_melody(s, "lead", "marimba", 67, MAJOR, a, 0, 0.36, eighths_per_bar=6, kind="pluck")
    write_melody(s, "lead", "flute", 67, MAJOR, a2, 8, 0.26, vibrato=0.007, eighths_per_bar=6)
    write_melody(s, "lead", "marimba", 67, MAJOR, a2, 8, 0.14, eighths_per_bar=6, kind="pluck",
                 octave=1)
    write_melody(s, "lead", "flute", 67, MAJOR, b, 16, 0.26, vibrato=0.007, eighths_per_bar=6)
    for bar in range(24):
        kick(s, s.at(bar, 0), 0.45)
        shaker(s, s.at(bar, 2), 0.1, seed=bar)
        shaker(s, s.at(bar, 4), 0.1, seed=bar + 1)
        if bar % 4 == 3:
            shaker(s, s.at(bar, 5), 0.07, seed=bar + 2)
    s.echo("lead", 1.0, 0.28, 0.3)
    return s.render({"pad": 1.0, "arp": 1.0, "bass": 1.0, "lead": 1.0, "drums": 0.8}), s.sr


def music_level_1():
    """Upbeat driving loop, A minor, 132 bpm, 24 bars (about 44 s)."""
    s = Song(132, 4, 24)
    prog = ("Am F C G Am F C G F G Em Am F G Am G Dm Am F G Dm Am G G").split()
    write_chords(s, prog, base=57, pad_gain=0.07,
                 arp=[(e, (0, 1, 2, 1, 3, 2, 1, 2)[e]) for e in range(8)], arp_gain=0.09,
                 bass_pattern=[(e, 12 if e in (3, 7) else 0, 1) for e in range(8)], bass_gain=0.42)
    verse = ("1.1 3.1 5.2 5.1 3.1 5.2 | 6.2 5.1 6.1 8.4 | 7.1 5.1 3.2 5.2 3.2 | 2.3 0.1 2.2 r.2 |"
             "1.1 3.1 5.2 8.2 5.2 | 6.2 8.1 6.1 3.4 | 5.1 7.1 8.2 7.1 5.1 3.2 | 2.6 r.2")
    chorus = ("8.2 8.1 9.1 10.2 8.2 | 9.3 7.1 5.2 7.2 | 9.2 7.1 5.1 7.2 5.2 | 8.6 r.2 |"
              "8.2 8.1 9.1 10.2 11.2 | 12.3 11.1 9.2 7.2 | 8.4 10.2 8.2 | 7.2 9.2 7.2 5.2")
    bridge = ("4.3 6.1 8.4 | 8.2 5.2 3.2 5.2 | 6.3 8.1 10.4 | 9.2 7.2 5.2 2.2 |"
              "4.3 6.1 8.2 11.2 | 10.4 8.2 5.2 | 7.2 9.2 11.2 9.2 | 7.4 5.2 2.2")
    write_melody(s, "lead", "square", 69, MINOR, verse, 0, 0.2, vibrato=0.005)
    write_melody(s, "lead", "square", 69, MINOR, chorus, 8, 0.22, vibrato=0.005)
    write_melody(s, "lead", "flute", 69, MINOR, chorus, 8, 0.12, octave=-1)
    write_melody(s, "lead", "pluck", 69, MINOR, bridge, 16, 0.3, kind="pluck")
    write_melody(s, "lead", "flute", 69, MINOR, bridge, 16, 0.14, vibrato=0.006)
    for bar in range(24):
        kick(s, s.at(bar, 0), 0.8)
        kick(s, s.at(bar, 4), 0.8)
        kick(s, s.at(bar, 5), 0.45)
        snare(s, s.at(bar, 2), 0.5, seed=bar)
        snare(s, s.at(bar, 6), 0.5, seed=bar + 1)
        for e in range(8):
            hat(s, s.at(bar, e), 0.18 if e % 2 == 0 else 0.1, seed=e)
        if bar % 8 == 7:                    # a fill into the next section
            for e in (6.5, 7, 7.5):
                snare(s, s.at(bar, e), 0.35, seed=int(e * 2))
        if bar % 8 == 0:
            crash(s, s.at(bar, 0), 0.18)
    s.echo("lead", 0.75, 0.25, 0.25)
    return s.render({"pad": 1.0, "arp": 1.0, "bass": 1.0, "lead": 1.0, "drums": 0.9}), s.sr


def music_level_2():
    """Bouncy and bright, D major, 140 bpm, 24 bars (about 41 s)."""
    s = Song(140, 4, 24)
    prog = ("D A Bm G D A G A G A F#m Bm G A D D Em G D A Em G A A").split()
    write_chords(s, prog, base=57, pad_gain=0.07,
                 arp=[(1, 0), (3, 1), (5, 2), (7, 1)], arp_gain=0.1,
                 bass_pattern=[(0, 0, 2), (2, 0, 1), (3, 7, 1), (4, 12, 2), (6, 7, 2)],
                 bass_gain=0.45)
    a = ("8.1 r.1 8.1 9.1 10.2 8.2 | 9.1 r.1 9.1 10.1 12.2 9.2 | 10.1 r.1 10.1 12.1 13.2 10.2 |"
         " 11.3 10.1 9.4 | 8.1 r.1 8.1 9.1 10.2 12.2 | 12.2 11.1 10.1 9.4 | 8.2 9.2 11.2 10.2 |"
         " 9.6 r.2")
    b = ("11.2 11.1 12.1 13.2 11.2 | 12.2 12.1 13.1 14.2 12.2 | 13.3 12.1 10.4 |"
         " 10.2 9.2 8.2 6.2 | 11.2 11.1 12.1 13.2 15.2 | 14.3 13.1 12.4 | 15.4 12.2 10.2 | 8.4 r.4")
    c = ("9.2 11.2 13.2 11.2 | 11.2 13.2 15.2 13.2 | 12.3 10.1 8.4 | 9.2 12.2 14.2 12.2 |"
         " 9.2 11.2 13.2 16.2 | 15.3 13.1 11.4 | 12.2 14.2 16.2 14.2 | 12.2 11.2 10.2 9.2")
    write_melody(s, "lead", "square", 50, MAJOR, a, 0, 0.2, vibrato=0.004)
    write_melody(s, "lead", "square", 50, MAJOR, b, 8, 0.2, vibrato=0.004)
    write_melody(s, "lead", "marimba", 50, MAJOR, b, 8, 0.16, kind="pluck", octave=1)
    write_melody(s, "lead", "marimba", 50, MAJOR, c, 16, 0.34, kind="pluck")
    write_melody(s, "lead", "flute", 50, MAJOR, c, 16, 0.1, vibrato=0.006)
    for bar in range(24):
        for beat in range(4):
            kick(s, s.at(bar, beat * 2), 0.75)
            hat(s, s.at(bar, beat * 2 + 1), 0.16, open_=True, seed=beat)
        clap(s, s.at(bar, 2), 0.4, seed=bar)
        clap(s, s.at(bar, 6), 0.4, seed=bar + 1)
        if bar % 8 == 7:
            for e in (6, 6.5, 7, 7.5):
                snare(s, s.at(bar, e), 0.3, seed=int(e * 2))
        if bar % 8 == 0:
            crash(s, s.at(bar, 0), 0.16)
    s.echo("lead", 0.75, 0.25, 0.25)
    s.echo("arp", 0.5, 0.2, 0.2)
    return s.render({"pad": 1.0, "arp": 1.0, "bass": 1.0, "lead": 1.0, "drums": 0.85}), s.sr


SOUNDS = {
    "engine_loop": engine_loop, **{name: (lambda kw=kw: engine_loop(**kw)) for name, kw in ENGINES.items()},
    "coin": sfx_coin, "fuel": sfx_fuel, "click": sfx_click,
    "cup": sfx_cup, "purchase": sfx_purchase, "popup": sfx_popup, "fail": sfx_fail,
    "win": sfx_win,
}
MUSIC = {"menu_1": music_menu_1, "menu_2": music_menu_2, "level_1": music_level_1,
         "level_2": music_level_2}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("names", nargs="*", help="sounds or tracks to make (default: all)")
    ap.add_argument("--root", default=ROOT, help="the repository root (default: %(default)s)")
    ap.add_argument("--keep-wav", metavar="DIR", help="also keep the WAV files in DIR")
    args = ap.parse_args(argv)
    if shutil.which("sndfile-convert") is None:
        sys.exit("synth.py: sndfile-convert not found (Debian package sndfile-programs)")
    jobs = [(k, v, "Sounds") for k, v in SOUNDS.items()] + [(k, v, "Music") for k, v in MUSIC.items()]
    if args.names:
        unknown = set(args.names) - {j[0] for j in jobs}
        if unknown:
            sys.exit(f"synth.py: unknown names: {', '.join(sorted(unknown))}")
        jobs = [j for j in jobs if j[0] in args.names]
    with tempfile.TemporaryDirectory() as tmp:
        wav_dir = args.keep_wav or tmp
        os.makedirs(wav_dir, exist_ok=True)
        for name, make, folder in jobs:
            samples, sr = make()
            wav = os.path.join(wav_dir, name + ".wav")
            write_wav(wav, samples, sr)
            ogg = os.path.join(args.root, "assets", folder, name + ".ogg")
            to_ogg(wav, ogg)
            print(f"{folder}/{name}.ogg  {len(samples) / sr:6.2f} s  {sr} Hz  "
                  f"{os.path.getsize(ogg) // 1024} KiB")


if __name__ == "__main__":
    main()
