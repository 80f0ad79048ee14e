#!/usr/bin/env python3
"""Contact sheet of SVG sprites, rasterised by SDL_image (the same nanosvg the game uses).

    tools/art/preview.py OUT.png FILE_OR_DIR... [--scale 1.0] [--cols 6] [--bg 1e1b2e] [--cell 160]

Each sprite is drawn at `scale` pixels per source pixel, centred in a square cell whose
left half is the --bg colour and right half the --bg2 colour, so a sprite can be judged on
both a light and a dark ground. Before drawing, every file is checked for SVG features that
nanosvg ignores or draws differently (filters, masks, clip paths, text, images, CSS, focal
points); the script prints those and exits non-zero, so a sheet that looks right in a
browser cannot hide a sprite that the game would draw wrongly.
"""
import argparse
import ctypes
import ctypes.util
import math
import os
import re
import sys

FORBIDDEN_ELEMENTS = ("filter", "mask", "clipPath", "pattern", "text", "image", "use", "style",
                      "foreignObject", "symbol", "marker", "tspan")
FORBIDDEN_ATTRIBUTES = ("fx=", "fy=", "rgba(", "hsl(", "class=", "filter=", "mask=", "clip-path=")


def lint(path, text):
    problems = []
    for name in FORBIDDEN_ELEMENTS:
        if re.search(r"<%s[\s>/]" % name, text):
            problems.append("element <%s>" % name)
    for attr in FORBIDDEN_ATTRIBUTES:
        if attr in text:
            problems.append("attribute %s" % attr.rstrip("=("))
    for g in re.finditer(r"<(linearGradient|radialGradient)\b[^>]*>", text):
        tag = g.group(0)
        if "userSpaceOnUse" in tag:
            continue
        for a, v in re.findall(r'\s(x1|y1|x2|y2|cx|cy|r)="([^"]*)"', tag):
            if not v.endswith("%"):
                problems.append("bounding-box gradient %s=\"%s\" needs a percentage" % (a, v))
    root = re.search(r"<svg\b[^>]*>", text)
    if not root:
        problems.append("no <svg> root")
    else:
        for a in ("width", "height", "viewBox"):
            if not re.search(r'\s%s="' % a, root.group(0)):
                problems.append("root lacks %s" % a)
    return ["%s: %s" % (path, p) for p in problems]


def size_of(text):
    for g in re.finditer(r"<(linearGradient|radialGradient)\b[^>]*>", text):
        tag = g.group(0)
        if "userSpaceOnUse" in tag:
            continue
        for a, v in re.findall(r'\s(x1|y1|x2|y2|cx|cy|r)="([^"]*)"', tag):
            if not v.endswith("%"):
                problems.append("bounding-box gradient %s=\"%s\" needs a percentage" % (a, v))
    root = re.search(r"<svg\b[^>]*>", text).group(0)
    w = float(re.search(r'\swidth="([\d.]+)', root).group(1))
    h = float(re.search(r'\sheight="([\d.]+)', root).group(1))
    return w, h


class SDL_Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


def load_libs():
    sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
    img = ctypes.CDLL(ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0")
    sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
    sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_char_p, ctypes.c_int]
    sdl.SDL_CreateRGBSurfaceWithFormat.restype = ctypes.c_void_p
    sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_uint32]
    sdl.SDL_FillRect.argtypes = [ctypes.c_void_p, ctypes.POINTER(SDL_Rect), ctypes.c_uint32]
    sdl.SDL_UpperBlit.argtypes = [ctypes.c_void_p, ctypes.POINTER(SDL_Rect), ctypes.c_void_p,
                                  ctypes.POINTER(SDL_Rect)]
    sdl.SDL_SetSurfaceBlendMode.argtypes = [ctypes.c_void_p, ctypes.c_int]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    return sdl, img


ARGB8888 = 0x16362004  # SDL_PIXELFORMAT_ARGB8888


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("inputs", nargs="+")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--cell", type=int, default=0, help="cell size in px; 0 = fit largest")
    ap.add_argument("--bg", default="f3e9dc")
    ap.add_argument("--bg2", default="17142b")
    args = ap.parse_args()

    files = []
    for p in args.inputs:
        if os.path.isdir(p):
            files += sorted(os.path.join(p, f) for f in os.listdir(p) if f.endswith(".svg"))
        else:
            files.append(p)
    texts, problems = {}, []
    for f in files:
        with open(f, encoding="utf-8") as fh:
            texts[f] = fh.read()
        problems += lint(f, texts[f])
    for p in problems:
        print("nanosvg:", p, file=sys.stderr)

    sizes = {f: size_of(t) for f, t in texts.items()}
    cell = args.cell or int(math.ceil(max(max(w, h) for w, h in sizes.values()) * args.scale)) + 8
    cols = min(args.cols, len(files))
    rows = (len(files) + cols - 1) // cols
    sdl, img = load_libs()
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, ARGB8888)
    bg, bg2 = int(args.bg, 16) | 0xFF000000, int(args.bg2, 16) | 0xFF000000
    sdl.SDL_FillRect(sheet, None, 0xFF808080)
    for i, f in enumerate(files):
        cx, cy = (i % cols) * cell, (i // cols) * cell
        sdl.SDL_FillRect(sheet, ctypes.byref(SDL_Rect(cx, cy, cell // 2, cell)), bg)
        sdl.SDL_FillRect(sheet, ctypes.byref(SDL_Rect(cx + cell // 2, cy, cell - cell // 2, cell)), bg2)
        w, h = sizes[f]
        pw, ph = max(1, round(w * args.scale)), max(1, round(h * args.scale))
        data = texts[f].encode("utf-8")
        rw = sdl.SDL_RWFromConstMem(data, len(data))
        surf = img.IMG_LoadSizedSVG_RW(rw, pw, ph)
        if not surf:
            print("failed:", f, sdl.SDL_GetError().decode(), file=sys.stderr)
            problems.append(f)
            continue
        sdl.SDL_SetSurfaceBlendMode(surf, 1)  # SDL_BLENDMODE_BLEND
        dst = SDL_Rect(cx + (cell - pw) // 2, cy + (cell - ph) // 2, pw, ph)
        sdl.SDL_UpperBlit(surf, None, sheet, ctypes.byref(dst))
        sdl.SDL_FreeSurface(surf)
    img.IMG_SavePNG(sheet, args.out.encode())
    sdl.SDL_FreeSurface(sheet)
    print("%s: %d sprites, %dx%d cells of %d px" % (args.out, len(files), cols, rows, cell))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
