#!/usr/bin/env python3
"""A game-like 1920x1080 frame of a level with a car, drawn with tools/svg_preview.

Puts the camera a quarter view ahead of the car (as the game does), draws the level background
full screen, the terrain (fill + edge strip) from the level file, the coins and fuel in view and
the car standing on the ground, tilted to the slope between its wheels.

  python3 tools/svg_preview/frame_preview.py --level Meadow --car Jeep --x 40 --out /tmp/f.png
"""

import argparse
import json
import math
import os
import subprocess

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(REPO_ROOT, "assets")


def ground_points(level):
    pts = []
    for i, c in enumerate(level["Chunks"]):
        pts.extend(c["Points"] if i == 0 else c["Points"][1:])
    return pts


def height_at(pts, x):
    for a, b in zip(pts, pts[1:]):
        if a[0] <= x <= b[0]:
            t = (x - a[0]) / (b[0] - a[0])
            return a[1] + (b[1] - a[1]) * t
    return pts[-1][1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--level", default="Meadow")
    ap.add_argument("--car", default="Jeep")
    ap.add_argument("--x", type=float, default=20.0, help="car x in world units")
    ap.add_argument("--size", type=float, default=5.0, help="orthographic half height (units)")
    ap.add_argument("--bin", default="/tmp/svg_preview")
    ap.add_argument("--out", default="/tmp/frame.png")
    args = ap.parse_args()

    with open(os.path.join(ASSETS, "Levels", "Level_%s.json" % args.level), encoding="utf-8") as f:
        level = json.load(f)
    with open(os.path.join(ASSETS, "Sprites/Cars", args.car, "layout.json"), encoding="utf-8") as f:
        lay = json.load(f)
    W, H = 1920, 1080
    ppu = H / (2.0 * args.size)
    pts = ground_points(level)
    cam_x = args.x + args.size * (W / H) * 0.5
    cam_y = height_at(pts, args.x) + 1.0

    def sx(x):
        return W / 2 + (x - cam_x) * ppu

    def sy(y):
        return H / 2 - (y - cam_y) * ppu

    lines = ["canvas %d %d %s" % (W, H, level["SkyColor"]),
             "image %s 0 0 %d %d" % (os.path.join(ASSETS, level["Background"] + ".svg"), W, H)]
    x0, x1 = cam_x - W / 2 / ppu - 1, cam_x + W / 2 / ppu + 1
    view = [p for p in pts if x0 <= p[0] <= x1]
    coords = " ".join("%.1f %.1f" % (sx(x), sy(y)) for x, y in view)
    lines.append("terrain %s %s %d %.1f %d %s" % (
        os.path.join(ASSETS, level["GroundFill"] + ".svg"), os.path.join(ASSETS, level["GroundEdge"] + ".svg"),
        int(2.56 * ppu), level["EdgeHeight"] * ppu, H, coords))
    for c in level["Coins"]:
        if x0 <= c["X"] <= x1:
            s = 0.5 * ppu
            lines.append("image %s %.1f %.1f %d %d" % (
                os.path.join(ASSETS, "Sprites/Pickups/coin_%d.svg" % c["Value"]), sx(c["X"]) - s / 2,
                sy(c["Y"]) - s / 2, s, s))
    for fu in level["Fuel"]:
        if x0 <= fu["X"] <= x1:
            lines.append("image %s %.1f %.1f %d %d" % (
                os.path.join(ASSETS, "Sprites/Pickups/fuel.svg"), sx(fu["X"]) - 0.3 * ppu,
                sy(fu["Y"]) - 0.35 * ppu, 0.6 * ppu, 0.7 * ppu))

    # the car: tilt to the ground under its axles, lift so the wheels touch
    axles = lay["Axles"]
    radii = lay.get("WheelRadius", [0.4] * len(axles))
    xr, xf = args.x + axles[0]["X"], args.x + axles[-1]["X"]
    angle = math.atan2(height_at(pts, xf) - height_at(pts, xr), xf - xr)
    ca, sa = math.cos(angle), math.sin(angle)
    lift = max(height_at(pts, args.x + a["X"]) + r - a["Y"] for a, r in zip(axles, radii))
    cx, cy = args.x, lift + 0.02

    def local(px, py):
        return cx + px * ca - py * sa, cy + px * sa + py * ca

    deg = -math.degrees(angle)
    dx, dy = local(*lay["DriverAnchor"])
    lines.append("image %s %.1f %.1f %d %d %.1f" % (
        os.path.join(ASSETS, "Sprites/Cars", args.car, "driver.svg"), sx(dx) - 0.3 * ppu, sy(dy) - 0.35 * ppu,
        0.6 * ppu, 0.7 * ppu, deg))
    bw, bh = lay["BodySize"][0] * ppu, lay["BodySize"][1] * ppu
    lines.append("image %s %.1f %.1f %d %d %.1f" % (
        os.path.join(ASSETS, "Sprites/Cars", args.car, "body.svg"), sx(cx) - bw / 2, sy(cy) - bh / 2, bw, bh, deg))
    for i, (a, r, s) in enumerate(zip(axles, radii, lay.get("WheelSprite", ["road"] * len(axles)))):
        wx, wy = local(a["X"], a["Y"])
        d = 2 * r * ppu
        lines.append("image %s %.1f %.1f %d %d %d" % (os.path.join(ASSETS, "Sprites/Wheels", s + ".svg"),
                                                     sx(wx) - d / 2, sy(wy) - d / 2, d, d, 25 * i))
    scene = os.path.splitext(args.out)[0] + ".txt"
    with open(scene, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([args.bin, "--compose", scene, args.out], env=dict(os.environ, SDL_VIDEODRIVER="dummy"),
                   check=False)
    print(args.out)


if __name__ == "__main__":
    main()
