#!/usr/bin/env python3
"""Writes the parallax scenery strips of assets/Sprites/Scenery/: per theme a far layer (a ridge of
hills or peaks) and a mid layer (a low band of land with trees, cacti, rocks or craters on it).

Each strip is one tile 1536 px wide (drawn 1536 x 600, its empty top cut away) that repeats without a
seam: every ridge is a sum of sines whose periods divide the tile's width, and no object crosses
the tile's edges. Flat shapes, a dark outline, two or three shades a surface. Python 3 standard
library only, deterministic: edit and re-run, do not hand-edit the SVGs.

    python3 tools/levels/scenery_art.py
"""
import math
import os
import random

W, H = 1536, 600
OUT = "#2b2233"
HERE = os.path.dirname(os.path.abspath(__file__))
DEST = os.path.join(HERE, "..", "..", "assets", "Sprites", "Scenery")


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def ridge(base, waves, step=16):
    """Points of a periodic ridge line from x = 0 to W (y down, pixels)."""
    pts = []
    for x in range(0, W + 1, step):
        y = base
        for amp, k, phase, sharp in waves:
            s = math.sin(2 * math.pi * k * x / W + phase)
            y -= amp * (1 - abs(s) if sharp else s)
        pts.append((x, y))
    return pts


def fill_below(pts, colour, extra=""):
    d = "M0 " + f(H) + " " + " ".join(f"L{f(x)} {f(y)}" for x, y in pts) + f" L{W} {H} Z"
    return f'<path d="{d}" fill="{colour}" {extra}/>'


def line(pts, colour, width, extra=""):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linejoin="round" stroke-linecap="butt" {extra}/>')


def shifted(pts, dy):
    return [(x, y + dy) for x, y in pts]


def height_at(pts, x):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts[-1][1]


def far_layer(top, base, shade, waves, band, outline_opacity=0.55):
    pts = ridge(380, waves)
    b = fill_below(pts, band)                       # the lit band along the top
    b += fill_below(shifted(pts, 26), top)          # the face
    b += fill_below(shifted(pts, 150), base)        # the foot, darker
    b += fill_below(shifted(pts, 260), shade)
    b += line(pts, OUT, 6, f'opacity="{outline_opacity}"')
    return b


# -- objects of the mid layers; (x, y) is the foot on the ground line, s the scale -----------------

def tree(x, y, s, leaf, leaf_dark, trunk="#7a4e2a"):
    b = f'<rect x="{f(x - 9 * s)}" y="{f(y - 70 * s)}" width="{f(18 * s)}" height="{f(74 * s)}" rx="{f(5 * s)}" fill="{trunk}" stroke="{OUT}" stroke-width="{f(5 * s)}"/>'
    for dx, dy, r in ((-30, -96, 44), (30, -100, 42), (0, -140, 52)):
        b += f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(r * s + 4 * s)}" fill="{OUT}"/>'
    for dx, dy, r in ((-30, -96, 44), (30, -100, 42), (0, -140, 52)):
        b += f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(r * s)}" fill="{leaf}"/>'
    b += f'<circle cx="{f(x + 22 * s)}" cy="{f(y - 92 * s)}" r="{f(30 * s)}" fill="{leaf_dark}"/>'
    b += f'<circle cx="{f(x - 16 * s)}" cy="{f(y - 154 * s)}" r="{f(16 * s)}" fill="#ffffff" opacity="0.25"/>'
    return b


def pine(x, y, s, leaf, leaf_dark, trunk="#5a3a22"):
    b = f'<rect x="{f(x - 8 * s)}" y="{f(y - 30 * s)}" width="{f(16 * s)}" height="{f(34 * s)}" fill="{trunk}" stroke="{OUT}" stroke-width="{f(5 * s)}"/>'
    for i, (w, top) in enumerate(((70, 150), (56, 200), (40, 244))):
        y0 = y - 24 * s - i * 50 * s
        pts = [(x, y - top * s), (x + w * s, y0), (x - w * s, y0)]
        d = "M" + " L".join(f"{f(px)} {f(py)}" for px, py in pts) + " Z"
        b += f'<path d="{d}" fill="{leaf}" stroke="{OUT}" stroke-width="{f(6 * s)}" stroke-linejoin="round"/>'
        d2 = f"M{f(x)} {f(y - top * s)} L{f(x + w * s)} {f(y0)} L{f(x + 8 * s)} {f(y0)} Z"
        b += f'<path d="{d2}" fill="{leaf_dark}"/>'
    return b


