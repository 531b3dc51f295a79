"""Logo, full-screen backgrounds, the loading bar and the reward effects."""
import math
import random

import ui_icons as ic
from svgkit import (BLUE, GOLD, GREEN, ORANGE, OUT, RED, WHITE, circle, ellipse, f, group, lin,
                    path, poly, rad, rect, soft_shadow_rect, star_points, stroke, svg)

# ------------------------------------------------------------------------------------------ logo
# Letter skeletons: centre lines of strokes T units wide in a box 140 units high. Square caps and
# round joins; all outlines are drawn before all faces, so the strokes merge into one letter.
T = 34


def _g_skeleton():
    cx, cy, rx, ry = 53, 70, 36, 53
    a0, a1 = 38, -12
    x0, y0 = cx + rx * math.cos(math.radians(a0)), cy - ry * math.sin(math.radians(a0))
    x1, y1 = cx + rx * math.cos(math.radians(a1)), cy - ry * math.sin(math.radians(a1))
    return (f"M{f(x0)} {f(y0)}A{rx} {ry} 0 1 0 {f(x1)} {f(y1)}V{f(y1 - 6)}"
            f"M{f(x1)} {f(y1 - 6)}H60"), 106


LETTERS = {
    "R": ("M17 123 V17 H56 A27 26.5 0 0 1 56 70 H17 M50 70 L79 121", 102),
    "I": ("M17 17 V123", 34),
    "D": ("M17 17 H50 A38 53 0 0 1 50 123 H17 Z", 105),
    "G": _g_skeleton(),
    "E": ("M80 17 H17 V123 H80 M17 70 H68", 97),
    "U": ("M17 17 V80 A36 43 0 0 0 89 80 V17", 106),
    "N": ("M17 123 V17 L85 123 V17", 102),
}


def logo_letters(word, x_start, base_y, scale, arch, outline=7.0, depth=9.0):
    """Returns the letters laid out along a gentle ridge, with a dark extruded side."""
    widths = [LETTERS[ch][1] for ch in word]
    gap = 12
    total = sum(widths) + gap * (len(word) - 1)
    layers = {"depth": "", "outline": "", "face": "", "shine": ""}
    x = 0.0
    for i, ch in enumerate(word):
        d, w = LETTERS[ch]
        u = (x + w / 2) / total                      # 0..1 along the word
        lift = arch * math.sin(math.pi * u)
        slope = arch * math.pi * math.cos(math.pi * u) / (total * scale)
        ang = -math.degrees(math.atan(slope)) * 0.9
        tx = x_start + x * scale
        ty = base_y - lift - 140 * scale
        tf = f"translate({f(tx)},{f(ty)}) scale({f(scale)}) rotate({f(ang)},{f(w / 2)},70)"
        layers["depth"] += group(path(d, "none", stroke("#5a1f10", T + 2 * outline, "square")),
                                 f"translate({f(tx)},{f(ty + depth)}) scale({f(scale)}) "
                                 f"rotate({f(ang)},{f(w / 2)},70)")
        layers["outline"] += group(path(d, "none", stroke(OUT, T + 2 * outline, "square")), tf)
        layers["face"] += group(path(d, "none", stroke("url(#letter)", T, "square")), tf)
        layers["shine"] += group(path(d, "none", f'{stroke("#fff7c2", 5, "square")} '
                                                  'opacity="0.4"'),
                                 tf + " translate(-5,-6)")
        x += w + gap
    return layers["depth"] + layers["outline"] + layers["face"] + layers["shine"], total * scale


def logo():
    w, h = 1200, 400
    defs = lin("letter", 0, 0, 0, 140, [(0, "#ffe15a"), (0.55, "#ffb21e"), (1, "#ff7a12")])
    defs += lin("hillA", 0, 250, 0, 400, [(0, "#8fdc4e"), (1, "#4fae2c")])
    defs += lin("hillB", 0, 220, 0, 400, [(0, "#5cc23a"), (1, "#2f8a22")])
    b = ""
    # sun behind everything
    b += circle(1010, 150, 92, OUT) + circle(1010, 150, 86, GOLD[1])
    b += circle(996, 136, 60, GOLD[0], 'opacity="0.5"')
    # two rounded hills
    hill_back = "M150 400 Q300 215 520 270 Q720 320 860 240 Q990 170 1100 400 Z"
    b += path(hill_back, OUT, stroke(OUT, 12)) + path(hill_back, "url(#hillB)")
    hill_front = "M40 400 Q180 300 380 330 Q600 360 780 320 Q980 280 1170 400 Z"
    b += path(hill_front, OUT, stroke(OUT, 12)) + path(hill_front, "url(#hillA)")
    b += path("M70 388 Q190 312 380 340 Q600 370 780 332 Q960 296 1140 392", "none",
              f'{stroke("#c5f08a", 8)} opacity="0.7"')
    # the word
    letters, width = logo_letters("RIDGERUNNER", 0, 0, 1.0, 0)
    scale = 1000 / width
    letters, width = logo_letters("RIDGERUNNER", (w - 1000) / 2, 322, scale, 60)
    b += letters
    # the car leaping over the first letters
    car = ic.car(body=RED[1])
    car.outline = 5
    b += path("M40 120 H96 M26 146 H84 M48 172 H92", "none", f'{stroke(WHITE, 9)} opacity="0.9"')
    b += group(car.render(), "translate(100,36) rotate(-14,70,70) scale(1.4)")
    return svg(w, h, b, defs)


