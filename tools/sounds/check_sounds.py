#!/usr/bin/env python3
"""Checks the game's sound files as the game will hear them: decodes every .ogg back to PCM
(sndfile-convert) and reports duration, rate, peak and RMS level, DC offset, zero crossings,
clipped samples and, for the loops, the jump at the loop seam.

    python3 tools/sounds/check_sounds.py                  # report, exit 1 on a failed check
    python3 tools/sounds/check_sounds.py --png /tmp/wave  # also draw waveform pictures

Checks: peak below -1 dBFS, no clipped samples, DC offset under 1 %, the loops' seam jump no
larger than the largest step inside the loop, durations in their expected ranges, and all files
together under 3 MB.
"""
import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

LOOPS = {"engine_loop", "menu_1", "menu_2", "level_1", "level_2"}
DURATION = {"engine_loop": (1.0, 2.0), "menu_1": (30, 60), "menu_2": (30, 60),
            "level_1": (30, 60), "level_2": (30, 60)}
DEFAULT_FX_DURATION = (0.02, 2.5)
BUDGET = 3 * 1024 * 1024


def decode(ogg, tmp):
    wav = os.path.join(tmp, os.path.basename(ogg) + ".wav")
    subprocess.run(["sndfile-convert", "-pcm16", ogg, wav], check=True, stdout=subprocess.DEVNULL)
    with wave.open(wav, "rb") as w:
        sr, n, ch = w.getframerate(), w.getnframes(), w.getnchannels()
        raw = w.readframes(n)
    vals = struct.unpack(f"<{n * ch}h", raw)
    return [v / 32768.0 for v in vals[::ch]], sr, ch


def db(v):
    return 20 * math.log10(v) if v > 0 else -120.0


def analyse(name, x, sr):
    n = len(x)
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / n)
    dc = sum(x) / n
    zc = sum(1 for a, b in zip(x, x[1:]) if (a < 0) != (b < 0))
    clipped = sum(1 for v in x if abs(v) >= 32767 / 32768.0)
    steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
    r = {"name": name, "seconds": n / sr, "sr": sr, "peak_db": db(peak), "rms_db": db(rms),
         "dc": dc, "zc_per_s": zc * sr / n, "clipped": clipped,
         "step_max": steps[-1], "step_p99": steps[int(0.99 * (len(steps) - 1))]}
    if name in LOOPS:
        r["seam"] = abs(x[0] - x[-1])
    return r


def problems(r):
    out = []
    if r["peak_db"] >= -1.0:
        out.append(f"peak {r['peak_db']:.2f} dBFS is not under -1 dBFS")
    if r["clipped"]:
        out.append(f"{r['clipped']} clipped samples")
    if abs(r["dc"]) > 0.01:
        out.append(f"DC offset {r['dc']:.4f}")
    lo, hi = DURATION.get(r["name"], DEFAULT_FX_DURATION)
    if not lo <= r["seconds"] <= hi:
        out.append(f"duration {r['seconds']:.2f} s outside {lo}..{hi} s")
    if "seam" in r and r["seam"] > r["step_max"]:
        out.append(f"seam jump {r['seam']:.4f} above the largest inner step {r['step_max']:.4f}")
    return out


def png(path, x, sr, width=1200, height=200):
    """A min/max waveform picture, with a grey line each second and the loop seam wrapped."""
    cols = []
    per = max(1, len(x) // width)
    for c in range(width):
        seg = x[c * per:(c + 1) * per] or [0.0]
        cols.append((min(seg), max(seg)))
    rows = []
    mid = height // 2
    for yy in range(height):
        row = bytearray()
        for c, (lo, hi) in enumerate(cols):
            v = (mid - yy) / mid
            sec = (c * per) // sr != ((c + 1) * per) // sr
            if lo <= v <= hi:
                row += b"\x30\x90\xe0"
            elif sec:
                row += b"\xc0\xc0\xc0"
            elif abs(v) < 1 / mid:
                row += b"\x90\x90\x90"
            else:
                row += b"\xff\xff\xff"
        rows.append(b"\x00" + bytes(row))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    with open(path, "wb") as fh:
        fh.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                    0, 0, 0))
                 + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=ROOT)
    ap.add_argument("--png", metavar="DIR", help="write a waveform picture of each file to DIR")
    args = ap.parse_args(argv)
    files = []
    for folder in ("Sounds", "Music"):
        d = os.path.join(args.root, "assets", folder)
        files += [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith(".ogg")]
    total = sum(os.path.getsize(f) for f in files)
    failed = False
    print(f"{'file':<14}{'sec':>7}{'Hz':>7}{'peak dB':>9}{'rms dB':>8}{'zc/s':>7}{'clip':>6}"
          f"{'seam':>8}{'p99 step':>9}")
    with tempfile.TemporaryDirectory() as tmp:
        for f in files:
            name = os.path.splitext(os.path.basename(f))[0]
            x, sr, ch = decode(f, tmp)
            r = analyse(name, x, sr)
            seam = f"{r['seam']:.4f}" if "seam" in r else "-"
            print(f"{name:<14}{r['seconds']:7.2f}{sr:7d}{r['peak_db']:9.2f}{r['rms_db']:8.1f}"
                  f"{r['zc_per_s']:7.0f}{r['clipped']:6d}{seam:>8}{r['step_p99']:9.4f}")
            bad = problems(r) + ([f"{ch} channels, expected mono"] if ch != 1 else [])
            for p in bad:
                print(f"  FAIL {name}: {p}")
            failed |= bool(bad)
            if args.png:
                os.makedirs(args.png, exist_ok=True)
                png(os.path.join(args.png, name + ".png"), x, sr)
    print(f"total {total / 1024:.0f} KiB of {BUDGET // 1024} KiB")
    if total > BUDGET:
        print("  FAIL: over the size budget")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