def cactus(x, y, s, green="#5a9a3a", dark="#3f7a2a"):
    def arm(ax, ay, w, h):
        return (f'<rect x="{f(ax)}" y="{f(ay)}" width="{f(w)}" height="{f(h)}" rx="{f(w / 2)}" '
                f'fill="{green}" stroke="{OUT}" stroke-width="{f(5 * s)}"/>')
    b = arm(x - 50 * s, y - 130 * s, 26 * s, 70 * s) + arm(x - 50 * s, y - 84 * s, 50 * s, 24 * s)
    b += arm(x + 24 * s, y - 160 * s, 26 * s, 80 * s) + arm(x + 4 * s, y - 104 * s, 46 * s, 24 * s)
    b += arm(x - 18 * s, y - 190 * s, 36 * s, 194 * s)
    b += f'<rect x="{f(x + 4 * s)}" y="{f(y - 180 * s)}" width="{f(8 * s)}" height="{f(176 * s)}" rx="{f(4 * s)}" fill="{dark}"/>'
    return b


def rock(x, y, s, face, dark):
    pts = [(x - 60 * s, y + 4), (x - 48 * s, y - 40 * s), (x - 10 * s, y - 62 * s), (x + 34 * s, y - 50 * s),
           (x + 62 * s, y + 4)]
    d = "M" + " L".join(f"{f(px)} {f(py)}" for px, py in pts) + " Z"
    b = f'<path d="{d}" fill="{face}" stroke="{OUT}" stroke-width="{f(6 * s)}" stroke-linejoin="round"/>'
    d2 = f"M{f(x - 10 * s)} {f(y - 62 * s)} L{f(x + 34 * s)} {f(y - 50 * s)} L{f(x + 62 * s)} {f(y + 4)} L{f(x + 6 * s)} {f(y + 4)} Z"
    return b + f'<path d="{d2}" fill="{dark}"/>'


def barn(x, y, s):
    b = f'<rect x="{f(x - 70 * s)}" y="{f(y - 110 * s)}" width="{f(140 * s)}" height="{f(114 * s)}" fill="#c8443a" stroke="{OUT}" stroke-width="{f(6 * s)}"/>'
    d = f"M{f(x - 84 * s)} {f(y - 106 * s)} L{f(x)} {f(y - 180 * s)} L{f(x + 84 * s)} {f(y - 106 * s)} Z"
    b += f'<path d="{d}" fill="#8a2c2a" stroke="{OUT}" stroke-width="{f(6 * s)}" stroke-linejoin="round"/>'
    b += f'<rect x="{f(x - 26 * s)}" y="{f(y - 64 * s)}" width="{f(52 * s)}" height="{f(68 * s)}" fill="#f3e2c0" stroke="{OUT}" stroke-width="{f(5 * s)}"/>'
    b += f'<path d="M{f(x - 26 * s)} {f(y - 64 * s)} L{f(x + 26 * s)} {f(y + 4)} M{f(x + 26 * s)} {f(y - 64 * s)} L{f(x - 26 * s)} {f(y + 4)}" stroke="{OUT}" stroke-width="{f(4 * s)}"/>'
    return b


def crater(x, y, s, rim, pit):
    b = f'<ellipse cx="{f(x)}" cy="{f(y - 6 * s)}" rx="{f(74 * s)}" ry="{f(22 * s)}" fill="{rim}" stroke="{OUT}" stroke-width="{f(5 * s)}"/>'
    b += f'<ellipse cx="{f(x + 4 * s)}" cy="{f(y - 4 * s)}" rx="{f(52 * s)}" ry="{f(13 * s)}" fill="{pit}"/>'
    return b


