#!/usr/bin/env python3
"""Writes the UI kit into assets/sprites/ui/: white/neutral shapes that the game tints,
sized for the 1080 x 1920 reference canvas. Sliceable pieces carry
data-slice="left bottom right top" in source pixels. Run from the repository root."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import f, lin, polar, rad, rounded_star_path, sparkle, svg, write
import make_tema1 as t1

OUT = "assets/sprites/ui"
LIP = "#c4c8d0"    # the darker underside that gives buttons depth once tinted
FACE = lin("face", 0, 0, 0, 1, ("0", "#ffffff"), ("1", "#eef0f4"))
S = 'stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"'


def sliced(w, h, body, defs, l, b, r, t):
    return svg(w, h, body, defs, extra=' data-slice="%s %s %s %s"' % (l, b, r, t))


def button_round():
    body = """
  <circle cx="100" cy="106" r="92" fill="%s"/>
  <circle cx="100" cy="98" r="92" fill="url(#face)"/>
  <path d="M38 78 A66 66 0 0 1 92 32" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>
""" % LIP
    return svg(200, 200, body, FACE)


def button_pill():
    body = """
  <rect x="4" y="12" width="472" height="144" rx="72" fill="%s"/>
  <rect x="4" y="4" width="472" height="144" rx="72" fill="url(#face)"/>
""" % LIP
    return sliced(480, 160, body, FACE, 80, 78, 80, 78)


def panel():
    body = """
  <rect x="4" y="10" width="232" height="226" rx="48" fill="%s"/>
  <rect x="4" y="4" width="232" height="226" rx="48" fill="url(#face)"/>
""" % LIP
    return sliced(240, 240, body, FACE, 56, 56, 56, 56)


def toggle_track():
    body = """
  <rect x="2" y="2" width="156" height="76" rx="38" fill="#ffffff"/>
  <rect x="10" y="8" width="140" height="14" rx="7" fill="%s" fill-opacity="0.45"/>
""" % LIP
    return sliced(160, 80, body, "", 40, 40, 40, 40)


def toggle_knob():
    body = """
  <circle cx="36" cy="39" r="32" fill="%s"/>
  <circle cx="36" cy="35" r="32" fill="url(#face)"/>
  <path d="M14 28 A24 24 0 0 1 30 12" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>
""" % LIP
    return svg(72, 72, body, FACE)


def bar_track():
    body = """
  <rect x="2" y="2" width="396" height="36" rx="18" fill="#ffffff"/>
  <rect x="14" y="7" width="372" height="8" rx="4" fill="%s" fill-opacity="0.5"/>
""" % LIP
    return sliced(400, 40, body, "", 20, 20, 20, 20)


def bar_fill():
    body = """
  <rect x="2" y="2" width="396" height="36" rx="18" fill="%s"/>
  <rect x="2" y="2" width="396" height="30" rx="15" fill="#ffffff"/>
  <rect x="16" y="8" width="368" height="7" rx="3.5" fill="#ffffff"/>