# ----------------------------------------------------------------------------------- backgrounds
def _cloud(cx, cy, s, colour=WHITE, shade="#d8f1ff", opacity=1.0):
    b = ellipse(cx, cy + 18 * s, 120 * s, 34 * s, shade)
    for dx, dy, r in ((-70, 4, 44), (-20, -22, 58), (40, -10, 50), (88, 10, 36), (0, 12, 48)):
        b += circle(cx + dx * s, cy + dy * s, r * s, colour)
    b += ellipse(cx, cy + 24 * s, 118 * s, 22 * s, shade)
    return group(b, opacity=opacity)


def _ridge(points_y, x0, x1, bottom, seed_smooth=True):
    """A smooth closed silhouette through (x, y) points spread from x0 to x1."""
    n = len(points_y)
    xs = [x0 + (x1 - x0) * i / (n - 1) for i in range(n)]
    d = f"M{f(xs[0])} {f(bottom)} L{f(xs[0])} {f(points_y[0])}"
    for i in range(1, n):
        mx = (xs[i - 1] + xs[i]) / 2
        d += f" Q{f(xs[i - 1])} {f(points_y[i - 1])} {f(mx)} {f((points_y[i - 1] + points_y[i]) / 2)}"
    d += f" T{f(xs[-1])} {f(points_y[-1])} L{f(xs[-1])} {f(bottom)} Z"
    return d


def _hills(rng, base, amp, n, x0=-100, x1=2020):
    return [base - amp * (0.5 + 0.5 * math.sin(i * 1.7 + rng.random() * 2)) for i in range(n)]


def _sky(top, bottom, gid="sky"):
    return lin(gid, 0, 0, 0, 1080, [(0, top), (1, bottom)])


def _landscape(rng, palette, sun, clouds, road=True):
    """Sky, sun, clouds and three bands of hills, with the lighter edge strip of the ground."""
    b = rect(0, 0, 1920, 1080, 0, "url(#sky)")
    sx, sy, sr, sun_col, glow = sun
    b += circle(sx, sy, sr * 2.2, "url(#glow)")
    b += circle(sx, sy, sr, sun_col)
    b += circle(sx - sr * 0.2, sy - sr * 0.2, sr * 0.7, WHITE, 'opacity="0.25"')
    for c in clouds:
        b += _cloud(*c)
    far, mid, near, edge = palette
    b += path(_ridge(_hills(rng, 600, 220, 9), -100, 2020, 1080), far)
    b += path(_ridge(_hills(rng, 740, 150, 8), -100, 2020, 1080), mid[0])
    b += path(_ridge(_hills(rng, 760, 120, 8), -100, 2020, 1080), mid[1], 'opacity="0.5"')
    near_y = _hills(rng, 900, 110, 7)
    b += path(_ridge(near_y, -100, 2020, 1080), edge)
    b += group(path(_ridge(near_y, -100, 2020, 1080), near), "translate(0,22)")
    return b


def splash_background():
    rng = random.Random(11)
    defs = _sky("#47b8ee", "#c6efff")
    defs += rad("glow", 1500, 260, 240, [(0, ("#fff6c0", 0.9)), (1, ("#fff6c0", 0))])
    b = _landscape(rng, ("#9fcfe0", ("#7cc65a", "#5aa844"), "#3e9a28", "#a6e27a"),
                   (1500, 260, 110, "#ffe66a", "#fff6c0"),
                   [(320, 200, 1.2), (900, 150, 0.8), (1180, 330, 1.0, WHITE, "#d8f1ff", 0.9),
                    (1780, 120, 0.7)])
    return svg(1920, 1080, b, defs)


