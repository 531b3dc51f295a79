#!/usr/bin/env python3
"""Draws the pictures of the levels added after the first five: sky background, side decoration,
ground fill and edge strip, and the level card icon, in the house style (flat shapes, a dark
outline, two or three shades per surface).

    python3 tools/levels/draw_level_art.py           # (re)write the files
    python3 tools/levels/draw_level_art.py --check   # fail if the committed files are out of date

Writes assets/Sprites/Backgrounds/<id>.svg (1920x1080) and <id>_side.svg (400x1080),
assets/Sprites/Ground/<id>_fill.svg (256x256, tileable) and <id>_edge.svg (256x48, tileable) and
assets/Objects/Levels/<Id>.svg (512x320). Python 3 standard library only, deterministic.
"""

import argparse
import math
import os
import random
import sys

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUTLINE = "#2a1f1a"

THEMES = {
    "Beach": {"sky": ("#2f9fe0", "#8fdcff", "#e8fbff"), "far": "#7ec8e8", "near": "#2f8fc8",
              "ground": "#d9b26a", "ground_dark": "#b88e4a", "ground_light": "#ecd08c",
              "edge": "#f5e3a8", "edge_dark": "#d8bd74", "sun": "#fff3a0", "shape": "sea", "seed": 61},
    "Glacier": {"sky": ("#6fa8e0", "#cfe8ff", "#f4fbff"), "far": "#b8d4ec", "near": "#8cb4d8",
                "ground": "#7fa8c8", "ground_dark": "#5f88a8", "ground_light": "#a8c8e0",
                "edge": "#f2faff", "edge_dark": "#c8e0f0", "sun": "#ffffff", "shape": "peaks", "seed": 62},
    "Canyon": {"sky": ("#e87a3a", "#ffb070", "#ffe0b0"), "far": "#d08a5a", "near": "#a85a34",
               "ground": "#a0502a", "ground_dark": "#7a3a1e", "ground_light": "#c06a3a",
               "edge": "#d88a50", "edge_dark": "#b86a38", "sun": "#fff0c0", "shape": "mesas", "seed": 63},
    "Mars": {"sky": ("#8a3a2a", "#d88860", "#f0c0a0"), "far": "#b8684a", "near": "#9a4a30",
             "ground": "#8a3a1e", "ground_dark": "#6a2a14", "ground_light": "#a85030",
             "edge": "#c86a40", "edge_dark": "#a85030", "sun": "#f8e8d0", "shape": "dunes", "seed": 64},
    "Volcano": {"sky": ("#1a0a14", "#3a1a24", "#7a3020"), "far": "#4a2428", "near": "#2e1a1e",
                "ground": "#6a4a40", "ground_dark": "#4a302a", "ground_light": "#8a665a",
                "edge": "#ff6a20", "edge_dark": "#c83a10", "sun": "#ff9a40", "shape": "volcano", "seed": 65},
}


def sky_defs(theme, height):
    a, b, c = theme["sky"]
    return ('<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/><stop offset="0.85" '
            'stop-color="%s"/></linearGradient></defs>' % (height, a, b, c))


def ridge(rng, width, base, amp, step, kind):
    """A silhouette line: x from 0 to width, y around base (y down)."""
    pts = []
    x = 0.0
    phase = rng.random() * 10.0
    while x <= width:
        t = x / width
        if kind == "peaks":
            y = base - amp * abs(math.sin(t * 9.0 + phase)) ** 0.6
        elif kind == "mesas":
            s = math.sin(t * 5.0 + phase)
            y = base - amp * (1.0 if s > 0.2 else 0.25)
        elif kind == "dunes":
            y = base - amp * (0.5 + 0.5 * math.sin(t * 6.0 + phase)) ** 1.5
        elif kind == "volcano":
            d = abs(t - 0.62)
            y = base - amp * max(0.15, 1.0 - d * 3.2) if d > 0.04 else base - amp * 0.92
        else:  # sea: a low far shore
            y = base - amp * 0.3 * (0.5 + 0.5 * math.sin(t * 4.0 + phase))
        pts.append((round(x, 1), round(y, 1)))
        x += step
    return pts