""" % "#dfe2e8"
    return sliced(400, 40, body, "", 20, 20, 20, 20)


# ---------------------------------------------------------------- icons (96 x 96, white)

def icon(body):
    return svg(96, 96, body)


ICONS = {
    "icon_play": '  <path d="M34 22 L74 48 L34 74 Z" fill="#ffffff" %s/>' % S,
    "icon_pause": ('  <rect x="24" y="20" width="16" height="56" rx="7" fill="#ffffff"/>\n'
                   '  <rect x="56" y="20" width="16" height="56" rx="7" fill="#ffffff"/>'),
    "icon_home": ('  <path d="M14 46 L48 16 L82 46" fill="none" %s/>\n'
                  '  <path d="M24 42 L24 78 L40 78 L40 60 L56 60 L56 78 L72 78 L72 42" fill="none" %s/>' % (S, S)),
    "icon_close": '  <path d="M24 24 L72 72 M72 24 L24 72" fill="none" %s stroke-width="12"/>' % S.replace(' stroke-width="10"', ""),
    # Back: an arrow pointing left, for a button that goes one step back rather than closing.
    "icon_back": ('  <path d="M76 48 L24 48" fill="none" %s stroke-width="12"/>\n'
                  '  <path d="M44 26 L22 48 L44 70" fill="none" %s stroke-width="12"/>'
                  % (S.replace(' stroke-width="10"', ""), S.replace(' stroke-width="10"', ""))),
    "icon_sound_on": ('  <path d="M14 38 L28 38 L46 22 L46 74 L28 58 L14 58 Z" fill="#ffffff" %s stroke-width="6"/>\n'
                      '  <path d="M58 36 Q66 48 58 60" fill="none" %s/>\n'
                      '  <path d="M68 24 Q84 48 68 72" fill="none" %s/>' % (S.replace(' stroke-width="10"', ""), S, S)),
    "icon_sound_off": ('  <path d="M14 38 L28 38 L46 22 L46 74 L28 58 L14 58 Z" fill="#ffffff" %s stroke-width="6"/>\n'
                       '  <path d="M60 36 L80 60 M80 36 L60 60" fill="none" %s/>' % (S.replace(' stroke-width="10"', ""), S)),
}


def restart():
    """A circular arrow: an arc of 300 degrees turning clockwise, open at the top, with its
    head at the upper-left end pointing into the gap."""
    cx, cy, r = 48.0, 50.0, 27.0
    x0, y0 = polar(cx, cy, r, 70)
    x1, y1 = polar(cx, cy, r, 130)
    th = math.radians(130)
    tx, ty = math.sin(th), math.cos(th)          # direction of travel at the end
    nx, ny = math.cos(th), -math.sin(th)         # outward normal there
    tip = (x1 + 13 * tx, y1 + 13 * ty)
    a = (x1 + 11 * nx - 2 * tx, y1 + 11 * ny - 2 * ty)
    b = (x1 - 11 * nx - 2 * tx, y1 - 11 * ny - 2 * ty)
    s = S.replace(' stroke-width="10"', "")
    return ('  <path d="M%s %s A%s %s 0 1 1 %s %s" fill="none" %s stroke-width="10"/>\n'
            '  <path d="M%s %s L%s %s L%s %s Z" fill="#ffffff" %s stroke-width="5"/>'
            % (f(x0), f(y0), f(r), f(r), f(x1), f(y1), s, f(tip[0]), f(tip[1]), f(a[0]), f(a[1]),
               f(b[0]), f(b[1]), s))


def gear():
    teeth = ""
    for i in range(8):
        a = i * 45
        teeth += ('  <rect x="41" y="8" width="14" height="22" rx="5" fill="#ffffff" transform="rotate(%d 48 48)"/>\n' % a)
    return teeth + '  <circle cx="48" cy="48" r="24" fill="none" stroke="#ffffff" stroke-width="15"/>'


def shop():
    return ('  <path d="M30 36 L30 30 A18 18 0 0 1 66 30 L66 36" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M18 36 L78 36 L74 78 Q73 84 67 84 L29 84 Q23 84 22 78 Z" fill="#ffffff" %s stroke-width="6"/>'
            % (S.replace(' stroke-width="10"', ""), S.replace(' stroke-width="10"', "")))


def missions():
    s = S.replace(' stroke-width="10"', "")
    return ('  <rect x="18" y="14" width="60" height="72" rx="12" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M30 36 L36 42 L46 30" fill="none" %s stroke-width="7"/>\n'
            '  <path d="M54 37 L66 37" fill="none" %s stroke-width="7"/>\n'
            '  <path d="M30 62 L36 68 L46 56" fill="none" %s stroke-width="7"/>\n'
            '  <path d="M54 63 L66 63" fill="none" %s stroke-width="7"/>' % (s, s, s, s, s))


def chest():
    s = S.replace(' stroke-width="10"', "")
    return ('  <path d="M16 46 L16 38 Q16 20 34 20 L62 20 Q80 20 80 38 L80 46 Z" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M16 46 L80 46 L80 74 Q80 80 74 80 L22 80 Q16 80 16 74 Z" fill="none" %s stroke-width="8"/>\n'
            '  <rect x="39" y="38" width="18" height="22" rx="6" fill="#ffffff"/>' % (s, s))


def gift():
    s = S.replace(' stroke-width="10"', "")
    return ('  <rect x="16" y="44" width="64" height="40" rx="7" fill="none" %s stroke-width="8"/>\n'
            '  <rect x="12" y="32" width="72" height="14" rx="6" fill="#ffffff"/>\n'
            '  <path d="M48 32 L48 84" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M48 30 Q36 10 26 18 Q20 26 46 31" fill="none" %s stroke-width="7"/>\n'
            '  <path d="M48 30 Q60 10 70 18 Q76 26 50 31" fill="none" %s stroke-width="7"/>' % (s, s, s, s))


def vibration():
    s = S.replace(' stroke-width="10"', "")
    return ('  <rect x="32" y="16" width="32" height="64" rx="8" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M48 68 L48 68" %s stroke-width="7"/>\n'
            '  <path d="M18 30 L12 40 L20 50 L12 60 L18 66" fill="none" %s stroke-width="6"/>\n'
            '  <path d="M78 30 L84 40 L76 50 L84 60 L78 66" fill="none" %s stroke-width="6"/>' % (s, s, s, s))


def darkmode():
    return ('  <path d="M56 14 A36 36 0 1 0 84 58 A28 28 0 1 1 56 14 Z" fill="#ffffff" stroke="#ffffff" '
            'stroke-width="4" stroke-linejoin="round"/>\n'
            '  <path d="%s" fill="#ffffff"/>' % sparkle(72, 24, 10, 0.26))


def language():
    s = S.replace(' stroke-width="10"', "")
    return ('  <circle cx="48" cy="48" r="32" fill="none" %s stroke-width="8"/>\n'
            '  <ellipse cx="48" cy="48" rx="13" ry="32" fill="none" %s stroke-width="6"/>\n'
            '  <path d="M18 38 L78 38 M18 58 L78 58" fill="none" %s stroke-width="6"/>' % (s, s, s))


def leaderboard():
    return ('  <rect x="12" y="48" width="22" height="34" rx="5" fill="#ffffff"/>\n'
            '  <rect x="37" y="30" width="22" height="52" rx="5" fill="#ffffff"/>\n'
            '  <rect x="62" y="58" width="22" height="24" rx="5" fill="#ffffff"/>\n'
            '  <path d="%s" fill="#ffffff"/>' % rounded_star_path(48, 15, 9, 4, 5, -90, 0.2))


def ad():
    s = S.replace(' stroke-width="10"', "")
    return ('  <rect x="12" y="22" width="72" height="52" rx="12" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M42 36 L60 48 L42 60 Z" fill="#ffffff" %s stroke-width="5"/>' % (s, s))


def spinner():
    """The loading spinner: three quarters of a ring, turned by the game while an ad loads."""
    return '  <path d="M48 12 A36 36 0 1 1 12 48" fill="none" %s/>' % S


def key():
    s = S.replace(' stroke-width="10"', "")
    return ('  <circle cx="30" cy="48" r="14" fill="none" %s stroke-width="9"/>\n'
            '  <path d="M44 48 L84 48 M74 48 L74 62 M62 48 L62 58" fill="none" %s stroke-width="9"/>' % (s, s))


def crack():
    # The gift's cracks: jagged lines from the middle outwards, drawn over the gift circle.
    s = S.replace(' stroke-width="10"', "")
    return ('  <path d="M48 46 L40 30 L46 22 L38 8 M48 46 L62 38 L70 44 L86 34 M48 46 L52 60 L44 70 L50 88'
            ' M48 46 L30 52 L22 46 L8 54" fill="none" %s stroke-width="3.5"/>' % s)


def daily():
    """The daily run: a calendar leaf with a star for the day."""
    s = S.replace(' stroke-width="10"', "")
    return ('  <rect x="14" y="20" width="68" height="62" rx="10" fill="none" %s stroke-width="8"/>\n'
            '  <path d="M14 38 L82 38 M32 12 L32 26 M64 12 L64 26" fill="none" %s stroke-width="8"/>\n'
            '  <path d="%s" fill="#ffffff"/>' % (s, s, rounded_star_path(48, 61, 15, 7, 5, -90, 0.2)))


def share():
    """Share: a box with an arrow leaving it upwards."""
    s = S.replace(' stroke-width="10"', "")
    return ('  <path d="M34 40 L22 40 Q16 40 16 46 L16 78 Q16 84 22 84 L74 84 Q80 84 80 78 L80 46 Q80 40 74 40 L62 40"'
            ' fill="none" %s stroke-width="8"/>\n'
            '  <path d="M48 60 L48 12 M32 27 L48 11 L64 27" fill="none" %s stroke-width="8"/>' % (s, s))


def coin():
    text = t1.star_coin()
    return text.replace('width="56" height="56" viewBox="0 0 56 56"', 'width="96" height="96" viewBox="0 0 56 56"')


def star_small():
    defs = lin("gold", 0, 0, 0, 1, ("0", "#ffe58a"), ("1", "#f5a623"))
    body = """
  <path d="%s" fill="#c9731a" transform="translate(0 1.6)"/>
  <path d="%s" fill="url(#gold)" stroke="#c9731a" stroke-width="2.4" stroke-linejoin="round"/>
  <path d="M17 19 Q20 14.5 23 13" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="2.4" stroke-linecap="round"/>
