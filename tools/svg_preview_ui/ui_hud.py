"""In-level HUD pieces, small icons, cups, upgrade icons and level card frames."""
import math

import ui_icons as ic
from svgkit import (repaint, BLUE, BRONZE, CREAM, GOLD, GREEN, GREY, ORANGE, OUT, RED, SILVER, WHITE, circle,
                    ellipse, f, group, lin, path, poly, rad, rect, rr_path, soft_shadow_ellipse,
                    soft_shadow_rect, star_points, stroke, svg, arc_path, gear_path, pts_path)

# Tachometer scale: rpm 0 sits at 225 degrees (left-down), 8000 at -45 degrees (right-down),
# both measured counter-clockwise from the +x axis; the scale runs clockwise over the top.
TACHO_MAX_RPM = 8000
TACHO_A0 = 225.0
TACHO_A1 = -45.0
TACHO_RED_FROM = 6500


def tacho_angle(rpm):
    return TACHO_A0 + (TACHO_A1 - TACHO_A0) * rpm / TACHO_MAX_RPM


# ---------------------------------------------------------------------------------------- pedals
def pedal(pal, pressed):
    """A foot pedal plate on a hinge, 220 x 300. Pressed: pushed down, smaller and darker."""
    w, h = 220, 300
    dy = 14 if pressed else 0
    shrink = 8 if pressed else 0
    px, py, pw, ph = 26 + shrink, 14 + dy, 168 - 2 * shrink, 236 - dy
    face = pal[2] if pressed else pal[1]
    rim = pal[3] if pressed else pal[2]
    hi = pal[1] if pressed else pal[0]
    b = ""
    b += soft_shadow_rect(px, py + 4, pw, ph, 40, spread=(6 if pressed else 12), layers=6,
                          alpha=0.07, dy=(6 if pressed else 14))
    # hinge at the bottom
    b += rect(58, 250, 104, 40, 14, OUT)
    b += rect(64, 254, 92, 30, 10, "#6b7280")
    b += rect(64, 254, 92, 12, 6, "#9aa3ae")
    # plate
    b += rect(px, py, pw, ph, 40, OUT)
    b += rect(px + 7, py + 7, pw - 14, ph - 14, 33, rim)
    b += rect(px + 7, py + 7, pw - 14, ph - 26, 33, face)
    # rubber ribs
    n = 6
    top, bottom = py + 34, py + ph - 48
    for i in range(n):
        y = top + (bottom - top) * i / (n - 1)
        b += rect(px + 30, y - 7, pw - 60, 14, 7, OUT, 'opacity="0.85"')
        b += rect(px + 32, y - 6, pw - 64, 5, 2.5, "#ffffff", 'opacity="0.18"')
    if not pressed:
        b += rect(px + 18, py + 14, pw - 36, 10, 5, hi, 'opacity="0.7"')
    else:
        b += rect(px + 7, py + 7, pw - 14, ph - 14, 33, "#000000", 'opacity="0.12"')
    return svg(w, h, b)


