#!/usr/bin/env python3
"""Writes theme 2 ("mint aurora", a cool deep-ocean sky) into assets/sprites/tema2/.

Run from the repository root: python3 tools/art/make_tema2.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (SOFT, unit_rad, arc_path, band, blob, f, lin, planet, polar, rad, soft_ellipse, sparkle, svg, write)
import make_tema1 as t1

OUT = "assets/sprites/tema2"

INK = "#0b1a33"       # obstacle rim, outlines
ABYSS = "#06162b"
DEEP = "#0d3b66"
OCEAN = "#1f6fb2"
CYAN = "#2ec4d6"
AQUA = "#5fe3d0"
MINT = "#8ff0c0"
SEAFOAM = "#c8f7e1"
PEARL = "#eefbff"
VIOLET = "#7b6cf6"
LAVENDER = "#b7a8ff"
HAZARD = "#ff4f8b"
SPARK = "#ffe066"

C, R = 72.0, 72.0


# ---------------------------------------------------------------- backgrounds

def background(dark):
    g = lambda id_, col, a: unit_rad(id_, ("0", col, a), ("0.5", col, a * 0.5), ("1", col, 0))
    if dark:
        sky = lin("sky", 0, 0, 0, 1, ("0", "#020814"), ("0.5", "#05182e"), ("0.85", "#07283a"), ("1", "#0a3340"))
        glows = [g("a1", "#3ee6a8", 0.28), g("a2", "#7b6cf6", 0.26), g("a3", "#2ec4d6", 0.22),
                 g("b1", "#1f6fb2", 0.25)]
    else:
        sky = lin("sky", 0, 0, 0, 1, ("0", "#1d5f9e"), ("0.42", "#2a9fc0"), ("0.78", "#5fd0c4"), ("1", "#9be6d2"))
        glows = [g("a1", "#c8ffe6", 0.42), g("a2", "#c9bcff", 0.4), g("a3", "#a8f3ff", 0.36),
                 g("b1", "#ffffff", 0.22)]
    body = '  <rect x="0" y="0" width="720" height="1280" fill="url(#sky)"/>\n'
    body += soft_ellipse(150, 200, 420, 320, 0, "url(#b1)") + "\n"
    body += soft_ellipse(600, 1120, 480, 360, 0, "url(#b1)") + "\n"
    # aurora curtains: long tilted soft ribbons in two colours, layered
    for cx, cy, rx, ry, rot, gid in ((360, 300, 520, 70, -22, "a1"), (420, 360, 420, 40, -18, "a3"),
                                     (300, 560, 480, 60, 14, "a2"), (360, 820, 520, 64, -12, "a1"),
                                     (460, 870, 380, 34, -8, "a3"), (240, 1060, 420, 50, 10, "a2")):
        body += soft_ellipse(cx, cy, rx, ry, rot, "url(#%s)" % gid) + "\n"
    rnd = random.Random(23)
    for _ in range(60 if dark else 30):
        body += '  <circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="%s"/>\n' % (
            f(rnd.uniform(10, 710)), f(rnd.uniform(10, 1270)), f(rnd.choice((1, 1.3, 1.7, 2.2))),
            f(rnd.uniform(0.35, 0.8) if dark else rnd.uniform(0.25, 0.5)))
    return svg(720, 1280, body, "\n".join([sky] + glows))


def ultra_pictures():
    pics = {}
    # 0: a small distant ringed planet
    defs = rad("p", 0.38, 0.32, 0.75, ("0", "#ffffff", 0.95), ("1", "#dff3ff", 0.7))
    body = """
  <g transform="rotate(-16 100 80)">
    <ellipse cx="100" cy="80" rx="92" ry="24" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="8"/>
  </g>
  <circle cx="100" cy="80" r="46" fill="url(#p)"/>
  <path d="%s" fill="#cfe9ff" fill-opacity="0.5"/>
  <path d="%s" fill="#cfe9ff" fill-opacity="0.4"/>
  <g transform="rotate(-16 100 80)">
    <path d="M8 80 A92 24 0 0 0 192 80" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="8" stroke-linecap="round"/>
  </g>
