#!/usr/bin/env python3
"""Side-view previews of the generated levels, to check the terrain by eye.

For every assets/Levels/Level_*.json writes into --out (default /tmp/level_previews):
  <Id>_start.svg   the first --span units (default 150) at 10 px per unit: ground line, coins
                   (colour by value), fuel canisters, start and a 3-unit car outline for scale
  <Id>_full.svg    the whole level in rows of 250 units at 5 px per unit, cup distances marked
  <Id>_scene.txt   a scene for tools/svg_preview (--compose) that draws the first span with the
                   level's real ground textures, background, coins and fuel sprites
If an svg_preview binary is given with --preview-bin, the SVGs and scenes are turned into PNGs.
Standard library only.
"""

import argparse
import glob
import json
import os
import subprocess

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UNITS_PER_METRE = 0.72
COIN_COLOURS = {5: "#c9d3dc", 10: "#f2c230", 25: "#ff8a2a", 50: "#d94cff"}


def all_points(level):
    pts = []
    for i, c in enumerate(level["Chunks"]):
        pts.extend(c["Points"] if i == 0 else c["Points"][1:])
    return pts


def svg_side(level, x0, x1, scale, cups=None, inner=False):
    pts = [p for p in all_points(level) if x0 <= p[0] <= x1]
    ys = [p[1] for p in pts]
    top, bottom = max(ys) + 4.0, min(ys) - 3.0
    w, h = (x1 - x0) * scale, (top - bottom) * scale

    def sx(x):
        return (x - x0) * scale

    def sy(y):
        return (top - y) * scale

    line = " ".join("%.1f,%.1f" % (sx(x), sy(y)) for x, y in pts)
    poly = "%s %.1f,%.1f %.1f,%.1f" % (line, sx(pts[-1][0]), h, sx(pts[0][0]), h)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (w, h, w, h),
           '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, level["SkyColor"]),
           '<polygon points="%s" fill="%s"/>' % (poly, level["GroundColor"]),
           '<polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f"/>'
           % (line, level["EdgeColor"], max(2.0, level["EdgeHeight"] * scale))]
    # a grid line every 10 units
    gx = (int(x0) // 10) * 10
    while gx <= x1:
        out.append('<rect x="%.1f" y="0" width="1" height="%d" fill="#000000" fill-opacity="0.15"/>'
                   % (sx(gx), h))
        gx += 10
    r = max(1.5, 0.25 * scale)
    for c in level["Coins"]:
        if x0 <= c["X"] <= x1:
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="#5a3b00" '
                       'stroke-width="1"/>' % (sx(c["X"]), sy(c["Y"]), r, COIN_COLOURS[c["Value"]]))
    for f in level["Fuel"]:
        if x0 <= f["X"] <= x1:
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#e02020" '
                       'stroke="#400" stroke-width="1"/>'
                       % (sx(f["X"]) - 0.3 * scale, sy(f["Y"]) - 0.35 * scale,
                          max(3, 0.6 * scale), max(3, 0.7 * scale)))
    sxs, sys_ = level["Start"]
    if x0 <= sxs <= x1:
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="none" '
                   'stroke="#ffffff" stroke-width="2"/>'
                   % (sx(sxs - 1.5), sy(sys_ + 0.5), 3.0 * scale, 1.2 * scale))
    for d, colour in cups or []:
        x = level["Start"][0] + d * UNITS_PER_METRE
        out.append('<rect x="%.1f" y="0" width="3" height="%d" fill="%s"/>' % (sx(x), h, colour))
    if inner:
        return out[1:], w, h
    out.append("</svg>")
    return "\n".join(out) + "\n"


def svg_rows(level, row_units, scale, cups):
    """The whole level as stacked rows of row_units each."""
    end = len(level["Chunks"]) * level["ChunkWidth"]
    parts, y, width = [], 0.0, row_units * scale
    x = 0.0
    while x < end:
        body, w, h = svg_side(level, x, min(end, x + row_units), scale, cups, inner=True)
        parts.append('<g transform="translate(0,%.1f)">' % y)
        parts.extend(body)
        parts.append("</g>")
        y += h + 6
        x += row_units
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            % (width, y, width, y))
    return "\n".join([head, '<rect x="0" y="0" width="%d" height="%d" fill="#222"/>' % (width, y)]
                     + parts + ["</svg>"]) + "\n"