def mid_layer(land, land_dark, band, place, rng, count, waves, margin=120):
    pts = ridge(470, waves)
    things = ""
    # evenly spread, each nudged a little, never across the tile's edges
    slot = (W - 2 * margin) / count
    xs = [margin + slot * (i + 0.5) + rng.uniform(-0.3, 0.3) * slot for i in range(count)]
    for i, x in enumerate(xs):
        things += place(i, x, height_at(pts, x) + 6)
    b = things
    b += fill_below(pts, band)
    b += fill_below(shifted(pts, 16), land)
    b += fill_below(shifted(pts, 80), land_dark)
    b += line(pts, OUT, 6)
    return b


def svg(body, top):
    """The tile from `top` down: the empty sky above the shapes is cut away, so no pixels are
    blended for nothing (a band spans the whole screen's width)."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H - top}" '
            f'viewBox="0 {top} {W} {H - top}">\n{body}\n</svg>\n')


# Rows of each tile above its tallest shape, cut away.
TOP = {"far": 250, "mid": 150}


def themes():
    rng = random.Random(11)
    yield "meadow_far", far_layer("#8cc7a0", "#76b48c", "#66a37c",
                                  [(60, 1, 0.4, False), (34, 3, 1.3, False), (14, 5, 2.1, False)], "#b9e3c2")
    yield "meadow_mid", mid_layer(
        "#5fae3e", "#4c9532", "#8fd060",
        lambda i, x, y: barn(x, y, 0.8) if i == 2 else
        tree(x, y, rng.uniform(0.75, 1.0), "#4caa34", "#3a8a2a"), rng, 6,
        [(22, 1, 0.0, False), (12, 2, 1.7, False), (6, 6, 0.3, False)])
    yield "desert_far", far_layer("#e0a070", "#c98a5e", "#b87a52",
                                  [(70, 1, 2.0, False), (40, 2, 0.2, True), (16, 4, 1.1, False)], "#f4c896")
    yield "desert_mid", mid_layer(
        "#d9a25e", "#c48a4a", "#f0c47e",
        lambda i, x, y: rock(x, y, rng.uniform(0.8, 1.2), "#b8754a", "#965a38") if i % 3 == 1 else
        cactus(x, y, rng.uniform(0.7, 0.95)), rng, 6,
        [(16, 1, 0.5, False), (10, 3, 2.2, False)])
    yield "mountain_far", far_layer("#9aa8bc", "#8593aa", "#74839a",
                                    [(120, 2, 0.3, True), (60, 3, 1.0, True), (20, 7, 0.5, False)], "#f4f8fc")
    yield "mountain_mid", mid_layer(
        "#7d8a78", "#6a7766", "#a7b39e",
        lambda i, x, y: rock(x, y, rng.uniform(0.8, 1.1), "#8f8a86", "#6e6a66") if i % 4 == 3 else
        pine(x, y, rng.uniform(0.7, 1.0), "#3f7a4a", "#2f6038"), rng, 7,
        [(26, 1, 1.0, False), (14, 3, 0.4, False)])
    yield "forest_far", far_layer("#4a4a7a", "#3e3e6a", "#34345c",
                                  [(50, 1, 0.9, False), (30, 4, 0.1, False), (12, 8, 1.4, False)], "#6a5a8e", 0.7)
    yield "forest_mid", mid_layer(
        "#2f5a34", "#244a2a", "#4f8a3a",
        lambda i, x, y: pine(x, y, rng.uniform(0.8, 1.15), "#2c6a3a", "#1f4f2c"), rng, 8,
        [(18, 1, 0.2, False), (10, 4, 1.9, False)], margin=90)
    yield "moon_far", far_layer("#5a5d66", "#4a4d56", "#3e4048",
                                [(50, 1, 1.6, False), (36, 3, 0.6, True), (10, 6, 0.2, False)], "#8a8d96", 0.8)
    yield "moon_mid", mid_layer(
        "#7c7f88", "#676a72", "#a8abb4",
        lambda i, x, y: rock(x, y, rng.uniform(0.6, 0.9), "#8e9198", "#6c6f76") if i % 2 else
        crater(x, y, rng.uniform(0.8, 1.2), "#9a9da4", "#55585f"), rng, 6,
        [(10, 1, 0.8, False), (6, 3, 0.1, False)])

    yield "beach_far", far_layer("#7fc4d6", "#6ab0c4", "#5a9fb4",
                                 [(80, 1, 0.7, False), (30, 3, 1.9, False), (12, 5, 0.4, False)], "#bfe6ee")
    yield "beach_mid", mid_layer(
        "#e6cf8c", "#d2b874", "#f6e2a6",
        lambda i, x, y: rock(x, y, rng.uniform(0.6, 0.9), "#b9a27a", "#9a845e") if i % 3 == 2 else
        tree(x, y, rng.uniform(0.7, 0.95), "#4fae52", "#3a8c3e", "#8a6a3a"), rng, 6,
        [(12, 1, 1.2, False), (8, 3, 0.3, False)])
    yield "glacier_far", far_layer("#bcd6e8", "#a6c4da", "#92b2ca",
                                   [(110, 2, 0.8, True), (50, 3, 1.7, True), (18, 6, 0.2, False)], "#f2f8fc")
    yield "glacier_mid", mid_layer(
        "#d6e6f0", "#bcd0de", "#f4fafd",
        lambda i, x, y: rock(x, y, rng.uniform(0.7, 1.0), "#a9c2d4", "#88a2b6") if i % 3 == 0 else
        pine(x, y, rng.uniform(0.7, 0.95), "#3c6a5a", "#2c5244"), rng, 7,
        [(20, 1, 0.6, False), (10, 3, 1.4, False)])
    yield "canyon_far", far_layer("#d08a5a", "#bc7648", "#a8663c",
                                  [(90, 1, 1.1, True), (44, 2, 0.4, True), (14, 5, 2.0, False)], "#efb888")
    yield "canyon_mid", mid_layer(
        "#b8693e", "#9c5530", "#d88c5a",
        lambda i, x, y: cactus(x, y, rng.uniform(0.6, 0.85)) if i % 3 == 1 else
        rock(x, y, rng.uniform(0.9, 1.3), "#a65a34", "#844426"), rng, 6,
        [(24, 1, 0.9, True), (12, 3, 0.2, False)])
    yield "mars_far", far_layer("#b8694a", "#a2583c", "#8e4a32",
                                [(70, 1, 0.3, False), (40, 2, 1.5, True), (12, 6, 0.9, False)], "#d8906c", 0.7)
    yield "mars_mid", mid_layer(
        "#a4553a", "#8a442e", "#c8775a",
        lambda i, x, y: crater(x, y, rng.uniform(0.8, 1.2), "#b86a4e", "#6e3424") if i % 2 else
        rock(x, y, rng.uniform(0.6, 0.9), "#9a5038", "#763a28"), rng, 6,
        [(14, 1, 0.4, False), (7, 3, 1.6, False)])
    yield "volcano_far", far_layer("#5a4448", "#4a383c", "#3c2e32",
                                   [(120, 1, 0.5, True), (50, 3, 1.2, True), (16, 6, 0.7, False)], "#c8563a", 0.8)
    yield "volcano_mid", mid_layer(
        "#4a3a38", "#3a2c2a", "#7a4a3a",
        lambda i, x, y: crater(x, y, rng.uniform(0.7, 1.0), "#6a4a40", "#e0602a") if i % 3 == 0 else
        rock(x, y, rng.uniform(0.8, 1.2), "#5a4642", "#3e302c"), rng, 7,
        [(18, 1, 1.3, False), (9, 4, 0.5, False)])


def main():
    os.makedirs(DEST, exist_ok=True)
    for name, body in themes():
        with open(os.path.join(DEST, name + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg(body, TOP[name.rsplit("_", 1)[1]]))


if __name__ == "__main__":
    main()
