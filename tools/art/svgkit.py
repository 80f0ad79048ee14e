"""Small geometry helpers for the sprite scripts in this folder.

Every sprite is plain SVG that nanosvg (SDL_image's rasteriser) draws the same way as a
browser: shapes, paths, linear/radial gradients, opacity, strokes. There is no clipping in
that subset, so anything that must stay inside a planet's disc is built here as a region
already cut to the circle (bands, stripes) instead of being clipped at draw time.
"""
import math
import os
import random


def f(v):
    """A number written short: at most two decimals, no trailing zeros."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# Root attribute of pictures made only of gradients and blurred shapes: the atlas rasters them at
# this fraction of its density and the renderer scales them up with linear filtering.
SOFT = ' data-raster-scale="0.25"'


def svg(w, h, body, defs="", extra=""):
    d = "\n  <defs>\n%s\n  </defs>" % defs.strip("\n") if defs.strip() else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>%s\n%s\n</svg>\n'
            % (f(w), f(h), f(w), f(h), extra, d, body.strip("\n")))


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as fh:
        fh.write(text)


def pct(v):
    """A bounding-box fraction written as a percentage: nanosvg reads a bare number in a
    gradient's coordinates as user-space pixels even in objectBoundingBox units, so
    "0 0 0 1" would squeeze the whole gradient into one pixel; "0% 0% 0% 100%" is read the
    same way by every renderer."""
    return f(v * 100) + "%"


def stops(*pairs):
    """stops(("0", "#fff"), ("1", "#000", 0.5)) -> <stop> elements."""
    out = []
    for p in pairs:
        op = ' stop-opacity="%s"' % f(p[2]) if len(p) > 2 else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (p[0], p[1], op))
    return "".join(out)


def lin(id_, x1, y1, x2, y2, *pairs, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    c = f if user else pct
    return ('    <linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
            % (id_, c(x1), c(y1), c(x2), c(y2), units, stops(*pairs)))


def rad(id_, cx, cy, r, *pairs, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    c = f if user else pct
    return ('    <radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
            % (id_, c(cx), c(cy), c(r), units, stops(*pairs)))


def chord_x(r, y):
    """Half-width of a circle of radius r (centred at 0) at height y."""
    return math.sqrt(max(0.0, r * r - y * y))


def wave_edge(r, y, amp, waves, reverse=False, steps=None):
    """Points of a horizontal edge at height y across a circle of radius r centred at 0,
    bent by a sine of amplitude amp that fades out toward the rim."""
    x0 = chord_x(r, y)
    n = steps or max(2, waves * 4)
    pts = []
    for i in range(n + 1):
        t = i / n
        x = -x0 + 2 * x0 * t
        yy = y + amp * math.sin(t * math.pi * 2 * waves) * math.sin(t * math.pi)
        pts.append((x, yy))
    return pts[::-1] if reverse else pts


def band(cx, cy, r, y1, y2, amp1=0.0, amp2=0.0, waves=2, inset=0.0):
    """Path of the part of circle (cx, cy, r) between heights y1 < y2 (relative to the
    centre), with optionally wavy edges. `inset` shrinks the circle used for the rim."""
    rr = r - inset
    y1, y2 = max(y1, -rr + 0.01), min(y2, rr - 0.01)
    if y2 <= y1:
        return None
    top = wave_edge(rr, y1, amp1, waves)
    bot = wave_edge(rr, y2, amp2, waves + 1, reverse=True)
    d = ["M%s %s" % (f(cx + top[0][0]), f(cy + top[0][1]))]
    d += ["L%s %s" % (f(cx + x), f(cy + y)) for x, y in top[1:]]
    # right rim down from y1 to y2
    d.append("A%s %s 0 0 1 %s %s" % (f(rr), f(rr), f(cx + bot[0][0]), f(cy + bot[0][1])))
    d += ["L%s %s" % (f(cx + x), f(cy + y)) for x, y in bot[1:]]
    d.append("A%s %s 0 0 1 %s %s Z" % (f(rr), f(rr), f(cx + top[0][0]), f(cy + top[0][1])))
    return " ".join(d)


def cap(cx, cy, r, y, top=True):
    """Path of the circle cut by a horizontal line at height y: the part above (top=True)
    or below it."""
    x0 = chord_x(r, y)
    large = 1 if (y > 0) == top else 0
    if top:
        return "M%s %s A%s %s 0 %d 0 %s %s Z" % (f(cx + x0), f(cy + y), f(r), f(r), large,
                                                f(cx - x0), f(cy + y))
    return "M%s %s A%s %s 0 %d 0 %s %s Z" % (f(cx - x0), f(cy + y), f(r), f(r), large,
                                            f(cx + x0), f(cy + y))


def star_points(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return " ".join(pts)


def rounded_star_path(cx, cy, ro, ri, n=5, rot=-90.0, round_=0.18):
    """A star whose points and valleys are softened with quadratic curves."""
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_, p1[1] + (p0[1] - p1[1]) * round_)
        b = (p1[0] + (p2[0] - p1[0]) * round_, p1[1] + (p2[1] - p1[1]) * round_)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


def polar(cx, cy, r, deg):
    """Point at angle deg (counter-clockwise from +x, y up on screen) on a circle."""
    a = math.radians(deg)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def arc_path(cx, cy, r, deg_from, deg_to):
    """Arc drawn from deg_from to deg_to over the top (deg_from > deg_to means clockwise on
    screen), angles counter-clockwise from +x with y pointing up."""
    x1, y1 = polar(cx, cy, r, deg_from)
    x2, y2 = polar(cx, cy, r, deg_to)
    large = 1 if abs(deg_from - deg_to) > 180 else 0
    sweep = 1 if deg_from > deg_to else 0
    return "M%s %s A%s %s 0 %d %d %s %s" % (f(x1), f(y1), f(r), f(r), large, sweep, f(x2), f(y2))


def blob(cx, cy, r, lumps=7, jitter=0.25, seed=1):
    """A soft irregular closed shape (a continent, a cloud) made of quadratic curves."""
    rnd = random.Random(seed)
    pts = []
    for i in range(lumps):
        a = 2 * math.pi * i / lumps + rnd.uniform(-0.2, 0.2)
        rr = r * (1 + rnd.uniform(-jitter, jitter))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % lumps][0]) / 2, (pts[i][1] + pts[(i + 1) % lumps][1]) / 2)
            for i in range(lumps)]
    d = ["M%s %s" % (f(mids[-1][0]), f(mids[-1][1]))]
    for i in range(lumps):
        d.append("Q%s %s %s %s" % (f(pts[i][0]), f(pts[i][1]), f(mids[i][0]), f(mids[i][1])))
    return " ".join(d) + " Z"


def sparkle(cx, cy, r, thin=0.22):
    """A four-pointed twinkle."""
    t = r * thin
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r), f(cx + t), f(cy - t), f(cx + r), f(cy),
        f(cx + t), f(cy + t), f(cx), f(cy + r),
        f(cx - t), f(cy + t), f(cx - r), f(cy),
        f(cx - t), f(cy - t), f(cx), f(cy - r)))


def unit_rad(id_, *pairs):
    """A radial gradient for soft_ellipse: centred on the origin with radius 100 in the
    user space of the circle that uses it."""
    return rad(id_, 0, 0, 100, *pairs, user=True)


def soft_ellipse(cx, cy, rx, ry, rot, fill):
    """An ellipse filled with a unit_rad gradient, drawn as a circle of radius 100 at the
    origin stretched by a transform. For a bounding-box radial gradient on a non-square shape
    nanosvg uses a circle sized by the box diagonal where browsers stretch it to an ellipse,
    and librsvg misplaces a bounding-box gradient on a rotated shape; a gradient in the
    circle's own user space is drawn alike by both."""
    t = "translate(%s %s)" % (f(cx), f(cy))
    if rot:
        t += " rotate(%s)" % f(rot)
    t += " scale(%s %s)" % (f(rx / 100.0), f(ry / 100.0))
    return '  <circle cx="0" cy="0" r="100" transform="%s" fill="%s"/>' % (t, fill)