def scene_textured(level, x0, span, assets):
    """A 1920-px-wide compose scene of `span` units from x0, drawn with the real sprites."""
    scale = 1920.0 / span
    pts = [p for p in all_points(level) if x0 - 1.0 <= p[0] <= x0 + span + 1.0]
    top = max(p[1] for p in pts) + 5.0
    height = int((top - (min(p[1] for p in pts) - 4.0)) * scale)

    def sx(x):
        return (x - x0) * scale

    def sy(y):
        return (top - y) * scale

    bg = os.path.join(assets, level["Background"] + ".svg")
    fill = os.path.join(assets, level["GroundFill"] + ".svg")
    edge = os.path.join(assets, level["GroundEdge"] + ".svg")
    lines = ["canvas 1920 %d %s" % (height, level["SkyColor"]),
             "image %s 0 %d 1920 1080" % (bg, min(0, height - 1080))]
    coords = " ".join("%.1f %.1f" % (sx(x), sy(y)) for x, y in pts)
    lines.append("terrain %s %s %d %.1f %d %s"
                 % (fill, edge, int(2.56 * scale), level["EdgeHeight"] * scale, height, coords))
    for c in level["Coins"]:
        if x0 <= c["X"] <= x0 + span:
            size = 0.5 * scale
            lines.append("image %s %.1f %.1f %d %d" % (
                os.path.join(assets, "Sprites/Pickups/coin_%d.svg" % c["Value"]),
                sx(c["X"]) - size / 2, sy(c["Y"]) - size / 2, size, size))
    for f in level["Fuel"]:
        if x0 <= f["X"] <= x0 + span:
            lines.append("image %s %.1f %.1f %d %d" % (
                os.path.join(assets, "Sprites/Pickups/fuel.svg"),
                sx(f["X"]) - 0.3 * scale, sy(f["Y"]) - 0.35 * scale, 0.6 * scale, 0.7 * scale))
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--levels", default=os.path.join(REPO_ROOT, "assets", "Levels"))
    ap.add_argument("--out", default="/tmp/level_previews")
    ap.add_argument("--span", type=float, default=150.0)
    ap.add_argument("--scene-span", type=float, default=40.0,
                    help="units shown by the textured scene (1920 px wide)")
    ap.add_argument("--scene-start", type=float, default=0.0, help="first x of the textured scene")
    ap.add_argument("--preview-bin", default="", help="svg_preview binary to make PNGs with")
    ap.add_argument("--cups", default="", help="cup distances per level, e.g. Meadow=150,400,800")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    cup_table = {}
    for item in filter(None, args.cups.split(";")):
        k, v = item.split("=")
        cup_table[k] = [float(d) for d in v.split(",")]
    assets = os.path.join(REPO_ROOT, "assets")
    for path in sorted(glob.glob(os.path.join(args.levels, "Level_*.json"))):
        with open(path, encoding="utf-8") as f:
            level = json.load(f)
        lid = level["Id"]
        end = len(level["Chunks"]) * level["ChunkWidth"]
        cups = list(zip(cup_table.get(lid, []), ["#cd7f32", "#c0c0c0", "#ffd700"]))
        files = {
            lid + "_start.svg": svg_side(level, 0.0, args.span, 10.0),
            lid + "_full.svg": svg_rows(level, 250.0, 5.0, cups),
            lid + "_scene.txt": scene_textured(level, args.scene_start, args.scene_span, assets),
        }
        for name, text in files.items():
            with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
                f.write(text)
        if args.preview_bin:
            env = dict(os.environ, SDL_VIDEODRIVER="dummy")
            for name in (lid + "_start", lid + "_full"):
                subprocess.run([args.preview_bin, os.path.join(args.out, name + ".svg"),
                                os.path.join(args.out, name + ".png")], check=True, env=env,
                               stdout=subprocess.DEVNULL)
            subprocess.run([args.preview_bin, "--compose", os.path.join(args.out, lid + "_scene.txt"),
                            os.path.join(args.out, lid + "_scene.png")], env=env)
        print("wrote previews of %s" % lid)


if __name__ == "__main__":
    main()
