#!/usr/bin/env python3
"""Writes theme 1 ("sunset nebula") into assets/sprites/tema1/.

Run from the repository root: python3 tools/art/make_tema1.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (SOFT, unit_rad, arc_path, band, blob, f, lin, planet, polar, rad, rounded_star_path, soft_ellipse,
                    sparkle, star_points, svg, write)

OUT = "assets/sprites/tema1"

# The palette: warm dusk from violet through rose to apricot, gold light, deep plum ink.
INK = "#2a1033"       # obstacle rim, outlines
PLUM = "#5e2750"
MAGENTA = "#c44d8a"
ROSE = "#e8708f"
CORAL = "#ff7062"
TANGERINE = "#ff9a4d"
APRICOT = "#ffc27a"
GOLD = "#ffd166"
CREAM = "#fff1d6"
LILAC = "#a99cf0"
VIOLET = "#7b5cbf"
HAZARD = "#ff3b5c"


# ---------------------------------------------------------------- backgrounds

def glow(id_, colour, alpha):
    return unit_rad(id_, ("0", colour, alpha), ("0.45", colour, alpha * 0.55), ("1", colour, 0))


def background(dark):
    if dark:
        sky = lin("sky", 0, 0, 0, 1, ("0", "#07061a"), ("0.45", "#121034"), ("0.8", "#24143f"),
                  ("1", "#33183f"))
        glows = [glow("g1", "#8a2f7a", 0.32), glow("g2", "#3b3fa0", 0.3), glow("g3", "#ff7a59", 0.16),
                 glow("g4", "#6a3fb0", 0.22), glow("g5", "#c44d8a", 0.14)]
        haze = "#b07ad0"
        haze_a = 0.05
    else:
        sky = lin("sky", 0, 0, 0, 1, ("0", "#7b5cbf"), ("0.38", "#c46fae"), ("0.68", "#f0849a"),
                  ("0.88", "#ffa382"), ("1", "#ffbd8c"))
        glows = [glow("g1", "#ffd6ec", 0.38), glow("g2", "#b9a2ff", 0.34), glow("g3", "#fff0c2", 0.55),
                 glow("g4", "#ffc2d8", 0.3), glow("g5", "#ffe3b0", 0.32)]
        haze = "#ffffff"
        haze_a = 0.09
    glows.append(unit_rad("cloud", ("0", haze, haze_a * 2.6), ("0.5", haze, haze_a * 1.3),
                     ("1", haze, 0)))
    defs = "\n".join([sky] + glows)
    body = '  <rect x="0" y="0" width="720" height="1280" fill="url(#sky)"/>\n'
    for cx, cy, rx, ry, g in ((560, 250, 420, 300, "g2"), (120, 520, 380, 340, "g1"), (620, 760, 360, 260, "g4"),
                              (330, 1180, 560, 330, "g3"), (260, 90, 300, 160, "g5")):
        body += soft_ellipse(cx, cy, rx, ry, 0, "url(#%s)" % g) + "\n"
    # long soft cloud bands
    for cx, cy, rx, ry, rot in ((250, 640, 440, 60, -4), (520, 900, 400, 50, 3), (180, 1030, 360, 40, -2),
                                (470, 380, 340, 40, 5)):
        body += soft_ellipse(cx, cy, rx, ry, rot, "url(#cloud)") + "\n"
    # nothing but gradients and soft shapes: rastered at a quarter of the density, scaled up
    return svg(720, 1280, body, defs, extra=SOFT)


def parallax_tile():
    """Stars, dust and a few tiny distant bodies; everything that crosses the top edge is
    drawn again one tile lower so stacked tiles join without a seam."""
    rnd = random.Random(71)
    H = 1600  # taller than the view of the tallest phones once fitted to the width
    items = []  # (y, radius, svg-with-{y})

    def add(y, r, fmt):
        items.append((y, r, fmt))

    for _ in range(110):  # pin-point stars
        x, y = rnd.uniform(12, 708), rnd.uniform(0, H)
        r = rnd.choice((1.2, 1.5, 1.8, 2.2))
        col = rnd.choice(("#ffffff", "#ffffff", "#fff1d6", "#e9ddff"))
        a = rnd.uniform(0.45, 0.85)
        add(y, r, '<circle cx="%s" cy="{y}" r="%s" fill="%s" fill-opacity="%s"/>' % (f(x), f(r), col, f(a)))
    for _ in range(26):  # brighter stars with a soft halo
        x, y = rnd.uniform(24, 696), rnd.uniform(0, H)
        r = rnd.uniform(2.4, 3.4)
        add(y, r * 4, '<circle cx="%s" cy="{y}" r="%s" fill="url(#halo)"/>'
                      '<circle cx="%s" cy="{y}" r="%s" fill="#ffffff" fill-opacity="0.95"/>'
            % (f(x), f(r * 4), f(x), f(r)))
    for _ in range(14):  # twinkles
        x, y = rnd.uniform(30, 690), rnd.uniform(0, H)
        r = rnd.uniform(6, 11)
        add(y, r, '<path transform="translate(0 {y})" d="%s" fill="#ffffff" fill-opacity="0.85" '
                  'stroke="#7a3e7a" stroke-opacity="0.18" stroke-width="1"/>' % sparkle(x, 0, r))
    for _ in range(60):  # warm dust
        x, y = rnd.uniform(8, 712), rnd.uniform(0, H)
        r = rnd.uniform(0.8, 1.6)
        add(y, r, '<circle cx="%s" cy="{y}" r="%s" fill="#ffe3c4" fill-opacity="0.45"/>' % (f(x), f(r)))
    for _ in range(7):  # faint dust clouds
        x, y = rnd.uniform(80, 640), rnd.uniform(0, H)
        rx, ry = rnd.uniform(60, 120), rnd.uniform(18, 34)
        add(y, rx, soft_ellipse(x, 0, rx, ry, 0, "url(#dust)").strip().replace("translate(%s 0)" % f(x),
                                                                           "translate(%s {y})" % f(x)))
    # tiny distant bodies
    add(300, 30, '<g transform="translate(590 {y})"><circle r="11" fill="#ffffff" fill-opacity="0.3"/>'
                 '<ellipse rx="20" ry="5" transform="rotate(-18)" fill="none" stroke="#ffffff" '
                 'stroke-opacity="0.35" stroke-width="2"/></g>')
    add(820, 16, '<g transform="translate(110 {y})"><circle r="9" fill="#ffffff" fill-opacity="0.32"/>'
                 '<circle cx="3.5" cy="-2" r="7.5" fill="#fff1d6" fill-opacity="0.25"/></g>')
    add(1240, 14, '<g transform="translate(420 {y})"><circle r="6" fill="#ffe3c4" fill-opacity="0.4"/>'
                  '<circle cx="-1.5" cy="-1.5" r="2.5" fill="#ffffff" fill-opacity="0.45"/></g>')
    add(560, 24, '<g transform="translate(300 {y}) rotate(-30)"><path d="M-22 0 Q-8 -2.5 0 -2.5 '
                 'Q3 -2.5 3 0 Q3 2.5 0 2.5 Q-8 2.5 -22 0 Z" fill="#ffffff" fill-opacity="0.3"/>'
                 '<circle cx="1" r="2.4" fill="#ffffff" fill-opacity="0.8"/></g>')

    body = []
    for y, r, fmt in items:
        for dy in (-H, 0, H):
            yy = y + dy
            if yy + r >= 0 and yy - r <= H:
                body.append("  " + fmt.replace("{y}", f(yy)))
    defs = "\n".join([
        rad("halo", 0.5, 0.5, 0.5, ("0", "#ffffff", 0.45), ("0.3", "#ffe9f2", 0.18), ("1", "#ffffff", 0)),
        unit_rad("dust", ("0", "#ffffff", 0.1), ("1", "#ffffff", 0)),
    ])
    return svg(720, H, "\n".join(body), defs)


# ---------------------------------------------------------------- planets

C, R = 72.0, 72.0


def gas_giant():
    defs = lin("base", 0, 0, 0, 1, ("0", "#ffc98a"), ("0.5", TANGERINE), ("1", "#e0604f"))
    feats = ""
    for y1, y2, col, a, amp in ((-64, -50, "#ffe2b0", 0.8, 2), (-36, -20, ROSE, 0.75, 3),
                                (-10, -2, CREAM, 0.55, 2), (10, 28, "#d9566f", 0.7, 3),
                                (40, 52, "#ffe2b0", 0.6, 2), (58, 66, "#b8405f", 0.55, 1.5)):
        feats += '  <path d="%s" fill="%s" fill-opacity="%s"/>\n' % (band(C, C, R, y1, y2, amp, amp), col, f(a))
    feats += ('  <ellipse cx="98" cy="90" rx="15" ry="8.5" fill="%s" stroke="#c8485f" stroke-width="3.5"/>\n'
              '  <ellipse cx="96" cy="88.5" rx="7" ry="3" fill="#ffffff" fill-opacity="0.6"/>\n' % CREAM)
    return planet(defs, feats, "#5e1f3f", "#b8405f", base="url(#base)")


def crater(x, y, r, bowl, lit, rim):
    return ('  <circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.55"/>\n'
            '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n'
            '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n'
            % (f(x + r * 0.06), f(y + r * 0.08), f(r * 1.12), rim, f(x), f(y), f(r), bowl,
               f(x + r * 0.22), f(y + r * 0.22), f(r * 0.76), lit))


def rock():
    defs = rad("base", 0.4, 0.35, 0.75, ("0", "#d7a3c6"), ("1", "#9a6496"))
    feats = ('  <path d="%s" fill="#8a5688" fill-opacity="0.45"/>\n' % blob(50, 92, 26, 8, 0.2, 3)
             + '  <path d="%s" fill="#8a5688" fill-opacity="0.35"/>\n' % blob(100, 54, 20, 7, 0.25, 5))
    for x, y, r in ((52, 48, 13), (96, 96, 15), (100, 44, 7), (40, 98, 8), (72, 120, 6),
                    (118, 72, 5.5), (70, 78, 5), (28, 70, 4.5)):
        feats += crater(x, y, r, "#7a4777", "#a06a9c", "#f0c4df")
    return planet(defs, feats, "#3e1840", "#6e3a6c", base="url(#base)")


def ringed():
    c, r = 72.0, 50.0
    defs = "\n".join([
        lin("base", 0, 0, 0, 1, ("0", "#ffe08a"), ("0.55", "#ffb85c"), ("1", "#f0844a")),
        lin("ring", 0, 0, 1, 0, ("0", CREAM), ("0.5", "#ffd6c2"), ("1", "#f7a8b8")),
    ])
    ring_back = ('  <g transform="rotate(-20 72 72)">\n'
                 '    <ellipse cx="72" cy="72" rx="62" ry="17" fill="none" stroke="url(#ring)" stroke-width="9" stroke-opacity="0.8"/>\n'
                 '    <ellipse cx="72" cy="72" rx="69" ry="20" fill="none" stroke="%s" stroke-width="2.5" stroke-opacity="0.7"/>\n'
                 '  </g>\n' % ROSE)
    feats = ""
    for y1, y2, col, a in ((-42, -31, "#fff0c4", 0.6), (-17, -7, "#f59a5a", 0.55), (9, 20, "#e8708f", 0.45),
                           (29, 38, "#fff0c4", 0.45)):
        feats += '  <path d="%s" fill="%s" fill-opacity="%s"/>\n' % (band(c, c, r, y1, y2, 1.5, 1.5), col, f(a))
    front = ('\n  <g transform="rotate(-20 72 72)">\n'
             '    <path d="M10 72 A62 17 0 0 0 134 72" fill="none" stroke="#8e3a5c" stroke-opacity="0.35" stroke-width="4" transform="translate(0 4)"/>\n'
             '    <path d="M10 72 A62 17 0 0 0 134 72" fill="none" stroke="url(#ring)" stroke-width="9" stroke-linecap="round"/>\n'
             '    <path d="M3 72 A69 20 0 0 0 141 72" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n'
             '    <path d="M22 76 A52 12 0 0 0 122 76" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2" stroke-linecap="round"/>\n'
             '  </g>' % ROSE)
    return planet(defs, feats, "#6e2a3a", "#c8604a", r=r, c=c, base="url(#base)", under=ring_back, over=front)


def ice():
    defs = rad("base", 0.38, 0.32, 0.8, ("0", "#f7f9ff"), ("0.45", "#c9d6ff"), ("0.8", "#a093ec"),
               ("1", "#8a74d6"))
    feats = '  <path d="%s" fill="#ffffff" fill-opacity="0.7"/>\n' % band(C, C, R, -80, -52, 0, 4, 3)
    feats += '  <path d="%s" fill="#ffffff" fill-opacity="0.35"/>\n' % band(C, C, R, 56, 80, 3, 0, 2)
    for pts in ("30,70 46,78 54,96 70,102", "86,40 94,58 112,64", "60,34 66,50", "96,84 110,98 108,116",
                "40,110 56,118"):
        feats += ('  <polyline points="%s" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.2" '
                  'stroke-linecap="round" stroke-linejoin="round"/>\n' % pts)
    for x, y, s in ((46, 60, 5), (104, 78, 4), (80, 118, 3.5)):
        feats += '  <path d="%s" fill="#ffffff" fill-opacity="0.9"/>\n' % sparkle(x, y, s)
    return planet(defs, feats, "#3a2a7a", "#6f5cc4", base="url(#base)")


def lava():
    defs = rad("base", 0.4, 0.38, 0.75, ("0", "#ffb15c"), ("0.5", "#ff6e45"), ("1", "#c8324f"))
    feats = ""
    for x, y, r, seed in ((48, 52, 18, 2), (98, 62, 15, 4), (62, 104, 19, 6), (108, 104, 10, 8),
                          (30, 86, 9, 9)):
        feats += '  <path d="%s" fill="%s" fill-opacity="0.9"/>\n' % (blob(x, y, r + 3.5, 7, 0.22, seed), GOLD)
        feats += '  <path d="%s" fill="#6e1f3f"/>\n' % blob(x, y, r, 7, 0.22, seed)
        feats += ('  <path d="%s" fill="#8e2a4a" fill-opacity="0.8"/>\n'
                  % blob(x - r * 0.15, y - r * 0.15, r * 0.55, 6, 0.2, seed + 20))
    for x, y, r in ((78, 34, 3.5), (80, 80, 4), (120, 82, 2.8), (40, 122, 3), (92, 128, 2.5)):
        feats += ('  <circle cx="%s" cy="%s" r="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>\n'
                  % (f(x), f(y), f(r * 1.6), GOLD, f(x), f(y), f(r * 0.7), CREAM))
    return planet(defs, feats, "#4a0f2a", "#9a2344", base="url(#base)")


def candy():
    defs = rad("base", 0.4, 0.35, 0.8, ("0", "#fffaf0"), ("1", "#ffe0d0"))
    feats = '  <g transform="rotate(-32 72 72)">\n'
    for k in range(-4, 5):
        y1 = k * 34 - 9
        stripe = band(C, C, R, y1, y1 + 17, 2.5, 2.5, 1)
        if stripe:
            feats += '    <path d="%s" fill="%s"/>\n' % (stripe, "#ff7fa6" if k % 2 else "#f25c8a")
        shine = band(C, C, R, y1 + 2, y1 + 5, 1, 1, 1)
        if shine:
            feats += '    <path d="%s" fill="#ffffff" fill-opacity="0.3"/>\n' % shine
    feats += '  </g>\n'
    return planet(defs, feats, "#7a2050", "#c8406e", base="url(#base)")


# ---------------------------------------------------------------- obstacles and effects

def mine():
    defs = "\n".join([
        rad("core", 0.38, 0.34, 0.7, ("0", "#ff9aa8"), ("0.55", HAZARD), ("1", "#b3123d")),
    ])
    body = """
  <polygon points="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>
  <circle cx="16" cy="16" r="10" fill="url(#core)" stroke="%s" stroke-width="1.8"/>
  <circle cx="16" cy="16" r="5.2" fill="none" stroke="%s" stroke-width="1.8"/>
  <circle cx="16" cy="16" r="2.2" fill="%s"/>
  <ellipse cx="12.6" cy="11.8" rx="3.4" ry="2" transform="rotate(-35 12.6 11.8)" fill="#ffffff" fill-opacity="0.75"/>