""" % (band(100, 80, 46, -18, -8, 2, 2), band(100, 80, 46, 10, 22, 2, 2))
    pics[0] = svg(200, 160, body, defs)
    # 1: a comet, head to the right, tail fading to the left
    defs = "\n".join([
        lin("tail", 0, 0, 1, 0, ("0", "#ffffff", 0), ("0.7", "#e6fbff", 0.35), ("1", "#ffffff", 0.8)),
        rad("head", 0.5, 0.5, 0.5, ("0", "#ffffff"), ("0.4", "#ffffff", 0.85), ("1", "#ffffff", 0)),
    ])
    body = """
  <path d="M8 52 Q150 34 272 44 Q292 60 272 76 Q150 86 8 68 Q40 60 8 52 Z" fill="url(#tail)"/>
  <path d="M60 60 Q170 50 276 54 Q288 60 276 66 Q170 70 60 60 Z" fill="url(#tail)"/>
  <circle cx="280" cy="60" r="32" fill="url(#head)"/>
  <circle cx="282" cy="60" r="9" fill="#ffffff"/>
"""
    pics[1] = svg(320, 120, body, defs)
    # 2: a nebula puff
    defs = unit_rad("n", ("0", "#ffffff", 0.42), ("0.55", "#ffffff", 0.16), ("1", "#ffffff", 0))
    body = "\n".join(soft_ellipse(x, y, r, r * k, rot, "url(#n)") for x, y, r, k, rot in
                     ((140, 110, 110, 0.7, -10), (90, 90, 70, 0.8, 0), (190, 130, 76, 0.7, 20),
                      (150, 70, 60, 0.9, 0), (110, 150, 60, 0.6, -15)))
    rnd = random.Random(5)
    for _ in range(9):
        body += '\n  <circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.85"/>' % (
            f(rnd.uniform(50, 230)), f(rnd.uniform(50, 170)), f(rnd.uniform(1, 2.4)))
    pics[2] = svg(280, 220, body, defs)
    # 3: an asteroid
    defs = rad("rock", 0.38, 0.32, 0.8, ("0", "#ffffff", 0.9), ("1", "#c9dcee", 0.75))
    body = """
  <path d="%s" fill="url(#rock)"/>
  <circle cx="52" cy="50" r="12" fill="#a9c1da" fill-opacity="0.55"/>
  <circle cx="55" cy="53" r="9" fill="#dbe8f5" fill-opacity="0.6"/>
  <circle cx="90" cy="72" r="8" fill="#a9c1da" fill-opacity="0.55"/>
  <circle cx="92" cy="74" r="6" fill="#dbe8f5" fill-opacity="0.6"/>
  <circle cx="70" cy="86" r="5" fill="#a9c1da" fill-opacity="0.5"/>
  <path d="M34 44 Q42 30 58 28" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>
""" % blob(70, 60, 48, 9, 0.16, 11)
    pics[3] = svg(140, 120, body, defs)
    # 4: a tiny galaxy swirl
    defs = unit_rad("core", ("0", "#ffffff"), ("0.25", "#ffffff", 0.6), ("1", "#ffffff", 0))
    body = ""
    for arm in range(2):
        pts = []
        for i in range(40):
            t = i / 39.0
            a = arm * math.pi + t * 2.5 * math.pi
            r = 6 + t * 104
            pts.append((120 + r * math.cos(a), 120 + r * math.sin(a) * 0.62))
        d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
        body += '  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.16" stroke-width="24" stroke-linecap="round"/>\n' % d
        body += '  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="8" stroke-linecap="round"/>\n' % d
    body += soft_ellipse(120, 120, 46, 30, 0, "url(#core)") + "\n"
    pics[4] = svg(240, 240, body, defs)
    # 5: a crescent moon
    defs = lin("m", 0, 0, 1, 1, ("0", "#ffffff", 0.95), ("1", "#d6ecff", 0.75))
    body = """
  <path d="M112 18 A64 64 0 1 0 142 118 A52 52 0 1 1 112 18 Z" fill="url(#m)"/>
  <circle cx="52" cy="96" r="7" fill="#b9d4ee" fill-opacity="0.55"/>
  <circle cx="40" cy="70" r="4.5" fill="#b9d4ee" fill-opacity="0.55"/>
  <circle cx="70" cy="124" r="5" fill="#b9d4ee" fill-opacity="0.5"/>
