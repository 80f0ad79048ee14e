#!/usr/bin/env python3
"""Writes theme 3 ("emerald forest", a canopy sky of leaf greens and golden haze with
fireflies in the dark) into assets/sprites/tema3/.

Run from the repository root: python3 tools/art/make_tema3.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import (SOFT, unit_rad, arc_path, band, blob, f, lin, planet, polar, rad, soft_ellipse, sparkle,
                    star_points, svg, write)
import make_tema1 as t1

OUT = "assets/sprites/tema3"

# The palette: pine and leaf greens, moss, golden haze, amber, and an ember orange for danger.
INK = "#10231a"       # obstacle rim, outlines
PINE = "#1f5a4a"
FERN = "#3f8f6a"
LEAF = "#6fbf6a"
LIME = "#b8e07a"
HAZE = "#f3e69a"
AMBER = "#f2a93b"
HONEY = "#ffd166"
BARK = "#8a5a3c"
MOSS = "#4f8a3a"
POND = "#3f9fc0"
EMBER = "#ff6b3d"
CREAM = "#fff6dc"

C, R = 72.0, 72.0


# ---------------------------------------------------------------- backgrounds

def background(dark):
    g = lambda id_, col, a: unit_rad(id_, ("0", col, a), ("0.5", col, a * 0.5), ("1", col, 0))
    if dark:
        sky = lin("sky", 0, 0, 0, 1, ("0", "#030d0a"), ("0.4", "#07211a"), ("0.75", "#0e3426"),
                  ("1", "#1a3d24"))
        glows = [g("g1", "#2f8f6a", 0.3), g("g2", "#1f5a7a", 0.26), g("g3", "#c9b24a", 0.14),
                 g("g4", "#3fbf8a", 0.18), g("ray", "#bff0c8", 0.05)]
    else:
        # teal above the leaf greens, so that green planets stand clear of the sky
        sky = lin("sky", 0, 0, 0, 1, ("0", "#174a5e"), ("0.34", "#2a7a78"), ("0.68", "#7fbf8e"),
                  ("0.9", "#d9e08e"), ("1", HAZE))
        glows = [g("g1", "#e9ffd0", 0.36), g("g2", "#bfe8ff", 0.26), g("g3", "#fff3b0", 0.55),
                 g("g4", "#d8f7a8", 0.3), g("ray", "#fffbe0", 0.2)]
    body = '  <rect x="0" y="0" width="720" height="1280" fill="url(#sky)"/>\n'
    for cx, cy, rx, ry, gid in ((140, 220, 420, 300, "g2"), (600, 520, 380, 320, "g1"), (200, 860, 360, 260, "g4"),
                                (380, 1200, 600, 340, "g3"), (560, 100, 300, 170, "g4")):
        body += soft_ellipse(cx, cy, rx, ry, 0, "url(#%s)" % gid) + "\n"
    # light falling through the canopy: long soft slanted beams from the upper left
    for cx, cy, rx, ry in ((250, 420, 700, 46), (420, 520, 680, 34), (160, 700, 640, 30), (520, 760, 600, 24)):
        body += soft_ellipse(cx, cy, rx, ry, 58, "url(#ray)") + "\n"
    return svg(720, 1280, body, "\n".join([sky] + glows), extra=SOFT)


def parallax_tile():
    """Fireflies, drifting leaves and pollen; whatever crosses an edge is drawn again one tile
    away, so stacked tiles join without a seam."""
    rnd = random.Random(37)
    H = 1600
    items = []

    def add(y, r, fmt):
        items.append((y, r, fmt))

    for _ in range(26):  # fireflies: a warm dot in a soft halo
        x, y = rnd.uniform(24, 696), rnd.uniform(0, H)
        r = rnd.uniform(2.2, 3.4)
        add(y, r * 5, '<circle cx="%s" cy="{y}" r="%s" fill="url(#fly)"/>'
                      '<circle cx="%s" cy="{y}" r="%s" fill="#fffbd0" fill-opacity="0.95"/>'
            % (f(x), f(r * 5), f(x), f(r)))
    for _ in range(70):  # pollen
        x, y = rnd.uniform(8, 712), rnd.uniform(0, H)
        r = rnd.uniform(0.9, 1.8)
        add(y, r, '<circle cx="%s" cy="{y}" r="%s" fill="%s" fill-opacity="%s"/>'
            % (f(x), f(r), rnd.choice(("#fffbe0", "#e9ffd0", "#ffffff")), f(rnd.uniform(0.35, 0.7))))
    leaf = "M0 -14 C8 -9 8 7 0 14 C-8 7 -8 -9 0 -14 Z"
    for _ in range(18):  # drifting leaves, turned every way
        x, y = rnd.uniform(30, 690), rnd.uniform(0, H)
        s, a = rnd.uniform(0.6, 1.2), rnd.uniform(0, 360)
        col = rnd.choice(("#d8f7a8", "#b8e07a", "#fff3b0", "#9fe0b0"))
        add(y, 16 * s, '<g transform="translate(%s {y}) rotate(%s) scale(%s)">'
                       '<path d="%s" fill="%s" fill-opacity="0.55"/>'
                       '<path d="M0 -12 L0 12" stroke="#ffffff" stroke-opacity="0.45" stroke-width="1.4"/></g>'
            % (f(x), f(a), f(s), leaf, col))
    for _ in range(9):  # seed tufts
        x, y = rnd.uniform(40, 680), rnd.uniform(0, H)
        r = rnd.uniform(6, 10)
        add(y, r, '<path transform="translate(0 {y})" d="%s" fill="#ffffff" fill-opacity="0.7"/>'
            % sparkle(x, 0, r, 0.16))
    body = []
    for y, r, fmt in items:
        for dy in (-H, 0, H):
            yy = y + dy
            if yy + r >= 0 and yy - r <= H:
                body.append("  " + fmt.replace("{y}", f(yy)))
    defs = rad("fly", 0.5, 0.5, 0.5, ("0", "#fff6a0", 0.7), ("0.35", "#e8ff9a", 0.25), ("1", "#e8ff9a", 0))
    return svg(720, H, "\n".join(body), defs)


# ---------------------------------------------------------------- planets

def mossy():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#a7d98a"), ("0.55", MOSS), ("1", "#2f5f2a"))
    feats = ""
    for x, y, r, seed in ((48, 50, 22, 3), (100, 82, 24, 5), (60, 108, 16, 7), (104, 36, 10, 9)):
        feats += '  <path d="%s" fill="#2f6a2a" fill-opacity="0.7"/>\n' % blob(x, y, r + 3, 9, 0.3, seed)
        feats += '  <path d="%s" fill="%s"/>\n' % (blob(x, y, r, 9, 0.3, seed), LIME)
        feats += '  <path d="%s" fill="#e4f7b8" fill-opacity="0.7"/>\n' % blob(x - r * 0.25, y - r * 0.25, r * 0.4, 6, 0.2, seed + 11)
    for x, y in ((30, 80), (82, 60), (118, 110), (40, 30)):
        feats += '  <circle cx="%s" cy="%s" r="2.2" fill="#e4f7b8" fill-opacity="0.8"/>\n' % (x, y)
    return planet(defs, feats, "#102a10", "#3a6a2a", base="url(#base)")


def mushroom():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#ff9a7a"), ("0.55", "#e8503a"), ("1", "#a82a2a"))
    feats = ""
    for x, y, r in ((46, 44, 13), (96, 40, 9), (76, 78, 15), (36, 94, 9), (110, 90, 11), (70, 122, 7), (120, 58, 5)):
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="#b8352e" fill-opacity="0.5"/>\n' % (f(x + 1), f(y + 1.5), f(r * 1.08))
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(x), f(y), f(r), CREAM)
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.8"/>\n' % (f(x - r * 0.3), f(y - r * 0.3), f(r * 0.35))
    return planet(defs, feats, "#4a0f14", "#a8302a", base="url(#base)")


def amber_crystal():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#ffe7a0"), ("0.5", AMBER), ("1", "#b8651e"))
    feats = ""
    # faceted plates: polygons of a warmer or paler amber, sharp against the round body
    for pts, col, a in (("30,40 60,26 72,54 44,66", "#ffd98a", 0.75), ("78,30 110,44 100,70 76,58", "#e8902a", 0.6),
                        ("40,80 70,72 82,104 52,116", "#ffcf70", 0.6), ("90,84 122,80 116,112 92,110", "#d9791e", 0.55),
                        ("64,58 86,64 80,82 62,76", "#fff3c8", 0.7)):
        feats += '  <polygon points="%s" fill="%s" fill-opacity="%s" stroke="#fff3c8" stroke-opacity="0.6" stroke-width="1.5" stroke-linejoin="round"/>\n' % (pts, col, f(a))
    for x, y, s in ((50, 46, 5), (96, 96, 4), (104, 52, 3.5)):
        feats += '  <path d="%s" fill="#ffffff" fill-opacity="0.9"/>\n' % sparkle(x, y, s)
    return planet(defs, feats, "#5a2a08", "#b86a1e", base="url(#base)")


def leaf_bands():
    defs = lin("base", 0, 0, 0, 1, ("0", "#c8ec8a"), ("0.5", LEAF), ("1", "#2f7a4a"))
    feats = ""
    for y1, y2, col, a, amp in ((-64, -50, "#e9ffd0", 0.7, 3), (-38, -22, FERN, 0.7, 5), (-10, 0, "#fff3b0", 0.45, 3),
                                (12, 30, "#2f6a4a", 0.6, 5), (42, 54, "#e9ffd0", 0.5, 3), (60, 68, FERN, 0.6, 2)):
        feats += '  <path d="%s" fill="%s" fill-opacity="%s"/>\n' % (band(C, C, R, y1, y2, amp, amp, 3), col, f(a))
    return planet(defs, feats, "#0f3020", "#2f7a4a", base="url(#base)")


def bark():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#d9a878"), ("0.55", BARK), ("1", "#5a3520"))
    feats = ""
    # growth rings around an off-centre heart, the way a cut log shows them
    for r, a in ((52, 0.35), (40, 0.4), (29, 0.45), (19, 0.5), (10, 0.55)):
        feats += ('  <ellipse cx="80" cy="78" rx="%s" ry="%s" fill="none" stroke="#5a3520" stroke-opacity="%s" stroke-width="3"/>\n'
                  % (f(r * 1.1), f(r), f(a)))
    feats += '  <ellipse cx="80" cy="78" rx="5" ry="4.5" fill="#5a3520" fill-opacity="0.6"/>\n'
    for x1, y1, x2, y2 in ((24, 40, 30, 70), (110, 24, 120, 46), (34, 110, 50, 124)):
        feats += ('  <path d="M%s %s L%s %s" stroke="#f0c89a" stroke-opacity="0.6" stroke-width="2.4" stroke-linecap="round"/>\n'
                  % (x1, y1, x2, y2))
    feats += '  <path d="%s" fill="%s" fill-opacity="0.9"/>\n' % (blob(36, 44, 12, 8, 0.3, 4), LIME)
    return planet(defs, feats, "#2a1408", "#6a4022", base="url(#base)")


def lily_pond():
    defs = rad("base", 0.4, 0.35, 0.78, ("0", "#9fe6f0"), ("0.55", POND), ("1", "#1f5f8a"))
    feats = ""
    for x, y, r, notch in ((48, 52, 18, 30), (98, 86, 20, 200), (62, 110, 12, 120), (106, 40, 9, 300)):
        a1, a2 = notch - 18, notch + 18
        p1 = polar(x, y, r, a1)
        p2 = polar(x, y, r, a2)
        feats += ('  <path d="M%s %s L%s %s A%s %s 0 1 1 %s %s Z" fill="#2f7a3a" fill-opacity="0.6" transform="translate(1.5 2)"/>\n'
                  % (f(x), f(y), f(p2[0]), f(p2[1]), f(r), f(r), f(p1[0]), f(p1[1])))
        feats += ('  <path d="M%s %s L%s %s A%s %s 0 1 1 %s %s Z" fill="%s"/>\n'
                  % (f(x), f(y), f(p2[0]), f(p2[1]), f(r), f(r), f(p1[0]), f(p1[1]), LEAF))
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="#d8f7a8" fill-opacity="0.6"/>\n' % (f(x - r * 0.3), f(y - r * 0.3), f(r * 0.3))
    feats += '  <circle cx="98" cy="86" r="5" fill="#ffb3d0"/><circle cx="97" cy="85" r="2.2" fill="#ffffff"/>\n'
    for cx, cy, r in ((78, 56, 10), (34, 90, 7)):
        feats += '  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="1.6"/>\n' % (cx, cy, r)
    return planet(defs, feats, "#0a2a40", "#2a6a9a", base="url(#base)")


# ---------------------------------------------------------------- obstacles and effects

def burr():
    """A spiny seed burr: twelve sharp spines round an ember core, unlike any round ball."""
    defs = rad("core", 0.38, 0.34, 0.7, ("0", "#ffc08a"), ("0.55", EMBER), ("1", "#c2361e"))
    body = """
  <polygon points="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>
  <circle cx="16" cy="16" r="9" fill="url(#core)" stroke="%s" stroke-width="1.8"/>
  <path d="M10 17 Q16 21 22 17" fill="none" stroke="%s" stroke-width="1.4" stroke-opacity="0.5"/>
  <ellipse cx="13" cy="12.5" rx="3" ry="1.8" transform="rotate(-35 13 12.5)" fill="#ffffff" fill-opacity="0.75"/>
