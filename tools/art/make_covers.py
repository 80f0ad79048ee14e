#!/usr/bin/env python3
"""Writes the shop's theme covers into assets/sprites/temaKapaklar/: one wide picture per theme
("temaKapaklar_{number}", 600 x 300), composed from the theme's own sprites so a cover always
shows the field it sells: its sky, a parallax layer, three of its planets, its obstacles and a
star coin. The name of the theme is drawn over the upper left by the shop, so that corner stays
quiet. Run from the repository root, after the theme scripts.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import f, svg, write

OUT = "assets/sprites/temaKapaklar"
W, H = 600, 300


def embed(path, prefix, transform):
    """The drawing of an SVG file as a group under `transform`, its ids prefixed so that many
    files can share one document (nanosvg has no nested <svg> or <use>)."""
    with open(path, encoding="utf-8") as fh:
        text = fh.read()
    text = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (prefix, m.group(1)), text)
    defs = ""
    m = re.search(r"<defs>(.*?)</defs>", text, re.S)
    if m:
        defs = m.group(1)
        text = text[:m.start()] + text[m.end():]
    body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    body = body.replace("</svg>", "").strip("\n")
    return defs, '  <g transform="%s">\n%s\n  </g>' % (transform, body)


def size(path):
    with open(path, encoding="utf-8") as fh:
        m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', fh.read())
    return float(m.group(1)), float(m.group(2))


def cover(number, parallax, planets, ball, arc):
    folder = "assets/sprites/tema%d" % number
    defs, body = [], []

    def put(name, prefix, transform):
        d, b = embed(os.path.join(folder, name + ".svg"), prefix, transform)
        defs.append(d)
        body.append(b)

    # the sky, scaled to the cover's width, its middle band
    bw, bh = size(os.path.join(folder, "Bg%da.svg" % number))
    k = W / bw
    put("Bg%da" % number, "sky_", "translate(0 %s) scale(%s)" % (f(-(bh * k - H) * 0.55), f(k)))
    for i, (name, x, y, s, rot) in enumerate(parallax):
        put(name, "px%d_" % i, "translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(rot), f(s)))
    # the planets: a big one to the right, two smaller ones stepping up to the left
    for i, (n, x, y, d) in enumerate(planets):
        put("daire_%d" % n, "pl%d_" % i, "translate(%s %s) scale(%s)" % (f(x - d / 2), f(y - d / 2), f(d / 144.0)))
    bx, by = planets[0][1], planets[0][2]
    r = planets[0][3] * 0.5 + 22
    for i, (deg, s) in enumerate(ball):
        import math
        a = math.radians(deg)
        cx, cy = bx + r * math.cos(a), by - r * math.sin(a)
        put("t%dTopEngel" % number, "b%d_" % i, "translate(%s %s) scale(%s)" % (f(cx - 16 * s), f(cy - 16 * s), f(s)))
    x, y, s, rot = arc
    put("t%dYayEngel" % number, "arc_", "translate(%s %s) rotate(%s) scale(%s)" % (f(x), f(y), f(rot), f(s)))
    put("Gecici_oyuniciStar", "star_", "translate(44 206) scale(0.9)")
    # a soft shade along the bottom and the left, where the shop draws the name and the price
    defs.append('    <linearGradient id="fade" x1="0%" y1="0%" x2="0%" y2="100%">'
                '<stop offset="0.6" stop-color="#000000" stop-opacity="0"/>'
                '<stop offset="1" stop-color="#000000" stop-opacity="0.22"/></linearGradient>')
    body.append('  <rect x="0" y="0" width="%d" height="%d" fill="url(#fade)"/>' % (W, H))
    return svg(W, H, "\n".join(body), "\n".join(d for d in defs if d.strip()))


def main():
    write(OUT, "temaKapaklar_1", cover(
        1, [("Bg1b", 0, -420, 0.84, 0)],
        [(0, 470, 175, 190), (3, 300, 205, 92), (2, 180, 120, 70)],
        [(140, 1.2), (330, 1.2)], (392, 22, 0.8, 0)))
    write(OUT, "temaKapaklar_2", cover(
        2, [("Bg2bUltraParallax_0", 40, 180, 0.6, -12), ("Bg2bUltraParallax_4", 470, -40, 0.55, 20),
            ("Bg2bUltraParallax_1", 120, 20, 0.5, -18), ("Bg2bUltraParallax_5", 290, 210, 0.35, 0)],
        [(1, 470, 175, 190), (0, 300, 205, 92), (2, 185, 118, 76)],
        [(150, 1.2), (320, 1.2)], (392, 22, 0.8, 0)))
    write(OUT, "temaKapaklar_3", cover(
        3, [("Bg3b", 0, -640, 0.84, 0)],
        [(2, 470, 175, 190), (5, 300, 205, 92), (1, 180, 120, 70)],
        [(140, 1.2), (330, 1.2)], (392, 22, 0.8, 0)))


if __name__ == "__main__":
    main()