""" % (star_points(16, 16, 15.2, 9.6, 8, -90), GOLD, INK, INK, GOLD, INK)
    return svg(32, 32, body, defs)


def plain_ball():
    defs = rad("core", 0.38, 0.34, 0.7, ("0", "#ffb0b8"), ("1", "#e0304f"))
    body = """
  <circle cx="16" cy="16" r="14" fill="url(#core)" stroke="%s" stroke-width="2.4"/>
  <ellipse cx="11.5" cy="10.5" rx="4" ry="2.4" transform="rotate(-35 11.5 10.5)" fill="#ffffff" fill-opacity="0.7"/>
""" % INK
    return svg(32, 32, body, defs)


ARC_C = (110.0, 137.0)
ARC_R = 130.0


def hazard_arc():
    cx, cy = ARC_C
    d = arc_path(cx, cy, ARC_R, 140, 40)
    stripes = arc_path(cx, cy, ARC_R, 134, 46)
    inner_hi = arc_path(cx, cy, ARC_R + 3.6, 138, 42)
    defs = lin("band", 0, 0, 1, 0, ("0", "#ff5a6e"), ("0.5", HAZARD), ("1", "#ff5a6e"))
    body = """
  <path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="url(#band)" stroke-width="9" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-dasharray="9 9"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.6" stroke-linecap="round"/>