def loader_background():
    """Dusk over the hills with a winding road and the first stars."""
    rng = random.Random(23)
    defs = lin("sky", 0, 0, 0, 1080, [(0, "#2c2a6e"), (0.45, "#8a4e9e"), (0.75, "#ff8a5c"),
                                      (1, "#ffc07a")])
    defs += rad("glow", 960, 760, 420, [(0, ("#ffd27a", 0.9)), (1, ("#ffd27a", 0))])
    b = rect(0, 0, 1920, 1080, 0, "url(#sky)")
    for _ in range(70):
        x, y = rng.uniform(0, 1920), rng.uniform(0, 420)
        r = rng.uniform(1.5, 4)
        b += circle(x, y, r, WHITE, f'opacity="{f(rng.uniform(0.4, 0.9))}"')
    for x, y, s in ((300, 170, 1.0), (1620, 220, 1.4)):
        b += poly(star_points(x, y, 14 * s, 4 * s, 4), "#fff4c8", 'opacity="0.9"')
    b += circle(960, 760, 420, "url(#glow)")
    b += circle(960, 760, 150, "#ffd27a")
    b += path(_ridge(_hills(rng, 690, 200, 9), -100, 2020, 1080), "#5a3a7a")
    b += path(_ridge(_hills(rng, 800, 140, 8), -100, 2020, 1080), "#44306a")
    near = _hills(rng, 930, 80, 7)
    b += path(_ridge(near, -100, 2020, 1080), "#6a4a8a")
    b += group(path(_ridge(near, -100, 2020, 1080), "#2c1f48"), "translate(0,18)")
    road = "M-20 1090 Q420 1000 760 990 Q1100 980 1300 930 Q1500 880 1940 900"
    b += path(road, "none", stroke("#1c1430", 70, "butt"))
    b += path(road, "none", f'{stroke("#ffd27a", 6, "butt")} stroke-dasharray="40 36" '
                            'opacity="0.8"')
    # a small red car cresting the road, bright enough to read on the dusk colours
    car = ic.car(body=RED[1])
    car.shadow_dy = 0
    b += group(car.render(), "translate(1290,842) rotate(-12,50,50) scale(0.9)")
    return svg(1920, 1080, b, defs)


def title_background():
    rng = random.Random(5)
    defs = _sky("#4fbef2", "#d6f4ff")
    defs += rad("glow", 240, 200, 220, [(0, ("#fff6c0", 0.9)), (1, ("#fff6c0", 0))])
    b = _landscape(rng, ("#a9d6e6", ("#8fd06a", "#69b84e"), "#4caa34", "#b4ea86"),
                   (240, 200, 96, "#ffe66a", "#fff6c0"),
                   [(620, 170, 1.1), (1240, 110, 0.9), (1660, 280, 1.3, WHITE, "#d8f1ff", 0.9),
                    (980, 340, 0.6, WHITE, "#d8f1ff", 0.8)])
    # a dotted track winding over the near hills, and a few trees
    b += path("M-20 1010 Q300 930 620 960 Q980 1000 1300 940 Q1620 880 1940 930", "none",
              f'{stroke("#f7e8c0", 18)} opacity="0.9"')
    b += path("M-20 1010 Q300 930 620 960 Q980 1000 1300 940 Q1620 880 1940 930", "none",
              f'{stroke("#d8c08a", 4)} stroke-dasharray="24 20"')
    # Trees stand clear of the corners' buttons and of the middle, where the focused card's best
    # panel and the play button sit.
    for x, y, s in ((370, 900, 1.0), (440, 920, 0.8), (1760, 860, 1.1), (1840, 880, 0.9)):
        b += _tree(x, y, s)
    return svg(1920, 1080, b, defs)


def _tree(x, y, s):
    b = rect(x - 8 * s, y - 20 * s, 16 * s, 60 * s, 6 * s, "#7a4e2a", stroke(OUT, 5 * s))
    b += path(f"M{f(x)} {f(y - 150 * s)} L{f(x + 60 * s)} {f(y - 10 * s)} L{f(x - 60 * s)} "
              f"{f(y - 10 * s)} Z", "#2f8a3a", stroke(OUT, 6 * s))
    b += path(f"M{f(x)} {f(y - 150 * s)} L{f(x + 60 * s)} {f(y - 10 * s)} L{f(x + 10 * s)} "
              f"{f(y - 10 * s)} Z", "#23702e")
    return b


# Garage: the turntable's top face is an ellipse centred on (960, 880), 560 x 120 half-axes.
TURNTABLE = (960, 880, 560, 120)