def layer(points, width, height, fill, stroke=True):
    d = "M 0,%d " % height + " ".join("L %g,%g" % p for p in points) + " L %d,%d Z" % (width, height)
    extra = ' stroke="%s" stroke-width="5" stroke-linejoin="round"' % OUTLINE if stroke else ""
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def decorations(theme, rng, width, height):
    out = []
    shape = theme["shape"]
    if shape == "sea":
        out.append('<rect x="0" y="%d" width="%d" height="%d" fill="#2f8fc8"/>' % (height * 0.62, width, height))
        for i in range(12):
            x = rng.random() * width
            y = height * (0.66 + 0.3 * rng.random())
            out.append('<path d="M %g,%g q 20,-12 40,0 q 20,12 40,0" fill="none" stroke="#bfeaff" '
                       'stroke-width="5" stroke-linecap="round"/>' % (x, y))
        for i in range(4):
            x = 120 + i * width / 4.0 + rng.random() * 120
            base = height * 0.82
            out.append('<path d="M %g,%g Q %g,%g %g,%g" fill="none" stroke="%s" stroke-width="22" '
                       'stroke-linecap="round"/>' % (x, base, x + 30, base - 160, x + 10, base - 300, OUTLINE))
            out.append('<path d="M %g,%g Q %g,%g %g,%g" fill="none" stroke="#9a6a3a" stroke-width="14" '
                       'stroke-linecap="round"/>' % (x, base, x + 30, base - 160, x + 10, base - 300))
            for k in range(6):
                ang = math.pi * (0.1 + k / 5.0 * 0.8)
                ex, ey = x + 10 + 130 * math.cos(ang), base - 300 - 60 * math.sin(ang) + 40
                out.append('<path d="M %g,%g Q %g,%g %g,%g" fill="none" stroke="%s" stroke-width="20" '
                           'stroke-linecap="round"/>' % (x + 10, base - 300, (x + 10 + ex) / 2, base - 360, ex, ey,
                                                         OUTLINE))
                out.append('<path d="M %g,%g Q %g,%g %g,%g" fill="none" stroke="#3aa040" stroke-width="12" '
                           'stroke-linecap="round"/>' % (x + 10, base - 300, (x + 10 + ex) / 2, base - 360, ex, ey))
    elif shape in ("dunes", "volcano"):
        for i in range(60 if shape == "dunes" else 90):
            x, y = rng.random() * width, rng.random() * height * 0.5
            r = 1.5 + rng.random() * 2.5
            colour = "#fff0e0" if shape == "dunes" else "#ffb060"
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" fill-opacity="0.7"/>' % (x, y, r, colour))
    return out


def background(theme, width, height, sun=True):
    rng = random.Random(theme["seed"] * 7 + width)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
         % (width, height, width, height), sky_defs(theme, height),
         '<rect x="0" y="0" width="%d" height="%d" fill="url(#sky)"/>' % (width, height)]
    if sun:
        cx, cy, r = width * 0.8, height * 0.2, 90 if theme["shape"] != "Mars" else 60
        s.append('<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.35"/>' % (cx, cy, r * 1.5, theme["sun"]))
        s.append('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="%s" stroke-width="5"/>'
                 % (cx, cy, r, theme["sun"], OUTLINE))
    shape = theme["shape"]
    far_kind = {"sea": "sea", "peaks": "peaks", "mesas": "mesas", "dunes": "dunes", "volcano": "volcano"}[shape]
    if shape == "sea":
        s.extend(decorations(theme, rng, width, height))
    else:
        s.extend(decorations(theme, rng, width, height))
        s.append(layer(ridge(rng, width, height * 0.7, height * 0.35, 24, far_kind), width, height, theme["far"]))
        if shape == "volcano" and width > 1000:
            # the crater's glow and a lava stream down the cone
            s.append('<path d="M %g,%g q 30,120 -10,260 q -30,100 10,200" fill="none" stroke="#ff6a20" '
                     'stroke-width="16" stroke-linecap="round"/>' % (width * 0.62, height * 0.38))
            s.append('<ellipse cx="%g" cy="%g" rx="70" ry="22" fill="#ffb040" stroke="%s" stroke-width="5"/>'
                     % (width * 0.62, height * 0.38, OUTLINE))
        s.append(layer(ridge(rng, width, height * 0.86, height * 0.18, 16,
                             "dunes" if shape != "peaks" else "peaks"), width, height, theme["near"]))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def ground_fill(theme):
    rng = random.Random(theme["seed"])
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
         '<rect x="0" y="0" width="256" height="256" fill="%s"/>' % theme["ground"]]
    # strata bands that wrap left to right
    for band in range(3):
        y0 = 50 + band * 80
        pts = " ".join("%d,%.1f" % (x, y0 + 6 * math.sin(TAU_X(x) + band)) for x in range(0, 257, 8))
        s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="10" stroke-opacity="0.5"/>'
                 % (pts, theme["ground_dark"]))
    for i in range(22):
        x, y = 14 + rng.random() * 228, 14 + rng.random() * 228
        rx, ry = 4 + rng.random() * 8, 3 + rng.random() * 5
        s.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="2"/>'
                 % (x, y, rx, ry, theme["ground_light"], theme["ground_dark"]))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def TAU_X(x):
    return 2.0 * math.pi * x / 256.0