""" % (d, INK, d, stripes, GOLD, inner_hi)
    return svg(220, 64, body, defs)


def plain_arc():
    cx, cy = ARC_C
    d = arc_path(cx, cy, ARC_R, 140, 40)
    body = """
  <path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="#ff6b7d" stroke-width="9" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="1.6" stroke-linecap="round"/>
""" % (d, INK, d, arc_path(cx, cy, ARC_R + 3.6, 138, 42))
    return svg(220, 64, body)


def flat():
    return svg(64, 64, '  <rect x="0" y="0" width="64" height="64" fill="#ffffff"/>')


def dot():
    defs = rad("soft", 0.5, 0.5, 0.5, ("0", "#ffffff"), ("0.55", "#ffffff"), ("0.75", "#ffffff", 0.45),
               ("1", "#ffffff", 0))
    return svg(24, 24, '  <circle cx="12" cy="12" r="12" fill="url(#soft)"/>', defs)


def drop_ring():
    return svg(200, 200, '  <circle cx="100" cy="100" r="90" fill="none" stroke="#ffffff" stroke-width="10"/>')


def star_coin(rim="#c9731a", face_top="#ffe38a", face_bottom="#f5a623", inner="#ffc23d", star="#fff6d5",
              star_line="#d9821f"):
    defs = "\n".join([
        lin("face", 0, 0, 0, 1, ("0", face_top), ("1", face_bottom)),
        lin("inner", 0, 0, 0, 1, ("0", face_bottom), ("1", inner)),
    ])
    body = """
  <circle cx="28" cy="29.5" r="25" fill="%s"/>
  <circle cx="28" cy="28" r="25" fill="url(#face)" stroke="%s" stroke-width="2.5"/>
  <circle cx="28" cy="28" r="19" fill="url(#inner)"/>
  <path d="%s" fill="%s" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>
  <path d="M11 22 A18 18 0 0 1 24 10.4" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="3" stroke-linecap="round"/>
  <circle cx="40" cy="15" r="2" fill="#ffffff" fill-opacity="0.8"/>