def garage_background():
    w, h = 1920, 1080
    defs = lin("wall", 0, 0, 0, 720, [(0, "#6e4a36"), (1, "#9a6a48")])
    defs += lin("floor", 0, 720, 0, 1080, [(0, "#7d7f88"), (1, "#4d4f58")])
    defs += rad("spot", 960, 860, 700, [(0, ("#fff2c8", 0.55)), (1, ("#fff2c8", 0))])
    defs += lin("beam", 0, 90, 0, 860, [(0, ("#fff6d8", 0.35)), (1, ("#fff6d8", 0))])
    b = rect(0, 0, w, 720, 0, "url(#wall)")
    # vertical planks
    for i in range(25):
        x = i * 80
        b += rect(x, 0, 6, 720, 0, "#553626", 'opacity="0.6"')
        b += rect(x + 6, 0, 8, 720, 0, "#b07a52", 'opacity="0.25"')
    # ceiling beam
    b += rect(0, 0, w, 70, 0, "#3c2a22") + rect(0, 62, w, 10, 0, "#2b1e18")
    # the big roller door frame behind the turntable
    b += rect(520, 150, 880, 570, 0, OUT)
    b += rect(534, 164, 852, 556, 0, "#8c929c")
    for i in range(14):
        y = 170 + i * 40
        b += rect(534, y, 852, 30, 0, "#a9aeb7")
        b += rect(534, y + 26, 852, 4, 0, "#6e737c")
    b += rect(534, 164, 852, 556, 0, "#000000", 'opacity="0.12"')
    # shelves with tyres on the left
    for sy in (300, 520):
        b += rect(60, sy, 380, 22, 4, "#4a3226", stroke(OUT, 5))
        for k in range(3):
            cx = 130 + k * 120
            b += ellipse(cx, sy - 50, 52, 50, OUT) + ellipse(cx, sy - 50, 46, 44, "#34313a")
            b += ellipse(cx, sy - 50, 24, 22, "#b9c0c9") + ellipse(cx, sy - 50, 9, 8, OUT)
    # pegboard with tools on the right
    b += rect(1500, 180, 360, 420, 14, OUT) + rect(1508, 188, 344, 404, 10, "#c9a272")
    for r in range(9):
        for c in range(8):
            b += circle(1530 + c * 43, 210 + r * 44, 4, "#8a6a44")
    b += _wrench(1570, 250, 1.0, "#b9c0c9") + _wrench(1650, 240, 1.2, RED[1])
    b += path("M1760 240 V470", "none", stroke(OUT, 30) ) + path("M1760 240 V470", "none",
                                                                  stroke("#e8b02a", 20))
    b += rect(1740, 440, 40, 90, 8, "#3a3a44", stroke(OUT, 5))
    b += path("M1560 420 A60 60 0 1 0 1680 420", "none", stroke(OUT, 18))
    b += path("M1560 420 A60 60 0 1 0 1680 420", "none", stroke(BLUE[1], 10))
    # skirting and floor
    b += rect(0, 700, w, 30, 0, "#3c2a22")
    b += rect(0, 728, w, 352, 0, "url(#floor)")
    for i in range(-6, 18):
        b += path(f"M{f(960 + i * 60)} 728 L{f(960 + (i - 6) * 260)} 1080", "none",
                  stroke("#3f414a", 3, "butt") + ' opacity="0.5"')
    b += rect(0, 860, w, 3, 0, "#3f414a", 'opacity="0.4"')
    b += rect(0, 980, w, 3, 0, "#3f414a", 'opacity="0.4"')
    # light from the lamp and the turntable
    b += path("M860 90 L1060 90 L1560 880 L360 880 Z", "url(#beam)")
    b += ellipse(960, 880, 760, 230, "url(#spot)")
    cx, cy, rx, ry = TURNTABLE
    b += ellipse(cx, cy + 34, rx + 10, ry + 14, "#000000", 'opacity="0.25"')
    b += ellipse(cx, cy + 22, rx, ry, OUT)
    b += rect(cx - rx, cy, 2 * rx, 22, 0, OUT)
    b += ellipse(cx, cy + 18, rx - 6, ry - 4, "#3a3c46")
    b += ellipse(cx, cy, rx, ry, OUT)
    b += ellipse(cx, cy, rx - 6, ry - 5, "#9aa0ab")
    b += ellipse(cx, cy, rx - 50, ry - 14, "#858b96")
    b += ellipse(cx, cy, rx - 56, ry - 18, "none", f'{stroke(GOLD[1], 6)} stroke-dasharray="30 22"'
                                                    ' opacity="0.9"')
    b += ellipse(cx, cy - 6, rx - 120, ry - 40, "#a6acb6", 'opacity="0.6"')
    # the lamp
    b += path("M960 70 V104", "none", stroke(OUT, 8))
    b += path("M900 150 Q900 104 960 104 Q1020 104 1020 150 Z", "#3a6e5a", stroke(OUT, 6))
    b += ellipse(960, 150, 44, 10, "#fff2c8", stroke(OUT, 4))
    return svg(w, h, b, defs)