""" % (star_points(16, 16, 15.5, 8.6, 12, -90), HONEY, INK, INK, INK)
    return svg(32, 32, body, defs)


def plain_ball():
    defs = rad("core", 0.38, 0.34, 0.7, ("0", "#ffc2a0"), ("1", "#e04a2a"))
    body = """
  <circle cx="16" cy="16" r="14" fill="url(#core)" stroke="%s" stroke-width="2.4"/>
  <ellipse cx="11.5" cy="10.5" rx="4" ry="2.4" transform="rotate(-35 11.5 10.5)" fill="#ffffff" fill-opacity="0.7"/>
""" % INK
    return svg(32, 32, body, defs)


def thorn_vine():
    """A vine bent along the orbit with thorns on its inner edge: a band, never a ball."""
    cx, cy = t1.ARC_C
    r = t1.ARC_R
    d = arc_path(cx, cy, r, 140, 40)
    defs = lin("band", 0, 0, 1, 0, ("0", "#5aa84a"), ("0.5", "#3f8a3a"), ("1", "#5aa84a"))
    thorns = ""
    a = 136.0
    while a >= 44.0:
        bx1, by1 = polar(cx, cy, r - 5, a - 3.2)
        bx2, by2 = polar(cx, cy, r - 5, a + 3.2)
        tx, ty = polar(cx, cy, r - 16, a)
        thorns += ('  <polygon points="%s,%s %s,%s %s,%s" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>\n'
                   % (f(bx1), f(by1), f(tx), f(ty), f(bx2), f(by2), EMBER, INK))
        a -= 11.5
    body = thorns + """
  <path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="url(#band)" stroke-width="9" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" stroke-dasharray="6 10"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="1.6" stroke-linecap="round"/>