"""
    pics[5] = svg(160, 160, body, defs)
    return pics


# ---------------------------------------------------------------- planets

def ocean():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#7fe6f0"), ("0.5", CYAN), ("1", OCEAN))
    feats = ""
    for x, y, r, seed in ((50, 56, 24, 1), (104, 92, 20, 2), (88, 34, 11, 3), (46, 110, 10, 4)):
        feats += '  <path d="%s" fill="#3fbf8a"/>\n' % blob(x, y, r + 2.5, 8, 0.3, seed)
        feats += '  <path d="%s" fill="%s"/>\n' % (blob(x, y, r, 8, 0.3, seed), MINT)
        feats += '  <path d="%s" fill="%s" fill-opacity="0.8"/>\n' % (blob(x - r * 0.2, y - r * 0.2, r * 0.45, 6, 0.2, seed + 9), SEAFOAM)
    for x, y, rx, rot in ((80, 70, 26, -8), (40, 86, 18, 6), (100, 124, 20, -4), (62, 24, 16, 0)):
        feats += ('  <rect x="%s" y="%s" width="%s" height="7" rx="3.5" transform="rotate(%s %s %s)" fill="#ffffff" fill-opacity="0.75"/>\n'
                  % (f(x - rx), f(y - 3.5), f(2 * rx), rot, x, y))
    return planet(defs, feats, "#06264a", "#15518a", base="url(#base)")


def aurora_giant():
    defs = lin("base", 0, 0, 0, 1, ("0", LAVENDER), ("0.5", VIOLET), ("1", "#4b3fb8"))
    feats = ""
    for y1, y2, col, a, amp in ((-62, -44, "#d9d0ff", 0.7, 4), (-30, -12, AQUA, 0.6, 5), (-4, 6, "#ffffff", 0.35, 3),
                                (16, 36, "#5a4bd1", 0.7, 5), (46, 58, AQUA, 0.5, 3)):
        feats += '  <path d="%s" fill="%s" fill-opacity="%s"/>\n' % (band(C, C, R, y1, y2, amp, amp, 1), col, f(a))
    return planet(defs, feats, "#1a1060", "#3a2fa0", base="url(#base)")


def mint_ringed():
    c, r = 72.0, 50.0
    defs = "\n".join([
        lin("base", 0, 0, 0, 1, ("0", SEAFOAM), ("0.55", MINT), ("1", "#3fbf9a")),
        lin("ring", 0, 0, 1, 0, ("0", LAVENDER), ("0.5", PEARL), ("1", "#9fd8ff")),
    ])
    under = ('  <g transform="rotate(18 72 72)">\n'
             '    <ellipse cx="72" cy="72" rx="64" ry="15" fill="none" stroke="url(#ring)" stroke-width="11" stroke-opacity="0.75"/>\n'
             '  </g>\n'
             '  <circle cx="122" cy="26" r="9" fill="%s"/><circle cx="119.5" cy="23.5" r="3.5" fill="#ffffff" fill-opacity="0.7"/>\n'
             '  <circle cx="122" cy="26" r="9" fill="none" stroke="#6f5cc4" stroke-opacity="0.5" stroke-width="1.5"/>\n' % LAVENDER)
    feats = ""
    for y1, y2, col, a in ((-40, -28, "#ffffff", 0.45), (-12, -2, "#3fbf9a", 0.45), (14, 26, "#ffffff", 0.35)):
        feats += '  <path d="%s" fill="%s" fill-opacity="%s"/>\n' % (band(c, c, r, y1, y2, 2, 2), col, f(a))
    over = ('\n  <g transform="rotate(18 72 72)">\n'
            '    <path d="M8 72 A64 15 0 0 0 136 72" fill="none" stroke="#0d3b66" stroke-opacity="0.3" stroke-width="5" transform="translate(0 4)"/>\n'
            '    <path d="M8 72 A64 15 0 0 0 136 72" fill="none" stroke="url(#ring)" stroke-width="11" stroke-linecap="round"/>\n'
            '    <path d="M16 74 A56 11 0 0 0 128 74" fill="none" stroke="#7b6cf6" stroke-opacity="0.45" stroke-width="2"/>\n'
            '  </g>')
    return planet(defs, feats, "#0d4a4a", "#2a9a80", r=r, c=c, base="url(#base)", under=under, over=over)


def pearl_moon():
    defs = rad("base", 0.38, 0.32, 0.8, ("0", "#ffffff"), ("0.55", "#dbeaf8"), ("1", "#a6c2e4"))
    feats = '  <path d="%s" fill="#c3d6ee" fill-opacity="0.6"/>\n' % blob(88, 88, 30, 9, 0.2, 7)
    for x, y, r in ((48, 50, 12), (92, 40, 8), (98, 96, 14), (46, 100, 9), (70, 72, 6), (120, 68, 5)):
        feats += t1.crater(x, y, r, "#a9c0df", "#c9daf0", "#ffffff")
    return planet(defs, feats, "#1c3a6a", "#7e9cc8", base="url(#base)")


def glow_spots():
    defs = "\n".join([
        rad("base", 0.4, 0.35, 0.78, ("0", "#4f7cff"), ("0.55", "#2f4fc9"), ("1", "#1d2f8a")),
        rad("spot", 0.5, 0.5, 0.5, ("0", "#ffffff"), ("0.35", AQUA), ("0.7", AQUA, 0.5), ("1", AQUA, 0)),
    ])
    feats = ""
    rnd = random.Random(4)
    spots = [(44, 42, 11), (98, 50, 8), (70, 82, 13), (34, 92, 7), (108, 98, 10), (74, 30, 5), (54, 122, 6),
             (118, 72, 5), (88, 122, 5)]
    for x, y, r in spots:
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="url(#spot)"/>\n' % (x, y, r * 1.5)
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-opacity="0.5" stroke-width="1.5"/>\n' % (x, y, f(r * 1.9), MINT)
    return planet(defs, feats, "#080e40", "#2236a0", base="url(#base)")


def storm_swirl():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#9ff3e4"), ("0.5", "#35c9c0"), ("1", "#1b8a9e"))
    pts = []
    for i in range(60):
        t = i / 59.0
        a = t * 4.2 * math.pi
        r = 4 + t * 56
        pts.append((72 + r * math.cos(a), 72 + r * math.sin(a)))
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    feats = ('  <path d="%s" fill="none" stroke="#1b8a9e" stroke-opacity="0.45" stroke-width="9" stroke-linecap="round" transform="translate(1.5 2)"/>\n'
             '  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>\n'
             '  <circle cx="72" cy="72" r="6" fill="#ffffff" fill-opacity="0.9"/>\n' % (d, d))
    for y1, y2 in ((-70, -60), (58, 70)):
        feats += '  <path d="%s" fill="#ffffff" fill-opacity="0.35"/>\n' % band(C, C, R, y1, y2, 2, 2)
    return planet(defs, feats, "#07364a", "#1b7a8e", base="url(#base)")


# ---------------------------------------------------------------- obstacles and effects

def naval_mine():
    defs = rad("core", 0.38, 0.34, 0.7, ("0", "#ffa3c4"), ("0.55", HAZARD), ("1", "#c2185b"))
    knobs = ""
    for i in range(6):
        x, y = polar(16, 16, 12.2, 90 + i * 60)
        knobs += '  <circle cx="%s" cy="%s" r="3.4" fill="%s" stroke="%s" stroke-width="1.6"/>\n' % (f(x), f(y), SPARK, INK)
    body = knobs + """  <circle cx="16" cy="16" r="11" fill="url(#core)" stroke="%s" stroke-width="2"/>
  <path d="M6.4 17.5 A9.8 9.8 0 0 0 25.6 17.5" fill="none" stroke="%s" stroke-width="2.2" stroke-opacity="0.55"/>
  <circle cx="16" cy="16" r="3" fill="%s" stroke="%s" stroke-width="1.4"/>
  <ellipse cx="12" cy="11.5" rx="3.4" ry="2" transform="rotate(-35 12 11.5)" fill="#ffffff" fill-opacity="0.75"/>