def planet(defs, features, shadow, rim, r=72.0, c=72.0, base=None, size=144, under="", over=""):
    """A planet disc of radius r centred at (c, c): `base` fill (a colour or url(#id)), the
    caller's features, then the shared soft light: a shadow toward the lower right, a rim of
    light on the upper left, a gloss highlight and a soft darker rim line."""
    d = defs + "\n" + rad("shade", 0.36, 0.3, 0.78, ("0", shadow, 0), ("0.55", shadow, 0),
                          ("0.85", shadow, 0.28), ("1", shadow, 0.55))
    d += "\n" + unit_rad("gloss", ("0", "#ffffff", 0.55), ("1", "#ffffff", 0))
    x1, y1 = polar(c, c, r - 6, 168)
    x2, y2 = polar(c, c, r - 6, 100)
    body = under + '\n  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(c), f(c), f(r), base)
    body += features
    body += ('\n  <circle cx="%s" cy="%s" r="%s" fill="url(#shade)"/>' % (f(c), f(c), f(r)))
    body += ('\n  <path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#ffffff" stroke-opacity="0.32" '
             'stroke-width="4" stroke-linecap="round"/>' % (f(x1), f(y1), f(r - 6), f(r - 6), f(x2), f(y2)))
    body += "\n" + soft_ellipse(c - r * 0.36, c - r * 0.42, r * 0.34, r * 0.2, -38, "url(#gloss)")
    body += ('\n  <circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.6"/>'
             % (f(c - r * 0.58), f(c - r * 0.18), f(r * 0.045)))
    body += ('\n  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-opacity="0.55" stroke-width="2"/>'
             % (f(c), f(c), f(r - 1), rim))
    body += over
    return svg(size, size, body, d)