""" % (d, INK, d, arc_path(cx, cy, r, 134, 46), LIME, arc_path(cx, cy, r + 3.6, 138, 42))
    return svg(220, 64, body, defs)


def plain_arc():
    cx, cy = t1.ARC_C
    d = arc_path(cx, cy, t1.ARC_R, 140, 40)
    body = """
  <path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="#ff8a5a" stroke-width="9" stroke-linecap="round"/>
  <path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="1.6" stroke-linecap="round"/>
""" % (d, INK, d, arc_path(cx, cy, t1.ARC_R + 3.6, 138, 42))
    return svg(220, 64, body)


def drop_ring():
    return svg(200, 200, '  <circle cx="100" cy="100" r="90" fill="none" stroke="#ffffff" stroke-width="10"/>\n'
                         '  <circle cx="100" cy="100" r="80" fill="none" stroke="#ffffff" stroke-opacity="0.4" '
                         'stroke-width="3" stroke-dasharray="10 12"/>')


def main():
    write(OUT, "Bg3a", background(False))
    write(OUT, "Bg3aDark", background(True))
    write(OUT, "Bg3b", parallax_tile())
    for i, p in enumerate((mossy, mushroom, amber_crystal, leaf_bands, bark, lily_pond)):
        write(OUT, "daire_%d" % i, p())
    write(OUT, "t3TopEngel", burr())
    write(OUT, "Gecici_topEngel", plain_ball())
    write(OUT, "t3YayEngel", thorn_vine())
    write(OUT, "Gecici_yayEngel", plain_arc())
    write(OUT, "Gecici_bgDuzRenkSprite", t1.flat())
    write(OUT, "Gecici_dotline", t1.dot())
    write(OUT, "Gecici_dropHalka", drop_ring())
    write(OUT, "Gecici_oyuniciStar", t1.star_coin(rim="#b86a12", face_top="#fff2a0", face_bottom="#f2a93b",
                                                  inner="#ffc94d", star="#fffbe0", star_line="#c97a1a"))
    write(OUT, "Gecici_shineBg", t1.shine())
    write(OUT, "daireOkalt", t1.target_marker(fill="#f3f7c8", line=INK))


if __name__ == "__main__":
    main()