""" % (INK, INK, SPARK, INK)
    return svg(32, 32, body, defs)


def plain_ball():
    defs = rad("core", 0.38, 0.34, 0.7, ("0", "#ffb3cf"), ("1", "#e0356f"))
    body = """
  <circle cx="16" cy="16" r="14" fill="url(#core)" stroke="%s" stroke-width="2.4"/>
  <ellipse cx="11.5" cy="10.5" rx="4" ry="2.4" transform="rotate(-35 11.5 10.5)" fill="#ffffff" fill-opacity="0.7"/>
""" % INK
    return svg(32, 32, body, defs)


def electric_arc():
    cx, cy = t1.ARC_C
    d = arc_path(cx, cy, t1.ARC_R, 140, 40)
    dots = arc_path(cx, cy, t1.ARC_R, 136, 44)
    defs = lin("band", 0, 0, 1, 0, ("0", "#ff7aa8"), ("0.5", HAZARD), ("1", "#ff7aa8"))
    body = """
  <path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="url(#band)" stroke-width="9" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-dasharray="0.1 11"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.6" stroke-linecap="round"/>
""" % (d, INK, d, dots, SPARK, arc_path(cx, cy, t1.ARC_R + 3.6, 138, 42))
    return svg(220, 64, body, defs)


def plain_arc():
    cx, cy = t1.ARC_C
    d = arc_path(cx, cy, t1.ARC_R, 140, 40)
    body = """
  <path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="#ff6f9f" stroke-width="9" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="1.6" stroke-linecap="round"/>
