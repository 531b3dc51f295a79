#!/usr/bin/env python3
"""Draws the body, driver and layout of the cars added after the first five, in the house style.

Writes assets/Sprites/Cars/<Id>/body.svg, driver.svg and layout.json for every car in CARS below.
Python 3 standard library only, deterministic. Coordinates are pixels of the body picture (100 px
per world unit, y down); layout.json is in world units from the picture's centre, y up.

    python3 tools/cars/draw_cars.py            # (re)write the files
    python3 tools/cars/draw_cars.py --check    # fail if the committed files are out of date
"""

import argparse
import json
import os
import sys

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUTLINE = "#2a1f1a"

# Per car: picture size, wheels (centre x in px, radius in px, sprite), the bottom line of the
# body, its upper outline (left to right), the cabin outline with its windows, the paint's three
# shades, a stripe and the driver's helmet and shirt colours.
CARS = [
    {
        "Id": "DuneHopper", "W": 280, "H": 150, "Bottom": 100, "WheelY": 110,
        "Wheels": [(64, 40, "buggy"), (222, 36, "buggy")],
        "Top": [(10, 98), (8, 74), (30, 64), (120, 62), (196, 58), (262, 70), (272, 92), (270, 100)],
        "Cabin": None, "Cage": [(86, 62), (104, 18), (168, 18), (190, 58)],
        "Paint": ("#ffb0d0", "#f0508f", "#b8306a"), "Stripe": "#fff0a0",
        "Helmet": ("#fff59a", "#e8c81e", "#b89a10"), "Shirt": ("#9ad8ff", "#3a9ee0", "#2670a6"),
        "Driver": (-0.02, 0.22), "Exhaust": (-1.36, -0.16), "Light": (262, 76),
    },
    {
        "Id": "Monster", "W": 340, "H": 190, "Bottom": 118, "WheelY": 136,
        "Wheels": [(80, 62, "monster"), (262, 62, "monster")],
        "Top": [(8, 116), (6, 78), (40, 72), (140, 70), (230, 70), (322, 76), (334, 96), (332, 116)],
        "Cabin": [(110, 72), (124, 24), (200, 22), (236, 72)],
        "Windows": [[(132, 32), (170, 32), (170, 64), (126, 64)], [(180, 32), (198, 32), (222, 64), (180, 64)]],
        "Paint": ("#b8a4ff", "#7352e0", "#4e34a8"), "Stripe": "#ffd84a",
        "Helmet": ("#ff9a8a", "#e0402e", "#a82a1e"), "Shirt": ("#d8d8d8", "#9a9aa4", "#6a6a72"),
        "Driver": (0.0, 0.38), "Exhaust": (-1.64, 0.14), "Light": (326, 84),
    },
    {
        "Id": "Rover", "W": 330, "H": 170, "Bottom": 104, "WheelY": 122,
        "Wheels": [(52, 34, "rally"), (165, 34, "rally"), (278, 34, "rally")],
        "Top": [(8, 102), (8, 70), (26, 58), (150, 56), (300, 58), (322, 72), (322, 102)],
        "Cabin": [(150, 58), (170, 14), (272, 14), (300, 58)],
        "Windows": [[(178, 22), (268, 22), (286, 52), (172, 52)]],
        "Paint": ("#f4f4f0", "#d2d2cc", "#9c9c96"), "Stripe": "#4aa0e8",
        "Helmet": ("#ffffff", "#e4e8ee", "#a8b0bc"), "Shirt": ("#ffd08a", "#f09a2e", "#b8701a"),
        "Driver": (0.55, 0.26), "Exhaust": (-1.57, -0.14), "Light": (316, 78),
    },
    {
        "Id": "Roadster", "W": 310, "H": 130, "Bottom": 94, "WheelY": 96,
        "Wheels": [(70, 34, "sport"), (244, 34, "sport")],
        "Top": [(8, 92), (6, 66), (30, 56), (110, 52), (200, 52), (270, 58), (302, 74), (304, 92)],
        "Cabin": [(104, 54), (136, 24), (172, 22), (186, 54)],
        "Windows": [[(142, 30), (168, 30), (176, 50), (124, 50)]],
        "Paint": ("#ff9a8a", "#e02a1e", "#a01810"), "Stripe": "#ffffff",
        "Helmet": ("#a8e8ff", "#2aa0d8", "#1a70a0"), "Shirt": ("#ffffff", "#d8d8d8", "#a0a0a0"),
        "Driver": (-0.04, 0.16), "Exhaust": (-1.5, -0.26), "Light": (296, 70),
    },
    {
        "Id": "Trophy", "W": 330, "H": 170, "Bottom": 104, "WheelY": 118,
        "Wheels": [(74, 50, "offroad"), (256, 50, "offroad")],
        "Top": [(8, 102), (6, 70), (36, 62), (120, 60), (240, 60), (312, 66), (324, 84), (322, 102)],
        "Cabin": [(98, 62), (118, 20), (206, 18), (244, 62)],
        "Windows": [[(126, 28), (160, 28), (160, 56), (118, 56)], [(170, 28), (202, 28), (228, 56), (170, 56)]],
        "Paint": ("#a8ffb0", "#20c040", "#148a2c"), "Stripe": "#1e1e24",
        "Helmet": ("#fff59a", "#f0c020", "#b08c10"), "Shirt": ("#3a3a44", "#26262e", "#141418"),
        "Driver": (-0.1, 0.3), "Exhaust": (-1.6, -0.2), "Light": (316, 78),
    },
]


