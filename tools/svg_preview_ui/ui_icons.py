"""The symbols of the round buttons, drawn in a 100 x 100 box centred on (50, 50)."""
import math

from svgkit import (GOLD, OUT, RED, WHITE, Icon, arc_path, circle, f, gear_path, path, poly,
                    pts_path, rect, rr_path, star_points)


def pause():
    return (Icon().fill(rect(26, 22, 18, 56, 5)).fill(rect(56, 22, 18, 56, 5)))


def play():
    return Icon().fill(path("M36 22 L80 50 L36 78 Z"), outline=True)


def chevron(direction):
    """A thick arrow head: -1 points left, +1 right."""
    pts = [(36, 20), (70, 50), (36, 80)]
    if direction < 0:
        pts = [(100 - x, y) for x, y in pts]
    return Icon().line(path(pts_path(pts, close=False)), 20)


def back():
    """A U-turn arrow: back to the previous screen."""
    ic = Icon()
    ic.line(path("M40 38 H58 A20 20 0 0 1 58 78 H38"), 16, cap="round")
    ic.fill(path("M18 38 L44 18 L44 58 Z"))
    return ic


def gear():
    return Icon().fill(path(gear_path(50, 50, 38, 29, 8, hole=12), extra='fill-rule="evenodd"'))


def cross():
    ic = Icon()
    ic.line(path("M28 28 L72 72"), 20)
    ic.line(path("M72 28 L28 72"), 20)
    return ic


def check():
    return Icon().line(path("M22 52 L42 72 L80 30"), 20)


def restart():
    """A clockwise circular arrow."""
    cx, cy, r, a0, a1 = 50, 53, 27, 105, -205
    ic = Icon()
    ic.line(path(arc_path(cx, cy, r, a0, a1)), 15, cap="butt")
    t = math.radians(a1)
    ex, ey = cx + r * math.cos(t), cy - r * math.sin(t)
    dx, dy = math.sin(t), math.cos(t)          # clockwise direction of travel on screen
    nx, ny = -dy, dx
    tip = (ex + 20 * dx, ey + 20 * dy)
    ic.fill(poly([tip, (ex + 17 * nx, ey + 17 * ny), (ex - 17 * nx, ey - 17 * ny)]))
    return ic


def house():
    ic = Icon()
    ic.fill(path("M50 16 L86 48 L76 48 L76 82 L24 82 L24 48 L14 48 Z"))
    ic.detail(rect(42, 58, 16, 24, 3, OUT))
    return ic


def car(body=RED[1], window="#bfe8ff"):
    """A chunky side-view car facing right."""
    ic = Icon()
    ic.fill(path("M10 64 L12 50 Q14 44 22 43 L30 42 L40 28 Q42 25 47 25 L66 25 Q70 25 72 28 "
                 "L80 42 L86 43 Q92 44 92 52 L92 64 Z"), body)
    ic.detail(path("M43 30 L50 30 L50 42 L35 42 Z M55 30 L65 30 Q67 30 68 32 L74 42 L55 42 Z",
                   window, f'stroke="{OUT}" stroke-width="3" stroke-linejoin="round"'))
    for cx in (28, 74):
        ic.fill(circle(cx, 66, 12), OUT, outline=True)
        ic.detail(circle(cx, 66, 5, "#c9cdd4"))
    return ic


def clapper_coin():
    """Watch an advert: a clapperboard with a play sign and a coin."""
    ic = Icon()
    ic.fill(rect(14, 40, 60, 44, 6), WHITE)
    ic.fill(path("M12 24 L70 14 L73 30 L15 40 Z"), "#3a3346")
    ic.detail(path("M22 22 L32 37 M38 19 L48 34 M54 16 L64 31", "none",
                   f'stroke="{WHITE}" stroke-width="6" stroke-linecap="butt"'))
    ic.detail(path("M36 50 L56 62 L36 74 Z", RED[1], f'stroke="{OUT}" stroke-width="3" '
                                                      'stroke-linejoin="round"'))
    ic.fill(circle(74, 72, 18), GOLD[1])
    ic.detail(circle(74, 72, 11, "none", f'stroke="{GOLD[2]}" stroke-width="4"'))
    ic.detail(poly(star_points(74, 72, 8, 3.6), GOLD[0]))
    return ic


def controller():
    """Game services: a game pad."""
    ic = Icon()
    ic.fill(path("M26 32 H74 Q90 32 94 54 L97 70 Q99 82 88 82 Q82 82 76 72 L70 64 H30 L24 72 "
                 "Q18 82 12 82 Q1 82 3 70 L6 54 Q10 32 26 32 Z"))
    ic.detail(path("M20 48 H30 M25 43 V53", "none", f'stroke="{OUT}" stroke-width="6" '
                                                     'stroke-linecap="round"'))
    ic.detail(circle(70, 44, 5, GOLD[1], f'stroke="{OUT}" stroke-width="2.5"'))
    ic.detail(circle(80, 53, 5, RED[1], f'stroke="{OUT}" stroke-width="2.5"'))
    return ic


def trophy(colour=GOLD):
    ic = Icon()
    ic.line(path("M28 30 Q12 30 14 44 Q16 56 34 58"), 8, colour[1])
    ic.line(path("M72 30 Q88 30 86 44 Q84 56 66 58"), 8, colour[1])
    ic.fill(path("M24 18 H76 V34 Q76 62 50 66 Q24 62 24 34 Z"), colour[1])
    ic.fill(rect(44, 62, 12, 12), colour[2])
    ic.fill(rect(30, 72, 40, 12, 4), colour[2])
    ic.detail(path("M32 24 V36 Q32 52 44 58", "none", f'stroke="{colour[0]}" stroke-width="6" '
                                                     'stroke-linecap="round"'))
    return ic