""" % (rounded_star_path(24, 25, 21, 9.5, 5, -90, 0.14), rounded_star_path(24, 25, 21, 9.5, 5, -90, 0.14))
    return svg(48, 48, body, defs)


def ring():
    """The countdown dial: a plain white ring, tinted once as the track and once as the fill."""
    body = '  <circle cx="120" cy="120" r="106" fill="none" stroke="#ffffff" stroke-width="22"/>'
    return svg(240, 240, body)


def vignette():
    """The death flash: clear in the middle, full at the edges, tinted by the game. Only a
    gradient, so it is rastered small and scaled up."""
    defs = rad("v", 0.5, 0.5, 0.62, ("0", "#ffffff", 0), ("0.42", "#ffffff", 0),
               ("0.72", "#ffffff", 0.5), ("0.9", "#ffffff", 0.88), ("1", "#ffffff", 1))
    body = '  <rect x="0" y="0" width="540" height="1170" fill="url(#v)"/>'
    return svg(540, 1170, body, defs, extra=' data-raster-scale="0.25"')


def main():
    write(OUT, "button_round", button_round())
    write(OUT, "button_pill", button_pill())
    write(OUT, "panel", panel())
    write(OUT, "toggle_track", toggle_track())
    write(OUT, "toggle_knob", toggle_knob())
    write(OUT, "bar_track", bar_track())
    write(OUT, "bar_fill", bar_fill())
    for name, body in ICONS.items():
        write(OUT, name, icon(body))
    for name, fn in (("icon_restart", restart), ("icon_settings", gear), ("icon_shop", shop), ("icon_missions", missions),
                     ("icon_chest", chest), ("icon_gift", gift), ("icon_vibration", vibration),
                     ("icon_darkmode", darkmode), ("icon_language", language),
                     ("icon_leaderboard", leaderboard), ("icon_ad", ad), ("icon_spinner", spinner), ("icon_key", key), ("gift_crack", crack),
                     ("icon_daily", daily), ("icon_share", share)):
        write(OUT, name, icon(fn()))
    write(OUT, "coin", coin())
    write(OUT, "star_small", star_small())
    write(OUT, "ring", ring())
    write(OUT, "vignette", vignette())


if __name__ == "__main__":
    main()