def _wrench(x, y, s, colour):
    d = (f"M{f(x)} {f(y)} l{f(12 * s)} 0 l0 {f(170 * s)} l{f(-12 * s)} 0 Z")
    head = f"M{f(x - 16 * s)} {f(y - 10 * s)} h{f(44 * s)} v{f(34 * s)} h{f(-12 * s)} v{f(-16 * s)} " \
           f"h{f(-20 * s)} v{f(16 * s)} h{f(-12 * s)} Z"
    return (path(d, colour, stroke(OUT, 5)) + path(head, colour, stroke(OUT, 5)))


# ---------------------------------------------------------------------------------- loading bar
PROGRESS_TRACK = (10, 10, 980, 26)


def progress_back():
    b = soft_shadow_rect(4, 4, 992, 38, 19, spread=3, layers=3, alpha=0.1, dy=3)
    b += rect(4, 4, 992, 38, 19, OUT)
    b += rect(8, 8, 984, 30, 15, "#2a2438")
    b += rect(8, 8, 984, 10, 5, "#1a1524", 'opacity="0.8"')
    return svg(1000, 48, b)


def progress_fill():
    x, y, w, h = PROGRESS_TRACK
    defs = lin("pf", 0, y, 0, y + h, [(0, GREEN[0]), (0.5, GREEN[1]), (1, GREEN[2])])
    defs += lin("pf_fade", 0, 0, 0, 48, [(0, (WHITE, 0.22)), (1, (WHITE, 0.22))])
    b = rect(x, y, w, h, h / 2, "url(#pf)")
    for k in range(24):
        sx = x + 18 + k * 40
        b += poly([(sx, y + h - 2), (sx + 16, y + h - 2), (sx + 30, y + 2), (sx + 14, y + 2)],
                  WHITE, 'opacity="0.18"')
    b += rect(x + 10, y + 3, w - 20, 6, 3, WHITE, 'opacity="0.45"')
    return svg(1000, 48, b, defs)


# ------------------------------------------------------------------------------------- effects
def flash():
    defs = rad("fl", 128, 128, 128, [(0, (WHITE, 1)), (0.25, ("#fff4b0", 0.8)),
                                     (0.6, ("#ffd34a", 0.25)), (1, ("#ffd34a", 0))])
    b = circle(128, 128, 128, "url(#fl)")
    b += poly(star_points(128, 128, 110, 10, 4, -90), WHITE, 'opacity="0.85"')
    b += poly(star_points(128, 128, 60, 8, 4, -45), WHITE, 'opacity="0.6"')
    for x, y, r in ((64, 70, 14), (196, 84, 10), (184, 190, 16), (70, 180, 9)):
        b += poly(star_points(x, y, r, r * 0.22, 4), WHITE, 'opacity="0.8"')
    return svg(256, 256, b, defs)


def rays():
    defs = rad("ray", 256, 256, 256, [(0, ("#fff8d0", 0.95)), (0.5, ("#ffe27a", 0.5)),
                                      (1, ("#ffd34a", 0))])
    defs += rad("core", 256, 256, 110, [(0, ("#fffbe6", 0.8)), (1, ("#fff2b0", 0))])
    b = ""
    n = 16
    for k in range(n):
        a = 2 * math.pi * k / n
        half = math.pi / n * 0.55
        p1 = (256 + 256 * math.cos(a - half), 256 + 256 * math.sin(a - half))
        p2 = (256 + 256 * math.cos(a + half), 256 + 256 * math.sin(a + half))
        b += poly([(256, 256), p1, p2], "url(#ray)")
    b += circle(256, 256, 110, "url(#core)")
    return svg(512, 512, b, defs)


def write_all(out):
    out("logo", logo())
    out("splash_background", splash_background())
    out("loader_background", loader_background())
    out("title_background", title_background())
    out("garage_background", garage_background())
    out("progress_back", progress_back())
    out("progress_fill", progress_fill())
    out("flash", flash())
    out("rays", rays())
