#!/usr/bin/env python3
"""Composes preview pictures of the cars with tools/svg_preview.

For each car id it reads assets/Sprites/Cars/<Id>/layout.json and writes a svg_preview scene:
the level background, a flat strip of that level's ground (fill + edge), the driver behind the
body, the body, and the wheels at the layout's axles (rotated a little so spokes show). With
--debug it also draws the collision polygon, the roof box and the anchors. Then runs the preview
binary to make the PNG.

  python3 tools/svg_preview/compose_car.py --bin /tmp/svg_preview --level meadow --out /tmp/cars \
      Jeep Buggy Truck Tractor Rally
"""

import argparse
import json
import os
import subprocess

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(REPO_ROOT, "assets")


def car_lines(car, ox, ground_y, zoom, debug):
    """Scene lines for one car whose wheels touch ground_y, body centre at x = ox (pixels)."""
    with open(os.path.join(ASSETS, "Sprites/Cars", car, "layout.json"), encoding="utf-8") as f:
        lay = json.load(f)
    ppu = 100.0 * zoom
    radii = lay.get("WheelRadius", [0.4] * len(lay["Axles"]))
    sprites = lay.get("WheelSprite", ["road"] * len(lay["Axles"]))
    # body centre height so that the lowest wheel stands on the ground
    lowest = min(a["Y"] - r for a, r in zip(lay["Axles"], radii))
    cy = ground_y + lowest * ppu

    def px(x, y):
        return ox + x * ppu, cy - y * ppu

    w, h = lay["BodySize"][0] * ppu, lay["BodySize"][1] * ppu
    lines = []
    dx, dy = px(*lay["DriverAnchor"])
    lines.append("image %s %.1f %.1f %d %d" % (os.path.join(ASSETS, "Sprites/Cars", car, "driver.svg"),
                                               dx - 30 * zoom, dy - 35 * zoom, 60 * zoom, 70 * zoom))
    lines.append("image %s %.1f %.1f %d %d" % (os.path.join(ASSETS, "Sprites/Cars", car, "body.svg"),
                                               ox - w / 2, cy - h / 2, w, h))
    for i, (a, r, s) in enumerate(zip(lay["Axles"], radii, sprites)):
        x, y = px(a["X"], a["Y"])
        d = 2 * r * ppu
        lines.append("image %s %.1f %.1f %d %d %d" % (os.path.join(ASSETS, "Sprites/Wheels", s + ".svg"),
                                                     x - d / 2, y - d / 2, d, d, 17 * i + 10))
    if debug:
        poly = lay["CollisionPolygon"] + lay["CollisionPolygon"][:1]
        lines.append("line #ff00ff " + " ".join("%.1f %.1f" % px(x, y) for x, y in poly))
        cap = lay["CapBox"]
        x0, y0 = px(cap["X"] - cap["W"] / 2, cap["Y"] + cap["H"] / 2)
        x1, y1 = px(cap["X"] + cap["W"] / 2, cap["Y"] - cap["H"] / 2)
        lines.append("line #00ffff %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f"
                     % (x0, y0, x1, y0, x1, y1, x0, y1, x0, y0))
        for key, colour in (("DriverAnchor", "#ffff00"), ("ExhaustAnchor", "#ff0000")):
            x, y = px(*lay[key])
            lines.append("rect %s %d %d 6 6" % (colour, x - 3, y - 3))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("cars", nargs="+")
    ap.add_argument("--bin", default="/tmp/svg_preview", help="the svg_preview binary")
    ap.add_argument("--level", default="meadow", help="background and ground to stand on")
    ap.add_argument("--out", default="/tmp/car_previews")
    ap.add_argument("--zoom", type=float, default=1.0, help="pixels per sprite pixel")
    ap.add_argument("--debug", action="store_true", help="draw polygon, roof box, anchors")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    slot = 380 * args.zoom
    width = int(slot * len(args.cars) + 40)
    height = int(420 * args.zoom)
    ground_y = height - 90 * args.zoom
    lvl = args.level
    lines = ["canvas %d %d #808080" % (width, height),
             "image %s 0 %d %d %d" % (os.path.join(ASSETS, "Sprites/Backgrounds", lvl + ".svg"),
                                      height - width * 1080 // 1920, width, width * 1080 // 1920)]
    edge_px = 45 * args.zoom
    lines.append("terrain %s %s %d %.1f %d %.1f %.1f %.1f %.1f" % (
        os.path.join(ASSETS, "Sprites/Ground", lvl + "_fill.svg"),
        os.path.join(ASSETS, "Sprites/Ground", lvl + "_edge.svg"),
        int(256 * args.zoom), edge_px, height, 0, ground_y, width, ground_y))
    for i, car in enumerate(args.cars):
        lines += car_lines(car, 20 + slot * (i + 0.5), ground_y, args.zoom, args.debug)
    scene = os.path.join(args.out, "cars_%s.txt" % lvl)
    with open(scene, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    png = os.path.join(args.out, "cars_%s%s.png" % (lvl, "_debug" if args.debug else ""))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy")
    subprocess.run([args.bin, "--compose", scene, png], env=env, check=False)
    print(png)


if __name__ == "__main__":
    main()