def gradient(gid, shades, split=(14, 70)):
    a, b = split
    light, base, dark = shades
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">'
            '<stop offset="0%%" stop-color="%s"/><stop offset="%d%%" stop-color="%s"/>'
            '<stop offset="%.1f%%" stop-color="%s"/><stop offset="%d%%" stop-color="%s"/>'
            '<stop offset="%.1f%%" stop-color="%s"/><stop offset="100%%" stop-color="%s"/>'
            '</linearGradient>' % (gid, light, a, light, a + 0.6, base, b, base, b + 0.6, dark, dark))


def pts(points):
    return " ".join("%g,%g" % p for p in points)


def lower_body(car):
    """The body's outline: up the left side, along the top, down the right and back along the
    bottom with an arch over every wheel (the arch clears the tyre by a few pixels)."""
    top, bottom, wy = car["Top"], car["Bottom"], car["WheelY"]
    d = ["M %g,%g" % (top[0][0], bottom)]
    d += ["L %g,%g" % p for p in top]
    d.append("L %g,%g" % (top[-1][0], bottom))
    for x, r, _ in reversed(car["Wheels"]):
        ar = r + 7
        dy = wy - bottom
        dx = max(0.0, (ar * ar - dy * dy)) ** 0.5
        d.append("L %g,%g" % (round(x + dx, 1), bottom))
        d.append("A %g %g 0 0 0 %g,%g" % (ar, ar, round(x - dx, 1), bottom))
    d.append("Z")
    return " ".join(d)


def arch_trims(car):
    out = []
    bottom, wy = car["Bottom"], car["WheelY"]
    for x, r, _ in car["Wheels"]:
        ar = r + 12
        dy = wy - bottom
        dx = max(0.0, (ar * ar - dy * dy)) ** 0.5
        d = "M %g,%g A %g %g 0 0 1 %g,%g" % (round(x - dx, 1), bottom, ar, ar, round(x + dx, 1), bottom)
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (d, OUTLINE))
        out.append('<path d="%s" fill="none" stroke="#3c3a40" stroke-width="7" stroke-linecap="round"/>' % d)
    return out