""" % (rim, rim, rounded_star_path(28, 29, 14.5, 6.4, 5, -90, 0.16), star, star_line)
    return svg(56, 56, body, defs)


def shine():
    defs = rad("ray", 360, 360, 360, ("0", "#ffffff", 0.24), ("0.6", "#ffffff", 0.08), ("1", "#ffffff", 0),
               user=True)
    defs += "\n" + rad("core", 0.5, 0.5, 0.5, ("0", "#ffffff", 0.45), ("0.4", "#ffffff", 0.14),
                       ("1", "#ffffff", 0))
    body = ""
    n = 14
    for i in range(n):
        a = 360.0 / n * i
        w = 7.0 if i % 2 == 0 else 4.5
        x1, y1 = polar(360, 360, 360, a - w)
        x2, y2 = polar(360, 360, 360, a + w)
        body += '  <polygon points="360,360 %s,%s %s,%s" fill="url(#ray)"/>\n' % (f(x1), f(y1), f(x2), f(y2))
    body += '  <circle cx="360" cy="360" r="300" fill="url(#core)"/>\n'
    return svg(720, 720, body, defs, extra=SOFT)


def target_marker(fill="#fff1d6", line=INK):
    body = """
  <path d="M10 30 L24 16 L38 30" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M10 30 L24 16 L38 30" fill="none" stroke="%s" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M14 42 L24 32 L34 42" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.7"/>
  <path d="M14 42 L24 32 L34 42" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.7"/>
""" % (line, fill, line, fill)
    return svg(48, 48, body)


def main():
    write(OUT, "Bg1a", background(False))
    write(OUT, "Bg1aDark", background(True))
    write(OUT, "Bg1b", parallax_tile())
    for i, p in enumerate((gas_giant, rock, ringed, ice, lava, candy)):
        write(OUT, "daire_%d" % i, p())
    write(OUT, "t1TopEngel", mine())
    write(OUT, "Gecici_topEngel", plain_ball())
    write(OUT, "t1YayEngel", hazard_arc())
    write(OUT, "Gecici_yayEngel", plain_arc())
    write(OUT, "Gecici_bgDuzRenkSprite", flat())
    write(OUT, "Gecici_dotline", dot())
    write(OUT, "Gecici_dropHalka", drop_ring())
    write(OUT, "Gecici_oyuniciStar", star_coin())
    write(OUT, "Gecici_shineBg", shine())
    write(OUT, "daireOkalt", target_marker())


if __name__ == "__main__":
    main()