def globe():
    ic = Icon()
    ic.fill(circle(50, 50, 36), "#bfe8ff")
    s = f'stroke="{OUT}" stroke-width="4" stroke-linecap="round"'
    ic.detail(path("M50 14 V86 M14 50 H86 M20 32 H80 M20 68 H80", "none", s))
    ic.detail(path("M50 14 Q28 50 50 86 Q72 50 50 14", "none", s))
    ic.detail(path("M34 26 Q42 30 40 38 Q30 44 24 40 Z M58 56 Q70 52 74 60 Q70 72 62 74 Q56 66 "
                   "58 56 Z", "#5cc23a", f'stroke="{OUT}" stroke-width="2"'))
    return ic


def star(colour=GOLD):
    ic = Icon()
    ic.fill(poly(star_points(50, 53, 40, 18)), colour[1])
    ic.detail(poly(star_points(50, 53, 22, 10), colour[0], 'opacity="0.6"'))
    return ic


def speaker(waves=True):
    ic = Icon()
    ic.fill(path("M14 38 H30 L52 20 V80 L30 62 H14 Z"))
    if waves:
        ic.line(path(arc_path(52, 50, 16, 40, -40)), 8)
        ic.line(path(arc_path(52, 50, 30, 45, -45)), 8)
    return ic


def notes():
    ic = Icon()
    ic.fill(path("M36 28 L82 18 L82 30 L36 40 Z"))
    ic.line(path("M38 34 V72"), 8)
    ic.line(path("M80 24 V64"), 8)
    ic.fill(ellipse_path(30, 74, 12, 9))
    ic.fill(ellipse_path(72, 66, 12, 9))
    return ic


def ellipse_path(cx, cy, rx, ry):
    return path(f"M{f(cx - rx)} {f(cy)}A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)}"
                f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)}Z")


def coin_face(cx, cy, r):
    """A gold coin seen face on, with a rim and an embossed star."""
    from svgkit import group
    s = r / 30.0
    body = (circle(cx, cy + 2 * s, r, GOLD[3])
            + circle(cx, cy, r, OUT) + circle(cx, cy, r - 2.4 * s, GOLD[2])
            + circle(cx, cy - 1.2 * s, r - 4 * s, GOLD[1])
            + circle(cx, cy - 1.2 * s, r - 9 * s, "none",
                     f'stroke="{GOLD[2]}" stroke-width="{f(2.4 * s)}"')
            + poly(star_points(cx, cy - 1.2 * s, 13 * s, 6 * s), GOLD[2])
            + poly(star_points(cx, cy - 2.4 * s, 13 * s, 6 * s), GOLD[0])
            + path(arc_path(cx, cy - 1.2 * s, r - 6.5 * s, 110, 160), "none",
                   f'stroke="{WHITE}" stroke-width="{f(2.4 * s)}" stroke-linecap="round" '
                   'opacity="0.8"'))
    return group(body)


def fuel_can(x, y, s, colour=RED):
    """A jerrycan in a 100-unit box at (x, y) scaled by s."""
    from svgkit import group, stroke
    o = 6
    body_d = "M22 20 H62 L80 38 V86 Q80 92 74 92 H26 Q20 92 20 86 V26 Q20 20 26 20 Z"
    spout = "M62 20 L72 8 L84 16 L78 26"
    handle = rr_path(30, 8, 26, 16, 6)
    b = ""
    b += path(spout, "none", stroke(OUT, 10 + 2 * o))
    b += path(handle, "none", stroke(OUT, 6 + 2 * o))
    b += path(body_d, OUT, stroke(OUT, 2 * o))
    b += path(spout, "none", stroke(GREY_DARK, 10))
    b += path(handle, "none", stroke(colour[2], 6))
    b += path(body_d, colour[1])
    b += path("M70 40 V84 Q70 86 68 86 H28 V80 H62 Q64 80 64 78 V36 Z", colour[2])
    b += path("M30 34 L62 74 M62 34 L30 74", "none", stroke(colour[2], 7))
    b += path("M28 28 H50", "none", stroke(colour[0], 5))
    return group(b, f"translate({f(x)},{f(y)}) scale({f(s)})")


GREY_DARK = "#5e626b"


def lock(x, y, s, body=GOLD):
    """A padlock in a 100-unit box."""
    from svgkit import group, stroke
    o = 6
    b = ""
    b += path("M30 46 V32 A20 20 0 0 1 70 32 V46", "none", stroke(OUT, 12 + 2 * o, "butt"))
    b += rect(16, 42, 68, 52, 12, OUT, stroke(OUT, 2 * o))
    b += path("M30 46 V32 A20 20 0 0 1 70 32 V46", "none", stroke("#b9c0c9", 12, "butt"))
    b += path("M34 40 V32 A16 16 0 0 1 50 16", "none", stroke("#eef1f5", 4))
    b += rect(16, 42, 68, 52, 12, body[1])
    b += path("M16 76 H84 V82 Q84 94 72 94 H28 Q16 94 16 82 Z", body[2])
    b += rect(22, 47, 44, 8, 4, body[0], 'opacity="0.7"')
    b += circle(50, 64, 8, OUT)
    b += path("M46 66 L44 82 H56 L54 66 Z", OUT)
    return group(b, f"translate({f(x)},{f(y)}) scale({f(s)})")