""" % (d, INK, d, arc_path(cx, cy, t1.ARC_R + 3.6, 138, 42))
    return svg(220, 64, body)


def drop_ring():
    return svg(200, 200, '  <circle cx="100" cy="100" r="90" fill="none" stroke="#ffffff" stroke-width="10"/>\n'
                         '  <circle cx="100" cy="100" r="78" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"/>')


def shine():
    defs = rad("ray", 360, 360, 360, ("0", "#ffffff", 0.22), ("0.55", "#ffffff", 0.07), ("1", "#ffffff", 0), user=True)
    defs += "\n" + rad("core", 0.5, 0.5, 0.5, ("0", "#ffffff", 0.5), ("0.35", "#ffffff", 0.15), ("1", "#ffffff", 0))
    body = ""
    n = 10
    for i in range(n):
        a = 360.0 / n * i + 9
        x1, y1 = polar(360, 360, 360, a - 9)
        x2, y2 = polar(360, 360, 360, a + 9)
        body += '  <polygon points="360,360 %s,%s %s,%s" fill="url(#ray)"/>\n' % (f(x1), f(y1), f(x2), f(y2))
    body += '  <circle cx="360" cy="360" r="280" fill="url(#core)"/>\n'
    # the sparkles are soft at the size this is drawn; everything else is a gradient
    for a, r, s in ((30, 200, 16), (140, 240, 12), (250, 180, 14), (320, 260, 10), (200, 290, 9)):
        x, y = polar(360, 360, r, a)
        body += '  <path d="%s" fill="#ffffff" fill-opacity="0.55"/>\n' % sparkle(x, y, s)
    return svg(720, 720, body, defs, extra=SOFT)


def main():
    write(OUT, "Bg2a", background(False))
    write(OUT, "Bg2aDark", background(True))
    for i, p in ultra_pictures().items():
        write(OUT, "Bg2bUltraParallax_%d" % i, p)
    for i, p in enumerate((ocean, aurora_giant, mint_ringed, pearl_moon, glow_spots, storm_swirl)):
        write(OUT, "daire_%d" % i, p())
    write(OUT, "t2TopEngel", naval_mine())
    write(OUT, "Gecici_topEngel", plain_ball())
    write(OUT, "t2YayEngel", electric_arc())
    write(OUT, "Gecici_yayEngel", plain_arc())
    write(OUT, "Gecici_bgDuzRenkSprite", t1.flat())
    write(OUT, "Gecici_dotline", t1.dot())
    write(OUT, "Gecici_dropHalka", drop_ring())
    write(OUT, "Gecici_oyuniciStar", t1.star_coin(rim="#c06a12", face_top="#fff0a0", face_bottom="#f7b32b",
                                                  inner="#ffcf4d", star="#ffffff", star_line="#d98a1a"))
    write(OUT, "Gecici_shineBg", shine())
    write(OUT, "daireOkalt", t1.target_marker(fill=SEAFOAM, line=INK))


if __name__ == "__main__":
    main()
