#!/usr/bin/env python3
"""Cuts a font down to the characters one language's string file uses.

A language whose script Comfortaa lacks (Arabic, Japanese, Chinese) carries its own font, and
the whole of such a font is megabytes: the game needs only the glyphs its texts draw, plus
printable ASCII for names and numbers. Run at build time by CMake (cmake/Fonts.cmake).

    cut_font.py STRINGS_JSON SOURCE_FONT FACE_INDEX OUTPUT
"""
import json
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def texts(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from texts(value)


def main():
    strings, source, face, output = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with open(strings, encoding="utf-8") as f:
        doc = json.load(f)
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for text in texts(doc):
        chars.update(text)
    # Digits in the forms a reader of the language may type or see.
    chars.update("٠١٢٣٤٥٦٧٨٩،؛؟٪\u00a0")
    font = TTFont(source, fontNumber=face, lazy=False)
    options = subset.Options()
    options.layout_features = ["*"]  # Arabic needs its joining forms and ligatures
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    font.save(output)


if __name__ == "__main__":
    main()
