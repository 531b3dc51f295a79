"""House cross-promotion pictures of two fictional apps of our studio: Pebble Pilot (a paper-plane
flying game) and Harbor Hop (a boat-hopping puzzle). Pictures only: the game draws any words."""
import math
import random

from svgkit import (BLUE, GOLD, GREEN, ORANGE, OUT, RED, WHITE, circle, ellipse, f, group, lin,
                    path, poly, rad, rect, rr_path, star_points, stroke, svg)


def _outlined_polys(polys, o):
    """Polygons (points, colour) merged under one outline."""
    b = "".join(poly(p, OUT, stroke(OUT, 2 * o)) for p, _ in polys)
    return b + "".join(poly(p, c) for p, c in polys)


def paper_plane(o=6):
    """A paper plane pointing right, nose at (260, 0), in its own coordinates."""
    nose, tail, fold, keel, under = (260, 0), (0, -46), (92, 14), (118, 78), (40, 30)
    return _outlined_polys([([nose, tail, fold], WHITE), ([nose, tail, under], "#e6f1fa"),
                            ([nose, fold, keel], "#9cc0de"), ([fold, keel, (84, 44)], "#7fa6c8")],
                           o)


def pebble(cx, cy, rx, ry, colour, shade, grass=None):
    b = ellipse(cx, cy, rx, ry, OUT, stroke(OUT, 10))
    b += ellipse(cx, cy, rx, ry, colour)
    b += path(f"M{f(cx - rx)} {f(cy)} A{f(rx)} {f(ry)} 0 0 0 {f(cx + rx)} {f(cy)} "
              f"A{f(rx)} {f(ry * 0.55)} 0 0 1 {f(cx - rx)} {f(cy)} Z", shade)
    b += ellipse(cx - rx * 0.35, cy - ry * 0.45, rx * 0.3, ry * 0.16, WHITE, 'opacity="0.35"')
    if grass:
        b += path(f"M{f(cx - rx * 0.8)} {f(cy - ry * 0.6)} Q{f(cx)} {f(cy - ry * 1.35)} "
                  f"{f(cx + rx * 0.8)} {f(cy - ry * 0.6)} Q{f(cx)} {f(cy - ry * 0.9)} "
                  f"{f(cx - rx * 0.8)} {f(cy - ry * 0.6)} Z", grass, stroke(OUT, 6))
    return b


def _trail(points, width=10, colour=WHITE):
    d = "M" + " ".join(f"{f(x)} {f(y)}" for x, y in points[:1])
    for (x0, y0), (x1, y1) in zip(points[1::2], points[2::2]):
        d += f" Q{f(x0)} {f(y0)} {f(x1)} {f(y1)}"
    return path(d, "none", f'{stroke(colour, width)} stroke-dasharray="22 18" opacity="0.9"')


def pebble_pilot_banner():
    w, h = 1536, 768
    rng = random.Random(3)
    defs = lin("sky", 0, 0, 0, h, [(0, "#3fb6d8"), (0.7, "#aee6e8"), (1, "#ffe2b8")])
    b = rect(0, 0, w, h, 0, "url(#sky)")
    for cx, cy, s in ((220, 140, 1.2), (760, 90, 0.8), (1300, 180, 1.0)):
        for dx, dy, r in ((-60, 6, 40), (-10, -18, 54), (50, -4, 44), (96, 12, 30)):
            b += circle(cx + dx * s, cy + dy * s, r * s, WHITE, 'opacity="0.9"')
    # floating pebble islands
    b += pebble(210, 560, 150, 80, "#b9b2c4", "#8f86a0", GREEN[1])
    b += pebble(640, 640, 110, 56, "#c9b8a6", "#a08c78", GREEN[1])
    b += pebble(1160, 520, 170, 90, "#b9b2c4", "#8f86a0", GREEN[1])
    b += pebble(1440, 690, 90, 46, "#c9b8a6", "#a08c78")
    b += pebble(900, 300, 50, 28, "#c9b8a6", "#a08c78")
    # stars to collect along a looping trail
    trail = [(120, 420), (360, 260), (560, 380), (760, 500), (900, 420), (1040, 340), (960, 260),
             (880, 180), (1010, 170)]
    b += _trail(trail)
    for x, y in ((360, 300), (650, 450), (940, 380), (1240, 300), (1360, 240)):
        b += poly(star_points(x, y, 28, 12), GOLD[1], stroke(OUT, 5))
        b += poly(star_points(x - 2, y - 3, 14, 6), GOLD[0], 'opacity="0.7"')
    # the plane, big, climbing to the right
    b += group(paper_plane(6), "translate(960,250) rotate(-16) scale(1.9)")
    for i in range(3):
        b += path(f"M{f(930 - i * 30)} {f(300 + i * 40)} h-110", "none",
                  f'{stroke(WHITE, 8)} opacity="0.8"')
    return svg(w, h, b, defs)