def ground_edge(theme):
    # the strip's top row lies on the ground line; a wavy lower border, periodic over 256 px
    pts = ["M 0,0"]
    for x in range(0, 257, 4):
        y = 30 + 6 * math.sin(TAU_X(x) * 3) + 3 * math.sin(TAU_X(x) * 7 + 1.0)
        pts.append("L %d,%.1f" % (x, y))
    pts.append("L 256,0 Z")
    hl = " ".join("%d,%.1f" % (x, 7 + 2 * math.sin(TAU_X(x) * 5)) for x in range(0, 257, 8))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="48" viewBox="0 0 256 48">',
        '<path d="%s" fill="%s"/>' % (" ".join(pts), theme["edge"]),
        '<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (" ".join(pts[1:-1]).replace("L", "M", 1),
                                                                     theme["edge_dark"]),
        '<polyline points="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="3"/>' % hl,
        "</svg>"]) + "\n"


def card_icon(theme):
    rng = random.Random(theme["seed"] + 5)
    w, h = 512, 320
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
         sky_defs(theme, h), '<rect x="0" y="0" width="%d" height="%d" rx="28" fill="url(#sky)"/>' % (w, h)]
    s.append('<circle cx="400" cy="70" r="34" fill="%s" stroke="%s" stroke-width="4"/>' % (theme["sun"], OUTLINE))
    shape = theme["shape"]
    s.append(layer(ridge(rng, w, h * 0.68, h * 0.4, 8, shape if shape != "sea" else "sea"), w, h, theme["far"]))
    # the track in the foreground: ground with its edge band, rounded with the card
    ground = [(x, 250 + 22 * math.sin(x / 60.0 + 1.0)) for x in range(0, w + 1, 16)]
    d = "M 0,%d " % h + " ".join("L %g,%.1f" % p for p in ground) + " L %d,%d Z" % (w, h)
    s.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % (d, theme["ground"], OUTLINE))
    edge = " ".join("%g,%.1f" % (x, y + 6) for x, y in ground)
    s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="12"/>' % (edge, theme["edge"]))
    s.append('<rect x="3" y="3" width="%d" height="%d" rx="26" fill="none" stroke="%s" stroke-width="6"/>'
             % (w - 6, h - 6, OUTLINE))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def files():
    out = {}
    for level, theme in THEMES.items():
        low = level.lower()
        out[os.path.join("assets", "Sprites", "Backgrounds", low + ".svg")] = background(theme, 1920, 1080)
        out[os.path.join("assets", "Sprites", "Backgrounds", low + "_side.svg")] = background(theme, 400, 1080, False)
        out[os.path.join("assets", "Sprites", "Ground", low + "_fill.svg")] = ground_fill(theme)
        out[os.path.join("assets", "Sprites", "Ground", low + "_edge.svg")] = ground_edge(theme)
        out[os.path.join("assets", "Objects", "Levels", level + ".svg")] = card_icon(theme)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail if the committed files differ")
    args = ap.parse_args()
    stale = []
    for rel, text in files().items():
        path = os.path.join(REPO_ROOT, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except FileNotFoundError:
                stale.append(rel)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for rel in stale:
        print("out of date: " + rel)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