def body_svg(car):
    w, h = car["W"], car["H"]
    s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
         "<defs>", gradient("paint", car["Paint"]), gradient("paintCab", car["Paint"], (12, 84)),
         '<linearGradient id="glass" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#e8f7ff" '
         'stop-opacity="0.5"/><stop offset="100%" stop-color="#7fc4ee" stop-opacity="0.42"/></linearGradient>',
         "</defs>"]
    if car.get("Cabin"):
        cab = "M " + " L ".join("%g,%g" % p for p in car["Cabin"]) + " Z"
        holes = " ".join("M " + " L ".join("%g,%g" % p for p in win) + " Z" for win in car["Windows"])
        s.append('<path d="%s %s" fill="url(#paintCab)" stroke="%s" stroke-width="4.5" stroke-linejoin="round" '
                 'fill-rule="evenodd"/>' % (cab, holes, OUTLINE))
        for win in car["Windows"]:
            s.append('<polygon points="%s" fill="url(#glass)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                     % (pts(win), OUTLINE))
            (x0, y0), (x1, _), (_, y2) = win[0], win[1], win[2]
            gx = x0 + (x1 - x0) * 0.3
            s.append('<polygon points="%g,%g %g,%g %g,%g %g,%g" fill="#ffffff" fill-opacity="0.55"/>'
                     % (gx, y0 + 2, gx + 6, y0 + 2, gx - 4, y2 - 2, gx - 10, y2 - 2))
    if car.get("Cage"):
        s.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="9" stroke-linejoin="round" '
                 'stroke-linecap="round"/>' % (pts(car["Cage"]), OUTLINE))
        s.append('<polyline points="%s" fill="none" stroke="#8e959f" stroke-width="4.5" stroke-linejoin="round" '
                 'stroke-linecap="round"/>' % pts(car["Cage"]))
    s.append('<path d="%s" fill="url(#paint)" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             % (lower_body(car), OUTLINE))
    # a stripe along the flank, a door line and a handle
    top = car["Top"]
    y = (top[3][1] + car["Bottom"]) / 2.0
    s.append('<path d="M %g,%g L %g,%g" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
             % (top[1][0] + 10, y, top[-2][0] - 10, y, car["Stripe"]))
    mid = (car["Wheels"][0][0] + car["Wheels"][-1][0]) / 2.0
    s.append('<path d="M %g,%g L %g,%g" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
             % (mid, top[3][1] + 4, mid, car["Bottom"] - 6, OUTLINE))
    s.append('<rect x="%g" y="%g" width="12" height="4" rx="2" fill="#3b3a40"/>' % (mid - 18, top[3][1] + 10))
    s.extend(arch_trims(car))
    lx, ly = car["Light"]
    s.append('<circle cx="%g" cy="%g" r="7" fill="#fff3b0" stroke="%s" stroke-width="3"/>' % (lx, ly, OUTLINE))
    s.append('<circle cx="%g" cy="%g" r="2.6" fill="#ffffff"/>' % (lx + 2, ly - 2))
    s.append('<rect x="%g" y="%g" width="8" height="13" rx="2" fill="#e4372c" stroke="%s" stroke-width="2.5"/>'
             % (top[1][0] + 2, top[1][1] + 4, OUTLINE))
    b = car["Bottom"]
    s.append('<rect x="%g" y="%g" width="22" height="10" rx="3" fill="#4a4950" stroke="%s" stroke-width="3"/>'
             % (top[-1][0] - 14, b - 12, OUTLINE))
    s.append('<rect x="%g" y="%g" width="22" height="10" rx="3" fill="#4a4950" stroke="%s" stroke-width="3"/>'
             % (top[0][0] - 6, b - 12, OUTLINE))
    ex, ey = car["Exhaust"]
    px, py = ex * 100 + w / 2.0, -ey * 100 + h / 2.0
    s.append('<rect x="%g" y="%g" width="16" height="6" rx="2" fill="#8a8f96" stroke="%s" stroke-width="2"/>'
             % (px, py - 3, OUTLINE))
    s.append("</svg>")
    return "\n".join(s) + "\n"


def driver_svg(car):
    shirt, helmet = car["Shirt"], car["Helmet"]
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="60" height="70" viewBox="0 0 60 70">',
        "<defs>", gradient("shirt", shirt, (22, 70)), gradient("lid", helmet, (26, 72)), "</defs>",
        '<path d="M 8,70 L 10,48 Q 12,36 26,34 L 38,34 Q 50,36 52,48 L 54,70 Z" fill="url(#shirt)" stroke="%s" '
        'stroke-width="2.5" stroke-linejoin="round"/>' % OUTLINE,
        '<path d="M 34,42 Q 46,42 56,50 L 53,57 Q 44,51 32,52 Z" fill="%s" stroke="%s" stroke-width="2.2" '
        'stroke-linejoin="round"/>' % (shirt[2], OUTLINE),
        '<circle cx="55" cy="54" r="4.2" fill="#3b3a40" stroke="%s" stroke-width="2"/>' % OUTLINE,
        '<circle cx="31" cy="22" r="15" fill="url(#lid)" stroke="%s" stroke-width="2.5"/>' % OUTLINE,
        '<path d="M 30,16 L 46,16 Q 48,24 44,29 L 30,29 Z" fill="#3a5a7a" fill-opacity="0.85" stroke="%s" '
        'stroke-width="2" stroke-linejoin="round"/>' % OUTLINE,
        '<path d="M 33,18 L 40,18" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>',
        '<path d="M 18,10 Q 30,4 42,9" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
        % car["Stripe"],
        "</svg>"]) + "\n"


def layout(car):
    w, h = car["W"], car["H"]

    def unit(px, py):
        return [round((px - w / 2.0) / 100.0, 3), round((h / 2.0 - py) / 100.0, 3)]

    top = car["Top"]
    poly = [unit(top[0][0], car["Bottom"]), unit(top[-1][0], car["Bottom"]), unit(*top[-2]), unit(*top[-3])]
    upper = car["Cabin"] or car["Cage"]
    poly += [unit(*upper[2]), unit(*upper[1])]
    poly += [unit(*top[1])]
    cab = car["Cabin"] or car["Cage"]
    cap_left, cap_right = unit(*cab[1]), unit(*cab[2])
    return {
        "BodySize": [w / 100.0, h / 100.0],
        "Axles": [{"X": unit(x, car["WheelY"])[0], "Y": unit(x, car["WheelY"])[1]} for x, _, _ in car["Wheels"]],
        "WheelRadius": [r / 100.0 for _, r, _ in car["Wheels"]],
        "WheelSprite": [s for _, _, s in car["Wheels"]],
        "DriverAnchor": list(car["Driver"]),
        "ExhaustAnchor": list(car["Exhaust"]),
        "CapBox": {"X": round((cap_left[0] + cap_right[0]) / 2.0, 3), "Y": round(cap_left[1] + 0.02, 3),
                   "W": round(cap_right[0] - cap_left[0], 3), "H": 0.2},
        "CollisionPolygon": poly,
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail if the committed files differ")
    args = ap.parse_args()
    stale = []
    for car in CARS:
        folder = os.path.join(REPO_ROOT, "assets", "Sprites", "Cars", car["Id"])
        os.makedirs(folder, exist_ok=True)
        files = {"body.svg": body_svg(car), "driver.svg": driver_svg(car),
                 "layout.json": json.dumps(layout(car), indent=2) + "\n"}
        for name, text in files.items():
            path = os.path.join(folder, name)
            if args.check:
                try:
                    with open(path, encoding="utf-8") as f:
                        if f.read() != text:
                            stale.append(path)
                except FileNotFoundError:
                    stale.append(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    for path in stale:
        print("out of date: " + path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