def pebble_pilot_icon():
    defs = lin("bg", 0, 0, 0, 256, [(0, "#3fb6d8"), (1, "#9fe3e3")])
    b = rect(8, 8, 240, 240, 56, OUT)
    b += rect(14, 14, 228, 228, 50, "url(#bg)")
    b += circle(70, 82, 26, WHITE, 'opacity="0.85"') + circle(100, 76, 32, WHITE, 'opacity="0.85"')
    b += circle(132, 86, 22, WHITE, 'opacity="0.85"')
    b += pebble(128, 206, 80, 30, "#b9b2c4", "#8f86a0", GREEN[1])
    b += path("M40 180 Q80 120 120 150", "none", f'{stroke(WHITE, 8)} stroke-dasharray="14 12"')
    b += group(paper_plane(7), "translate(104,132) rotate(-18) scale(0.5)")
    b += path("M28 24 H228", "none", "")
    b += rect(26, 22, 204, 22, 11, WHITE, 'opacity="0.18"')
    return svg(256, 256, b, defs)


def boat(cx, cy, s, hull, cabin, flag=None):
    """A little boat floating at water level cy."""
    o = 5 / s
    hull_d = "M-110 -10 H110 L80 40 H-80 Z"
    cab = rr_path(-50, -64, 90, 56, 12)
    b = path(hull_d, OUT, stroke(OUT, 2 * o)) + path(cab, OUT, stroke(OUT, 2 * o))
    b += path(cab, cabin) + rect(-36, -52, 26, 22, 6, "#bfe8ff", stroke(OUT, 4))
    b += rect(4, -52, 26, 22, 6, "#bfe8ff", stroke(OUT, 4))
    b += path(hull_d, hull[1]) + path("M-96 12 H96 L80 40 H-80 Z", hull[2])
    b += path("M-104 -2 H104", "none", stroke(WHITE, 6))
    if flag:
        b += path("M50 -64 V-120", "none", stroke(OUT, 6))
        b += path("M52 -120 L90 -106 L52 -92 Z", flag, stroke(OUT, 4))
    return group(b, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


def hopper(cx, cy, s):
    """The round hero of the puzzle, mid-jump."""
    b = ellipse(0, 0, 44, 40, OUT, stroke(OUT, 10))
    b += ellipse(0, 0, 44, 40, ORANGE[1])
    b += path("M-44 0 A44 40 0 0 0 44 0 A44 26 0 0 1 -44 0 Z", ORANGE[2])
    b += circle(-14, -8, 11, WHITE, stroke(OUT, 4)) + circle(16, -8, 11, WHITE, stroke(OUT, 4))
    b += circle(-11, -7, 5, OUT) + circle(19, -7, 5, OUT)
    b += path("M-10 14 Q2 24 14 14", "none", stroke(OUT, 5))
    b += path("M-40 -10 L-62 -30 M40 -10 L62 -30", "none", stroke(OUT, 8))
    b += path("M-20 -38 Q0 -64 24 -40 Z", RED[1], stroke(OUT, 5))     # a sailor cap
    return group(b, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


def _waves(y, colour, amp, wl, w=1536, offset=0.0):
    d = f"M0 {f(y)}"
    x = -offset
    while x < w + wl:
        d += f" q{f(wl / 4)} {f(-amp)} {f(wl / 2)} 0 t{f(wl / 2)} 0"
        x += wl
    return d


def harbor_hop_banner():
    w, h = 1536, 768
    defs = lin("sky", 0, 0, 0, 440, [(0, "#ffb27a"), (1, "#ffe6b8")])
    defs += lin("sea", 0, 420, 0, h, [(0, "#2f9fd0"), (1, "#1b5f9a")])
    b = rect(0, 0, w, h, 0, "url(#sky)")
    b += circle(1180, 250, 90, "#fff2c0") + circle(1180, 250, 66, "#ffe08a")
    # far shore with houses
    b += path("M0 420 Q200 330 420 380 Q600 420 800 360 Q1000 300 1200 380 Q1380 420 1536 360 "
              "V440 H0 Z", "#8fb06a")
    for i, (x, col) in enumerate(((240, RED[1]), (320, BLUE[1]), (690, GOLD[1]), (760, GREEN[1]))):
        b += rect(x, 330 + (i % 2) * 16, 60, 60, 4, col, stroke(OUT, 4))
        b += poly([(x - 8, 334 + (i % 2) * 16), (x + 30, 300 + (i % 2) * 16),
                   (x + 68, 334 + (i % 2) * 16)], "#6b3a2a", stroke(OUT, 4))
    # lighthouse
    b += poly([(1340, 420), (1360, 170), (1420, 170), (1440, 420)], WHITE, stroke(OUT, 6))
    for y in (220, 300, 380):
        b += poly([(1357 - (y - 170) * 0.08 + 2, y), (1423 + (y - 170) * 0.08 - 2, y),
                   (1425 + (y + 30 - 170) * 0.08, y + 30), (1355 - (y + 30 - 170) * 0.08, y + 30)],
                  RED[1])
    b += rect(1350, 130, 80, 44, 8, GOLD[0], stroke(OUT, 6))
    b += poly([(1340, 134), (1390, 96), (1440, 134)], RED[2], stroke(OUT, 6))
    # sea
    b += rect(0, 430, w, h - 430, 0, "url(#sea)")
    for k, y in enumerate((470, 540, 620, 700)):
        b += path(_waves(y, "", 8, 120, w, k * 30), "none",
                  f'{stroke("#8fd8f5", 5)} opacity="0.6"')
    # pier on the left
    b += rect(0, 470, 260, 30, 4, "#9a6a48", stroke(OUT, 6))
    for x in (30, 120, 210):
        b += rect(x, 500, 22, 200, 4, "#7a4e34", stroke(OUT, 5))
    # boats and the hop
    b += boat(420, 560, 1.0, RED, "#fff1d6", GOLD[1])
    b += boat(820, 620, 0.9, ("", GOLD[1], GOLD[2]), "#ffffff")
    b += boat(1190, 560, 1.05, ("", BLUE[1], BLUE[2]), "#fff1d6", RED[1])
    b += path("M420 480 Q600 240 790 520", "none", f'{stroke(WHITE, 8)} stroke-dasharray="20 16"')
    b += path("M830 540 Q1000 330 1170 480", "none",
              f'{stroke(WHITE, 8)} stroke-dasharray="20 16" opacity="0.6"')
    b += hopper(620, 330, 1.2)
    # floating coins above the next boat
    for x, y in ((1000, 380), (1060, 340), (1120, 380)):
        b += circle(x, y, 20, GOLD[1], stroke(OUT, 5)) + circle(x - 4, y - 4, 8, GOLD[0])
    return svg(w, h, b, defs)


def harbor_hop_icon():
    defs = lin("bg", 0, 0, 0, 256, [(0, "#ffb27a"), (0.55, "#ffe0b0"), (0.56, "#2f9fd0"),
                                     (1, "#1b5f9a")])
    b = rect(8, 8, 240, 240, 56, OUT)
    b += rect(14, 14, 228, 228, 50, "url(#bg)")
    b += path("M24 170 q20 -8 40 0 t40 0 t40 0 t40 0 t40 0 t28 0", "none",
              f'{stroke("#8fd8f5", 5)} opacity="0.7"')
    b += boat(128, 172, 0.72, RED, "#fff1d6", GOLD[1])
    b += path("M40 150 Q70 60 118 60", "none", f'{stroke(WHITE, 7)} stroke-dasharray="12 10"')
    b += hopper(150, 66, 0.62)
    b += rect(26, 22, 204, 22, 11, WHITE, 'opacity="0.18"')
    return svg(256, 256, b, defs)


def write_all(out):
    out("pebble_pilot_banner", pebble_pilot_banner())
    out("pebble_pilot_icon", pebble_pilot_icon())
    out("harbor_hop_banner", harbor_hop_banner())
    out("harbor_hop_icon", harbor_hop_icon())
