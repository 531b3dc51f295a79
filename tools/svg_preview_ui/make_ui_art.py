#!/usr/bin/env python3
"""Writes the interface art of the game: assets/Sprites/UI/*.svg and assets/Sprites/Promo/*.svg.

Run from anywhere:  python3 tools/svg_preview_ui/make_ui_art.py
The SVGs are generated from the code in this folder; edit the code, not the SVGs.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import ui_buttons  # noqa: E402
import ui_hud  # noqa: E402
import ui_screens  # noqa: E402
import ui_promo  # noqa: E402


def writer(folder):
    os.makedirs(folder, exist_ok=True)

    def out(name, text):
        assert "<text" not in text and "<use" not in text, name
        with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(text)
    return out


def main():
    ui = writer(os.path.join(ROOT, "assets", "Sprites", "UI"))
    ui_buttons.write_all(ui)
    ui_hud.write_all(ui)
    ui_screens.write_all(ui)
    ui_promo.write_all(writer(os.path.join(ROOT, "assets", "Sprites", "Promo")))


if __name__ == "__main__":
    main()
