"""Buttons, panels and backgrounds of buttons."""
import ui_icons as ic
from svgkit import (BLUE, CREAM, GOLD, GREEN, GREY, ORANGE, OUT, PURPLE, RED, WHITE, circle,
                    ellipse, group, rect, soft_shadow_ellipse, soft_shadow_rect, stroke, svg, f,
                    path)


def round_button(size, pal, icon, icon_fill=0.56):
    """A round push button designed on a 128 grid, shown at `size` reference units."""
    b = soft_shadow_ellipse(64, 66, 55, 55, spread=6, layers=5, alpha=0.07)
    b += circle(64, 62, 58, OUT)
    b += circle(64, 62, 54, pal[2])
    b += ellipse(64, 58.5, 54, 50.5, pal[1])
    b += ellipse(64, 30, 38, 16, pal[0], 'opacity="0.55"')
    s = 128 * icon_fill / 100.0
    b += group(icon.render(), f"translate({f(64 - 50 * s)},{f(58 - 50 * s)}) scale({f(s)})")
    return svg(size, size, b, vw=128, vh=128)


def pill_button(w, h, pal, icon, icon_fill=0.62):
    """A rounded-rectangle push button with a symbol, designed at w x h."""
    b = body_plate(w, h, pal)
    s = h * icon_fill / 100.0
    b += group(icon.render(), f"translate({f(w / 2 - 50 * s)},{f((h - 12) / 2 + 1 - 50 * s)}) "
                              f"scale({f(s)})")
    return svg(w, h, b)


def body_plate(w, h, pal, r=None):
    """The body of a rounded button: outline, lip shade, face and a highlight strip."""
    r = h * 0.36 if r is None else r
    top, bottom = 2, h - 10
    bh = bottom - top
    b = soft_shadow_rect(4, top, w - 8, bh, r, spread=4, layers=4, alpha=0.08, dy=6)
    b += rect(4, top, w - 8, bh, r, OUT)
    b += rect(8, top + 4, w - 16, bh - 8, r - 4, pal[2])
    b += rect(8, top + 4, w - 16, bh - 16, r - 4, pal[1])
    b += rect(22, top + 10, w - 44, bh * 0.26, bh * 0.13, pal[0], 'opacity="0.55"')
    return b


def panel(w, h, face, edge, shade, light, r=44):
    """A rounded panel with a soft shadow. Insets of 56 units on every side hold the corners."""
    m = 14
    x, y, pw, ph = m, m - 4, w - 2 * m, h - 2 * m
    b = soft_shadow_rect(x, y, pw, ph, r, spread=12, layers=7, alpha=0.05, dy=8)
    b += rect(x, y, pw, ph, r, edge)
    b += rect(x + 5, y + 5, pw - 10, ph - 10, r - 5, shade)
    b += rect(x + 5, y + 5, pw - 10, ph - 18, r - 5, face)
    b += rect(x + 14, y + 12, pw - 28, ph - 34, r - 12, "none",
              f'{stroke(light, 3)} opacity="0.8"')
    return svg(w, h, b)


def write_all(out):
    rb = {
        "button_pause": (128, ORANGE, ic.pause()),
        "button_play": (200, GREEN, ic.play()),
        "button_back": (128, BLUE, ic.back()),
        "button_prev": (128, ORANGE, ic.chevron(-1)),
        "button_next": (128, ORANGE, ic.chevron(1)),
        "button_settings": (128, BLUE, ic.gear()),
        "button_close": (112, RED, ic.cross()),
        "button_restart": (128, ORANGE, ic.restart()),
        "button_garage": (128, BLUE, ic.car()),
        "button_home": (128, BLUE, ic.house()),
        "button_video": (128, PURPLE, ic.clapper_coin()),
        "button_signin": (128, GREEN, ic.controller()),
        "button_achievements": (128, BLUE, ic.trophy()),
        "button_lang": (128, BLUE, ic.globe()),
        "button_rate": (128, ORANGE, ic.star()),
    }
    for name, (size, pal, icon) in rb.items():
        fill = 0.62 if name in ("button_garage", "button_video", "button_signin") else 0.56
        out(name, round_button(size, pal, icon, fill))
    out("button_ok", pill_button(200, 120, GREEN, ic.check()))
    out("button_cancel", pill_button(200, 120, RED, ic.cross()))

    for name, pal in (("button_green", GREEN), ("button_orange", ORANGE), ("button_blue", BLUE),
                      ("button_grey", GREY)):
        out(name, svg(360, 120, body_plate(360, 120, pal)))

    out("panel", panel(400, 300, CREAM[1], OUT, CREAM[2], WHITE))
    out("panel_dark", panel(400, 300, "#3e3558", "#1c1726", "#2e2742", "#5a4f7a"))
    out("backdrop", svg(16, 16, rect(0, 0, 16, 16, 0, "#000000")))
