"""Small helpers for writing the interface SVGs by code.

Everything here emits only what SDL2_image's nanosvg renders: paths, rects, circles, ellipses,
polygons, strokes with caps/joins/dashes, group transforms and opacity, and gradients in
userSpaceOnUse coordinates defined in <defs> before the shapes that use them. No <text>, no <use>,
no filters, no clip paths.
"""
import math
import re

OUT = "#2b2233"      # the dark outline of every shape
SHADOW = "#000000"

# Surface palettes: (highlight, base, shade, deep shade)
GREEN = ("#9be36a", "#5cc23a", "#3e9a28", "#2c7420")
ORANGE = ("#ffc45c", "#ff9a1f", "#e06a10", "#b04f0c")
BLUE = ("#8fd0f7", "#3aa3e8", "#1f74c0", "#175a96")
RED = ("#ff8a7a", "#e8453a", "#b52a24", "#8a1e1a")
GREY = ("#dfe2e6", "#a9adb5", "#7d828c", "#5e626b")
PURPLE = ("#c9a0f5", "#9a5ee0", "#6f3cb5", "#552c8c")
GOLD = ("#fff2a0", "#ffcc2a", "#e09a10", "#b07408")
SILVER = ("#ffffff", "#d2d9e2", "#98a5b4", "#6f7c8c")
BRONZE = ("#f6c291", "#d8864a", "#a65a28", "#7c3f18")
CREAM = ("#fffaf0", "#fff1d6", "#f0d6a8", "#d9b682")
WHITE = "#ffffff"