# ------------------------------------------------------------------------------------ tachometer
def tachometer_dial():
    s = 360
    c = 180
    defs = rad("face", c, c - 40, 190, [(0, "#4a4460"), (1, "#1f1b2b")])
    defs += lin("bezel", 0, 10, 0, 350, [(0, "#e9edf2"), (0.5, "#aab3bf"), (1, "#6c7683")])
    b = soft_shadow_ellipse(c, c + 6, 170, 170, spread=8, layers=5, alpha=0.07)
    b += circle(c, c, 174, OUT)
    b += circle(c, c, 168, "url(#bezel)")
    b += circle(c, c, 154, OUT)
    b += circle(c, c, 150, "url(#face)")
    # coloured band under the ticks: cool at the low end, red at the top end
    band_r = 142
    b += path(arc_path(c, c, band_r, TACHO_A0, tacho_angle(TACHO_RED_FROM)), "none",
              stroke("#5a5470", 10, "butt"))
    b += path(arc_path(c, c, band_r, tacho_angle(TACHO_RED_FROM), TACHO_A1), "none",
              stroke(RED[1], 12, "butt"))
    # ticks every 250 rpm: majors at each 1000, middles at 500
    for k in range(0, TACHO_MAX_RPM // 250 + 1):
        rpm = k * 250
        a = math.radians(tacho_angle(rpm))
        major = rpm % 1000 == 0
        mid = rpm % 500 == 0 and not major
        r0 = 106 if major else (122 if mid else 128)
        r1 = 146
        wdt = 9 if major else (5 if mid else 3)
        col = "#ffd7d2" if rpm >= TACHO_RED_FROM else WHITE
        x0, y0 = c + r0 * math.cos(a), c - r0 * math.sin(a)
        x1, y1 = c + r1 * math.cos(a), c - r1 * math.sin(a)
        if major:
            b += path(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", "none", stroke(OUT, wdt + 4, "round"))
        b += path(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", "none", stroke(col, wdt, "round"))
    # a dot per thousand on an inner ring that grows with the rpm: a scale read without digits
    for k in range(TACHO_MAX_RPM // 1000 + 1):
        a = math.radians(tacho_angle(k * 1000))
        r = 84
        col = RED[1] if k * 1000 >= TACHO_RED_FROM else "#8f88a8"
        b += circle(c + r * math.cos(a), c - r * math.sin(a), 3 + k * 0.55, col)
    # glass highlight and hub
    b += path("M60 150 A124 124 0 0 1 300 150 A150 110 0 0 0 60 150 Z", WHITE, 'opacity="0.06"')
    b += circle(c, c, 30, OUT)
    b += circle(c, c, 26, "#5e5876")
    b += circle(c, c - 3, 20, "#8a83a3")
    b += circle(c, c, 9, OUT)
    return svg(s, s, b, defs)


def tachometer_needle():
    w, h = 24, 160
    d = "M12 4 L19 142 Q20 156 12 157 Q4 156 5 142 Z"
    b = path(d, OUT, stroke(OUT, 4))
    b += path(d, "#ff5a3c")
    b += path("M12 8 L12 154 Q5 154 6 142 Z", "#ffa08a")
    return svg(w, h, b)


# -------------------------------------------------------------------------------------- fuel bar
FUEL_TRACK = (72, 14, 332, 34)   # x, y, w, h of the track in the 420 x 64 canvas


def fuel_gauge_back():
    b = soft_shadow_rect(6, 4, 408, 52, 26, spread=4, layers=4, alpha=0.08, dy=4)
    b += rect(6, 4, 408, 52, 26, OUT)
    b += rect(10, 8, 400, 44, 22, "#3e3558")
    x, y, w, h = FUEL_TRACK
    b += rect(x - 2, y - 2, w + 4, h + 4, (h + 4) / 2, "#16121f")
    b += rect(x, y + 2, w, h - 2, (h - 2) / 2, "#231d31")
    # the fuel icon slot
    b += circle(34, 32, 31, OUT)
    b += circle(34, 32, 27, CREAM[1])
    b += circle(34, 34, 27, CREAM[2], 'opacity="0.6"')
    b += circle(34, 31, 25, CREAM[1])
    b += ic.fuel_can(13, 10, 0.42)
    return svg(420, 64, b)


def fuel_gauge_fill():
    x, y, w, h = FUEL_TRACK
    defs = lin("fuel", x, 0, x + w, 0, [(0, "#e8453a"), (0.3, "#ffb020"), (0.6, "#a8d83a"),
                                        (1, "#4cc23a")])
    b = rect(x, y, w, h, h / 2, "url(#fuel)")
    b += rect(x, y + h * 0.62, w, h * 0.38, h * 0.19, "#000000", 'opacity="0.16"')
    b += rect(x + 10, y + 5, w - 20, 7, 3.5, WHITE, 'opacity="0.45"')
    return svg(420, 64, b, defs)


# ------------------------------------------------------------------------------------- trip strip
def trip_bar():
    b = rect(2, 2, 996, 20, 10, OUT)
    b += rect(5, 5, 990, 14, 7, "#5b5570")
    b += rect(5, 12, 990, 7, 3.5, "#464059")
    b += path("M20 11.5 H980", "none", f'{stroke("#f4f1e8", 3, "round")} stroke-dasharray="18 16"'
                                      ' opacity="0.8"')
    return svg(1000, 24, b)


def trip_pointer():
    """A map-pin style marker holding a little car; its tip is the bottom centre."""
    b = ellipse(32, 60, 10, 3, "#000000", 'opacity="0.25"')
    pin = "M32 60 L20 44 A22 22 0 1 1 44 44 Z"
    b += path(pin, OUT, stroke(OUT, 6))
    b += path(pin, WHITE)
    b += circle(32, 30, 16, RED[1])
    b += path("M18 26 A15 15 0 0 1 46 26 Z", RED[0], 'opacity="0.5"')
    car = ic.car(body=ORANGE[1])
    car.outline = 5
    car.shadow_dy = 0
    b += group(car.render(), "translate(17,16) scale(0.3)")
    return svg(64, 64, b)


def trip_flag():
    b = ellipse(10, 61, 8, 2.5, "#000000", 'opacity="0.25"')
    b += rect(5, 3, 8, 59, 4, OUT)
    b += rect(7, 5, 4, 55, 2, "#e8e4da")
    cloth = "M11 6 Q26 1 44 7 L44 33 Q26 27 11 32 Z"
    b += path(cloth, OUT, stroke(OUT, 5))
    b += path(cloth, WHITE)
    # black squares, 4 x 3
    cw, chh = 33 / 4, 26 / 3
    for r in range(3):
        for k in range(4):
            if (r + k) % 2 == 0:
                x = 11 + k * cw
                y0 = 6 - 2.5 * math.sin(math.pi * (k + 0.5) / 4) + 0.3 * k
                b += rect(x, y0 + r * chh, cw, chh, 0, "#2b2233")
    b += circle(9, 4, 4, GOLD[1], stroke(OUT, 2))
    return svg(48, 64, b)


# ----------------------------------------------------------------------------------------- slider
SLIDER_W, SLIDER_H = 480, 48


def slider_back():
    b = rect(2, 6, 476, 36, 18, OUT)
    b += rect(6, 10, 468, 28, 14, "#2a2438")
    b += rect(6, 10, 468, 10, 5, "#1a1524", 'opacity="0.8"')
    return svg(SLIDER_W, SLIDER_H, b)


def slider_fill():
    defs = lin("sl", 0, 10, 0, 38, [(0, ORANGE[0]), (0.5, ORANGE[1]), (1, ORANGE[2])])
    b = rect(6, 10, 468, 28, 14, "url(#sl)")
    b += rect(16, 14, 448, 6, 3, WHITE, 'opacity="0.5"')
    return svg(SLIDER_W, SLIDER_H, b, defs)


def slider_knob():
    b = soft_shadow_ellipse(36, 40, 30, 30, spread=4, layers=4, alpha=0.08)
    b += circle(36, 35, 32, OUT)
    b += circle(36, 35, 28, "#c9ced6")
    b += circle(36, 32, 26, WHITE)
    b += circle(36, 34, 14, "#dfe3e8")
    b += circle(36, 33, 10, ORANGE[1], stroke(OUT, 3))
    return svg(72, 72, b)


# ------------------------------------------------------------------------------------ small icons
def icon_coin():
    return svg(64, 64, ellipse(32, 60, 20, 3, "#000000", 'opacity="0.2"') + ic.coin_face(32, 30, 28))


def icon_fuel():
    return svg(64, 64, ic.fuel_can(4, 2, 0.6))


def icon_lock():
    b = ellipse(64, 122, 40, 5, "#000000", 'opacity="0.2"')
    b += ic.lock(8, 4, 1.12)
    return svg(128, 128, b)


def icon_distance():
    """A route: a dashed road curve ending at a location pin."""
    b = path("M6 56 Q20 40 34 48 Q44 54 50 44", "none",
             f'{stroke(OUT, 9)}')
    b += path("M6 56 Q20 40 34 48 Q44 54 50 44", "none",
              f'{stroke(WHITE, 4)} stroke-dasharray="6 5"')
    pin = "M40 34 L30 22 A14 14 0 1 1 50 22 Z"
    b += path(pin, OUT, stroke(OUT, 6))
    b += path(pin, GREEN[1])
    b += path("M40 34 L30 22 A14 14 0 0 1 28 15 L52 15 A14 14 0 0 1 50 22 Z", GREEN[2],
              'opacity="0.4"')
    b += circle(40, 12, 5.5, WHITE, stroke(OUT, 2.5))
    b += circle(8, 55, 5, ORANGE[1], stroke(OUT, 3))
    return svg(64, 64, b)


def icon_music():
    i = ic.notes()
    for k, p in enumerate(i.parts):
        i.parts[k] = (p[0], p[1], BLUE[1]) + p[3:]
    return svg(64, 64, group(i.render(), "translate(2,2) scale(0.6)"))


def icon_sfx():
    i = ic.speaker()
    i.parts[0] = (i.parts[0][0], i.parts[0][1], ORANGE[1]) + i.parts[0][3:]
    return svg(64, 64, group(i.render(), "translate(4,2) scale(0.6)"))


# ------------------------------------------------------------------------------------------- cups
def cup(metal, empty=False):
    """A trophy cup, 128 x 128."""
    hi, base, shade, deep = metal
    cup_d = "M30 16 H98 V40 Q98 78 64 84 Q30 78 30 40 Z"
    handle_l = "M32 26 Q12 24 12 42 Q12 60 36 64"
    handle_r = "M96 26 Q116 24 116 42 Q116 60 92 64"
    stem = rect(56, 80, 16, 16, 0)
    plinth = "M36 96 H92 L96 110 H32 Z"
    block = rect(26, 108, 76, 14, 4)
    if empty:
        s = f'{stroke("#ffffff", 4)} stroke-dasharray="9 7" opacity="0.75"'
        b = ""
        for d in (cup_d, plinth):
            b += path(d, "#000000", 'opacity="0.22"')
        b += repaint(block, 'fill="#000000" opacity="0.22"')
        b += repaint(stem, 'fill="#000000" opacity="0.22"')
        for d in (handle_l, handle_r):
            b += path(d, "none", f'{stroke("#000000", 9)} opacity="0.22"')
        for d in (cup_d, plinth, handle_l, handle_r):
            b += path(d, "none", s)
        b += repaint(block, f'fill="none" {s}')
        return svg(128, 128, b)
    o = 4
    b = ellipse(64, 123, 44, 4, "#000000", 'opacity="0.22"')
    for d in (handle_l, handle_r):
        b += path(d, "none", stroke(OUT, 9 + 2 * o))
    b += path(cup_d, OUT, stroke(OUT, 2 * o))
    b += repaint(stem, f'fill="{OUT}" {stroke(OUT, 2 * o)}')
    b += path(plinth, OUT, stroke(OUT, 2 * o))
    b += repaint(block, f'fill="{OUT}" {stroke(OUT, 2 * o)}')
    for d in (handle_l, handle_r):
        b += path(d, "none", stroke(shade, 9))
    b += path(cup_d, base)
    b += path("M74 16 H98 V40 Q98 78 64 84 Q84 70 80 40 Z", shade)  # right side in shade
    b += path("M30 16 H98 V24 H30 Z", hi, 'opacity="0.9"')        # rim
    b += path("M40 30 V44 Q40 62 52 72", "none", f'{stroke(hi, 6)} opacity="0.9"')
    b += repaint(stem, f'fill="{shade}"')
    b += path(plinth, base)
    b += path("M36 96 H92 L93 100 H35 Z", hi, 'opacity="0.8"')
    b += repaint(block, 'fill="#5b3a2a"')
    b += rect(30, 111, 68, 4, 2, "#8a5a40")
    b += poly(star_points(63, 46, 15, 6.5), shade)
    b += poly(star_points(63, 44, 15, 6.5), hi)
    return svg(128, 128, b)


# ---------------------------------------------------------------------------------- upgrade icons
def _outlined(d, colour, o=5, extra_fill=""):
    return path(d, OUT, stroke(OUT, 2 * o)) + path(d, colour, extra_fill)


def upgrade_engine():
    b = ellipse(64, 118, 46, 5, "#000000", 'opacity="0.2"')
    block = "M20 52 H96 L104 62 V100 Q104 108 96 108 H28 Q20 108 20 100 Z"
    head = rr_path(26, 26, 70, 30, 8)
    b += path("M104 72 H118 V92 H104", "none", stroke(OUT, 10 + 10))
    b += path("M104 72 H118 V92 H104", "none", stroke("#8a93a0", 10))
    b += _outlined(block, "#7d8796")
    b += path("M20 92 H104 V100 Q104 108 96 108 H28 Q20 108 20 100 Z", "#5e6776")
    for x in (30, 52, 74):
        b += rect(x, 62, 16, 22, 4, "#5e6776")
    b += _outlined(head, RED[1])
    b += rect(26, 44, 70, 12, 0, RED[2])
    b += rect(32, 30, 58, 6, 3, RED[0], 'opacity="0.8"')
    b += _outlined(rr_path(50, 10, 22, 18, 4), "#7d8796")
    b += circle(36, 88, 13, OUT) + circle(36, 88, 9, "#c9cdd4") + circle(36, 88, 3, OUT)
    return svg(128, 128, b)


def upgrade_transmission():
    b = ellipse(64, 118, 46, 5, "#000000", 'opacity="0.2"')
    big = gear_path(50, 66, 40, 30, 10, hole=10)
    small = gear_path(94, 40, 26, 19, 8, hole=7)
    b += path(big, OUT, stroke(OUT, 10) + ' fill-rule="evenodd"')
    b += path(small, OUT, stroke(OUT, 10) + ' fill-rule="evenodd"')
    b += path(big, ORANGE[1], 'fill-rule="evenodd"')
    b += circle(50, 66, 22, "none", stroke(ORANGE[2], 6))
    b += path(small, BLUE[1], 'fill-rule="evenodd"')
    b += circle(94, 40, 13, "none", stroke(BLUE[2], 4))
    b += path(arc_path(50, 66, 33, 100, 160), "none", f'{stroke(ORANGE[0], 4)} opacity="0.8"')
    return svg(128, 128, b)


def upgrade_suspension():
    b = ellipse(64, 120, 40, 4, "#000000", 'opacity="0.2"')
    b += _outlined(rect(56, 18, 16, 60, 4).split('"')[0] and rr_path(56, 18, 16, 62, 4), "#c9cdd4")
    b += _outlined(rr_path(50, 64, 28, 44, 6), "#7d8796")
    coil = "M40 32"
    for i in range(6):
        y = 32 + i * 12
        coil += f" L88 {y + 6} L40 {y + 12}"
    b += path(coil, "none", stroke(OUT, 9 + 8))
    b += path(coil, "none", stroke(GREEN[1], 9))
    b += path(coil, "none", f'{stroke(GREEN[0], 3)} opacity="0.8"')
    for y, wdt in ((14, 72), (104, 72)):
        b += _outlined(rr_path(64 - wdt / 2, y, wdt, 12, 6), "#5e6776")
    b += circle(64, 12, 7, OUT) + circle(64, 12, 3, "#c9cdd4")
    b += circle(64, 118, 7, OUT) + circle(64, 118, 3, "#c9cdd4")
    return svg(128, 128, b)


def upgrade_wheels():
    b = ellipse(64, 120, 44, 5, "#000000", 'opacity="0.2"')
    b += circle(64, 62, 56, OUT)
    b += circle(64, 62, 51, "#3d3a44")
    for k in range(16):
        a = math.radians(k * 22.5)
        x0, y0 = 64 + 44 * math.cos(a), 62 + 44 * math.sin(a)
        x1, y1 = 64 + 51 * math.cos(a + 0.12), 62 + 51 * math.sin(a + 0.12)
        b += path(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", "none", stroke("#24212a", 6, "butt"))
    b += circle(64, 62, 34, OUT)
    b += circle(64, 62, 30, "#c9cdd4")
    for k in range(5):
        a = math.radians(-90 + k * 72)
        b += path(f"M64 62 L{f(64 + 28 * math.cos(a))} {f(62 + 28 * math.sin(a))}", "none",
                  stroke("#8a93a0", 9))
    b += circle(64, 62, 11, OUT) + circle(64, 62, 7, BLUE[1])
    b += path(arc_path(64, 62, 44, 110, 160), "none", f'{stroke("#77737f", 4)}')
    return svg(128, 128, b)


def upgrade_breaks():
    b = ellipse(64, 120, 44, 5, "#000000", 'opacity="0.2"')
    b += circle(58, 66, 50, OUT)
    b += circle(58, 66, 46, "#b9c0c9")
    b += circle(58, 66, 38, "none", stroke("#8f98a4", 3))
    for k in range(8):
        a = math.radians(k * 45 + 22)
        b += circle(58 + 30 * math.cos(a), 66 + 30 * math.sin(a), 4, "#6b7382")
    b += circle(58, 66, 20, OUT) + circle(58, 66, 16, "#8f98a4")
    for k in range(5):
        a = math.radians(k * 72)
        b += circle(58 + 9 * math.cos(a), 66 + 9 * math.sin(a), 2.6, OUT)
    cal = "M64 14 Q104 14 116 50 Q120 64 112 72 L96 66 Q94 42 70 34 Z"
    b += _outlined(cal, RED[1])
    b += path("M100 64 Q98 44 80 36 L86 28 Q104 34 110 56 Z", RED[2])
    b += path("M72 22 Q96 22 106 42", "none", f'{stroke(RED[0], 4)} opacity="0.8"')
    return svg(128, 128, b)


def upgrade_fuel():
    b = ellipse(64, 122, 40, 4, "#000000", 'opacity="0.2"')
    b += ic.fuel_can(10, 6, 1.12, GREEN)
    return svg(128, 128, b)


def upgrade_mark(on):
    b = rect(2, 2, 28, 28, 8, OUT)
    if on:
        b += rect(5, 5, 22, 22, 6, GREEN[2])
        b += rect(5, 5, 22, 18, 6, GREEN[1])
        b += rect(9, 8, 14, 5, 2.5, GREEN[0], 'opacity="0.8"')
    else:
        b += rect(5, 5, 22, 22, 6, "#4a4458")
        b += rect(5, 5, 22, 8, 4, "#2f2a3a")
    return svg(32, 32, b)


# ---------------------------------------------------------------------------------- level cards
CARD_SLOT = (36, 30, 488, 268)   # x, y, w, h of the icon window in the 560 x 420 card


def card_frame(locked):
    w, h = 560, 420
    if locked:
        face, shade, light, win, win_rim = "#c8cbd3", "#a2a7b3", "#e6e8ec", "#4a4657", "#34303f"
    else:
        face, shade, light, win, win_rim = CREAM[1], CREAM[2], WHITE, "#3e3558", "#2b2440"
    x, y, cw, ch = 12, 8, w - 24, h - 26
    b = soft_shadow_rect(x, y, cw, ch, 40, spread=10, layers=6, alpha=0.06, dy=8)
    b += rect(x, y, cw, ch, 40, OUT)
    b += rect(x + 6, y + 6, cw - 12, ch - 12, 34, shade)
    b += rect(x + 6, y + 6, cw - 12, ch - 22, 34, face)
    b += rect(x + 16, y + 12, cw - 32, 10, 5, light, 'opacity="0.8"')
    sx, sy, sw, sh = CARD_SLOT
    b += rect(sx - 6, sy - 6, sw + 12, sh + 12, 28, OUT)
    b += rect(sx, sy, sw, sh, 22, win)
    b += rect(sx, sy, sw, 18, 9, win_rim)
    # title band below the window
    b += rect(sx + 40, 318, sw - 80, 64, 32, shade, 'opacity="0.55"')
    if locked:
        for k in range(9):
            x0 = sx + 20 + k * 56
            b += path(f"M{f(x0)} {f(sy + sh - 10)} L{f(x0 + 60)} {f(sy + 10)}", "none",
                      f'{stroke("#ffffff", 10, "round")} opacity="0.05"')
    return svg(w, h, b)


def write_all(out):
    out("pedal_gas", pedal(GREEN, False))
    out("pedal_gas_pressed", pedal(GREEN, True))
    out("pedal_brake", pedal(RED, False))
    out("pedal_brake_pressed", pedal(RED, True))
    out("tachometer_dial", tachometer_dial())
    out("tachometer_needle", tachometer_needle())
    out("fuel_gauge_back", fuel_gauge_back())
    out("fuel_gauge_fill", fuel_gauge_fill())
    out("trip_bar", trip_bar())
    out("trip_pointer", trip_pointer())
    out("trip_flag", trip_flag())
    out("slider_back", slider_back())
    out("slider_fill", slider_fill())
    out("slider_knob", slider_knob())
    out("icon_coin", icon_coin())
    out("icon_fuel", icon_fuel())
    out("icon_lock", icon_lock())
    out("icon_distance", icon_distance())
    out("icon_music", icon_music())
    out("icon_sfx", icon_sfx())
    out("cup_bronze", cup(BRONZE))
    out("cup_silver", cup(SILVER))
    out("cup_gold", cup(GOLD))
    out("cup_empty", cup(GOLD, empty=True))
    out("upgrade_engine", upgrade_engine())
    out("upgrade_transmission", upgrade_transmission())
    out("upgrade_suspension", upgrade_suspension())
    out("upgrade_wheels", upgrade_wheels())
    out("upgrade_breaks", upgrade_breaks())
    out("upgrade_fuel", upgrade_fuel())
    out("upgrade_mark_on", upgrade_mark(True))
    out("upgrade_mark_off", upgrade_mark(False))
    out("card_frame", card_frame(False))
    out("card_frame_locked", card_frame(True))