def f(v):
    """Formats a number compactly."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(w, h, body, defs="", vw=None, vh=None):
    vw = w if vw is None else vw
    vh = h if vh is None else vh
    d = f"<defs>\n{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(vw)} {f(vh)}">\n{d}{body}</svg>\n')


def lin(gid, x1, y1, x2, y2, stops):
    s = "".join(_stop(o, c) for o, c in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>\n')


def rad(gid, cx, cy, r, stops, fx=None, fy=None):
    s = "".join(_stop(o, c) for o, c in stops)
    foc = "" if fx is None else f' fx="{f(fx)}" fy="{f(fy)}"'
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}"{foc}>{s}</radialGradient>\n')


def _stop(offset, colour):
    if isinstance(colour, tuple):
        c, a = colour
        return f'<stop offset="{f(offset)}" stop-color="{c}" stop-opacity="{f(a)}"/>'
    return f'<stop offset="{f(offset)}" stop-color="{colour}"/>'


def rect(x, y, w, h, r=0, fill="none", extra=""):
    rr = f' rx="{f(r)}" ry="{f(r)}"' if r else ""
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{rr} fill="{fill}"'
            f'{_x(extra)}/>\n')


def circle(cx, cy, r, fill="none", extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{_x(extra)}/>\n'


def ellipse(cx, cy, rx, ry, fill="none", extra=""):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"'
            f'{_x(extra)}/>\n')


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}"{_x(extra)}/>\n'


def poly(points, fill="none", extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}"{_x(extra)}/>\n'


def repaint(element, paint):
    """Replaces the fill of an element snippet with `paint` (attribute text)."""
    element = re.sub(r'\sfill="[^"]*"', "", element, count=1)
    return element.replace("/>", f" {paint}/>", 1)


def group(body, transform="", opacity=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f"<g{t}{o}>\n{body}</g>\n"


def _x(extra):
    return f" {extra}" if extra else ""


def stroke(colour, width, cap="round", join="round"):
    return (f'stroke="{colour}" stroke-width="{f(width)}" stroke-linecap="{cap}" '
            f'stroke-linejoin="{join}"')


def rr_path(x, y, w, h, r):
    """A rounded rectangle as path data (for shapes that need a path)."""
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}H{f(x + r)}"
            f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}V{f(y + r)}A{f(r)} {f(r)} 0 0 1 "
            f"{f(x + r)} {f(y)}Z")


def soft_shadow_rect(x, y, w, h, r, spread=10, layers=6, alpha=0.06, dy=6):
    """A soft shadow made of stacked translucent rounded rectangles."""
    out = []
    for i in range(layers):
        g = spread * (layers - i) / layers
        out.append(rect(x - g, y - g + dy, w + 2 * g, h + 2 * g, r + g, SHADOW,
                        f'opacity="{f(alpha)}"'))
    return "".join(out)


def soft_shadow_ellipse(cx, cy, rx, ry, spread=10, layers=6, alpha=0.06):
    out = []
    for i in range(layers):
        g = spread * (layers - i) / layers
        out.append(ellipse(cx, cy, rx + g, ry + g, SHADOW, f'opacity="{f(alpha)}"'))
    return "".join(out)


class Icon:
    """A white (or coloured) symbol with a dark outline and a drop shadow.

    Parts are element snippets without paint ('<path d="..."/>'); each is either filled or
    stroked. All outlines are drawn first, then all fills, so overlapping parts merge into one
    outlined shape.
    """

    def __init__(self, outline=6.0, shadow_dy=4.0, shadow_alpha=0.25):
        self.parts = []
        self.outline = outline
        self.shadow_dy = shadow_dy
        self.shadow_alpha = shadow_alpha

    def fill(self, element, colour=WHITE, outline=True):
        self.parts.append(("fill", element, colour, 0.0, outline))
        return self

    def line(self, element, width, colour=WHITE, cap="round", outline=True):
        self.parts.append(("line", element, colour, width, outline, cap))
        return self

    def detail(self, snippet):
        """A finished snippet drawn after the fills (no outline, no shadow)."""
        self.parts.append(("detail", snippet))
        return self

    def _paint(self, part, colour, widen, cap_default="round"):
        kind, element = part[0], part[1]
        if kind == "fill":
            if widen > 0:
                paint = f'fill="{colour}" {stroke(colour, widen)}'
            else:
                paint = f'fill="{colour}"'
        else:
            cap = part[5]
            paint = f'fill="none" {stroke(colour, part[3] + widen, cap)}'
        return repaint(element, paint)

    def render(self):
        o = self.outline
        shadow, outlines, fills, details = [], [], [], []
        for p in self.parts:
            if p[0] == "detail":
                details.append(p[1])
                continue
            if p[4]:
                shadow.append(self._paint(p, SHADOW, 2 * o))
                outlines.append(self._paint(p, OUT, 2 * o))
            else:
                shadow.append(self._paint(p, SHADOW, 0))
            fills.append(self._paint(p, p[2], 0))
        body = ""
        if self.shadow_dy:
            body += group("\n".join(shadow) + "\n", f"translate(0,{f(self.shadow_dy)})",
                          self.shadow_alpha)
        body += "\n".join(outlines) + "\n" + "\n".join(fills) + "\n" + "".join(details)
        return body


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def pts_path(pts, close=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + ("Z" if close else "")


def gear_path(cx, cy, r_out, r_root, teeth, hole=0.0, tooth_frac=0.45):
    """A gear outline (and an optional round hole, evenodd) as path data."""
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a0 = i * step
        half_top = step * tooth_frac / 2
        half_base = step * (tooth_frac + 0.15) / 2
        for a, r in ((a0 - half_base, r_root), (a0 - half_top, r_out), (a0 + half_top, r_out),
                     (a0 + half_base, r_root)):
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = pts_path(pts)
    if hole > 0:
        d += (f"M{f(cx + hole)} {f(cy)}A{f(hole)} {f(hole)} 0 1 0 {f(cx - hole)} {f(cy)}"
              f"A{f(hole)} {f(hole)} 0 1 0 {f(cx + hole)} {f(cy)}Z")
    return d


def arc_path(cx, cy, r, a0, a1, ry=None):
    """An arc from math angle a0 to a1 (degrees, counter-clockwise, y up on screen)."""
    ry = r if ry is None else ry
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy - ry * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy - ry * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 0 if a1 > a0 else 1
    return f"M{f(x0)} {f(y0)}A{f(r)} {f(ry)} 0 {large} {sweep} {f(x1)} {f(y1)}"
