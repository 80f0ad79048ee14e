#!/usr/bin/env python3
"""Writes the nine player characters into assets/sprites/characters/ (40 x 48 px each,
upright, feet on the bottom edge). Run from the repository root."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import lin, rad, svg, write

OUT = "assets/sprites/characters"
INK = "#1e1a33"
W = 'stroke="%s" stroke-width="2" stroke-linejoin="round"' % INK


def eye(x, y, rx=2.9, ry=3.6, pupil=True):
    s = '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" %s/>\n' % (x, y, rx, ry, W.replace('"2"', '"1.5"'))
    if pupil:
        s += '  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>\n' % (x + 0.5, y + 0.7, rx * 0.6, ry * 0.62, INK)
        s += '  <circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>\n' % (x - 0.2, y - 0.6, rx * 0.3)
    return s


def shadow():
    return '  <ellipse cx="20" cy="47" rx="13" ry="1.6" fill="%s" fill-opacity="0.25"/>\n' % INK


def astronaut():
    defs = "\n".join([
        lin("suit", 0, 0, 0, 1, ("0", "#ffffff"), ("1", "#d9d3f5")),
        lin("visor", 0, 0, 0, 1, ("0", "#3a3a8c"), ("1", "#1d1b4a")),
    ])
    body = shadow() + """
  <rect x="12.5" y="39" width="6" height="8.5" rx="2.6" fill="url(#suit)" %(w)s/>
  <rect x="21.5" y="39" width="6" height="8.5" rx="2.6" fill="url(#suit)" %(w)s/>
  <rect x="7" y="30" width="5" height="9" rx="2.5" fill="url(#suit)" %(w)s/>
  <rect x="28" y="30" width="5" height="9" rx="2.5" fill="url(#suit)" %(w)s/>
  <rect x="10.5" y="28" width="19" height="14" rx="6" fill="url(#suit)" %(w)s/>
  <rect x="16.5" y="33" width="7" height="4.5" rx="1.5" fill="#ff7e8a" stroke="%(ink)s" stroke-width="1.2"/>
  <circle cx="20" cy="17.5" r="14.5" fill="url(#suit)" %(w)s/>
  <rect x="9" y="10.5" width="22" height="15" rx="7.5" fill="url(#visor)" %(w)s/>
  <path d="M12 15 Q13 12.5 17 12.3" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.6" stroke-linecap="round"/>
%(eyes)s  <ellipse cx="13" cy="22.5" rx="1.6" ry="1" fill="#ff8fb1" fill-opacity="0.8"/>
  <ellipse cx="27" cy="22.5" rx="1.6" ry="1" fill="#ff8fb1" fill-opacity="0.8"/>
  <path d="M20 3 L20 0.8" stroke="%(ink)s" stroke-width="2" stroke-linecap="round"/>
  <circle cx="20" cy="2.2" r="2.2" fill="#ffd166" stroke="%(ink)s" stroke-width="1.2"/>
""" % {"w": W, "ink": INK, "eyes": eye(15.8, 18.5, 2.6, 3.3) + eye(24.2, 18.5, 2.6, 3.3)}
    return svg(40, 48, body, defs)


def alien():
    defs = "\n".join([
        rad("skin", 0.4, 0.3, 0.75, ("0", "#b8f5a0"), ("0.6", "#6fdc8c"), ("1", "#34b27a")),
    ])
    body = shadow() + """
  <path d="M26 14 Q28 8 31 5" fill="none" stroke="%(ink)s" stroke-width="2" stroke-linecap="round"/>
  <circle cx="31.5" cy="4.5" r="3.2" fill="#ff7eb6" stroke="%(ink)s" stroke-width="1.5"/>
  <circle cx="30.6" cy="3.6" r="0.9" fill="#ffffff"/>
  <path d="M5 43 C4 26 11 13 20 13 C29 13 36 26 35 43 C35 46.5 33 47 31 47 C29 47 28.5 45 26.5 45 C24.5 45 24 47 20 47 C16 47 15.5 45 13.5 45 C11.5 45 11 47 9 47 C7 47 5 46.5 5 43 Z" fill="url(#skin)" %(w)s/>
  <path d="M11 22 Q13 17 17.5 15.5" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.8" stroke-linecap="round"/>
%(eyes)s  <path d="M16.5 34.5 Q20 37.5 23.5 34.5" fill="none" stroke="%(ink)s" stroke-width="1.8" stroke-linecap="round"/>
  <circle cx="10.5" cy="33" r="1.6" fill="#ff8fb1" fill-opacity="0.7"/>
  <circle cx="29.5" cy="33" r="1.6" fill="#ff8fb1" fill-opacity="0.7"/>
""" % {"w": W, "ink": INK, "eyes": eye(14.8, 27, 3.4, 4.2) + eye(25.2, 27, 3.4, 4.2)}
    return svg(40, 48, body, defs)


def robot():
    defs = "\n".join([
        lin("metal", 0, 0, 0, 1, ("0", "#e4ecfa"), ("1", "#96a8cc")),
        lin("screen", 0, 0, 0, 1, ("0", "#2a3a5e"), ("1", "#141d33")),
    ])
    body = shadow() + """
  <path d="M20 8 L20 3.5" stroke="%(ink)s" stroke-width="2" stroke-linecap="round"/>
  <circle cx="20" cy="3" r="2.6" fill="#ff9a4d" stroke="%(ink)s" stroke-width="1.4"/>
  <rect x="13" y="40" width="5.5" height="7.5" rx="1.6" fill="url(#metal)" %(w)s/>
  <rect x="21.5" y="40" width="5.5" height="7.5" rx="1.6" fill="url(#metal)" %(w)s/>
  <rect x="11" y="33" width="18" height="9" rx="3" fill="url(#metal)" %(w)s/>
  <circle cx="20" cy="37.5" r="2" fill="#ff9a4d" stroke="%(ink)s" stroke-width="1.2"/>
  <rect x="3.5" y="17" width="4" height="8" rx="2" fill="#ff9a4d" %(w)s/>
  <rect x="32.5" y="17" width="4" height="8" rx="2" fill="#ff9a4d" %(w)s/>
  <rect x="6" y="8" width="28" height="25" rx="6" fill="url(#metal)" %(w)s/>
  <rect x="9.5" y="12" width="21" height="16" rx="4" fill="url(#screen)" stroke="%(ink)s" stroke-width="1.5"/>
  <rect x="12.5" y="15.5" width="5.5" height="7" rx="2.6" fill="#5ff2ff"/>
  <rect x="22" y="15.5" width="5.5" height="7" rx="2.6" fill="#5ff2ff"/>
  <rect x="13.6" y="16.4" width="2" height="2.4" rx="1" fill="#ffffff"/>
  <rect x="23.1" y="16.4" width="2" height="2.4" rx="1" fill="#ffffff"/>
  <path d="M16.5 25 Q20 27 23.5 25" fill="none" stroke="#5ff2ff" stroke-width="1.6" stroke-linecap="round"/>
  <path d="M9 11.5 Q10 9.8 12.5 9.8" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="1.6" stroke-linecap="round"/>
""" % {"w": W, "ink": INK}
    return svg(40, 48, body, defs)


def cat():
    defs = "\n".join([
        rad("fur", 0.4, 0.35, 0.7, ("0", "#ffd08a"), ("1", "#ff9a45")),
        lin("suit", 0, 0, 0, 1, ("0", "#ffffff"), ("1", "#cfd8f0")),
        rad("glass", 0.35, 0.3, 0.75, ("0", "#ffffff", 0.55), ("0.6", "#bfe8ff", 0.25), ("1", "#8fd0ff", 0.45)),
    ])
    body = shadow() + """
  <rect x="13" y="40" width="5.5" height="7.5" rx="2.4" fill="url(#suit)" %(w)s/>
  <rect x="21.5" y="40" width="5.5" height="7.5" rx="2.4" fill="url(#suit)" %(w)s/>
  <rect x="10.5" y="33" width="19" height="10" rx="5" fill="url(#suit)" %(w)s/>
  <path d="M29 40 Q35 40 34 33" fill="none" stroke="%(ink)s" stroke-width="4.2" stroke-linecap="round"/>
  <path d="M29 40 Q35 40 34 33" fill="none" stroke="#ff9a45" stroke-width="2.2" stroke-linecap="round"/>
  <circle cx="20" cy="19" r="16" fill="#bfe8ff" fill-opacity="0.3"/>
  <path d="M11 16 L11.5 5.5 L17.5 10.5 Z" fill="#ff9a45" %(w)s/>
  <path d="M29 16 L28.5 5.5 L22.5 10.5 Z" fill="#ff9a45" %(w)s/>
  <path d="M12.6 12 L12.8 8.4 L15.2 10.4 Z" fill="#ff8fb1"/>
  <path d="M27.4 12 L27.2 8.4 L24.8 10.4 Z" fill="#ff8fb1"/>
  <ellipse cx="20" cy="19.5" rx="10.5" ry="9.5" fill="url(#fur)" %(w)s/>
  <path d="M17 11 L18 14 M20 10.5 L20 13.8 M23 11 L22 14" stroke="#e0782e" stroke-width="1.3" stroke-linecap="round"/>
%(eyes)s  <path d="M19 23 L21 23 L20 24.2 Z" fill="#ff6f91" stroke="#ff6f91" stroke-width="1" stroke-linejoin="round"/>
  <path d="M18 25.4 Q20 26.8 22 25.4" fill="none" stroke="%(ink)s" stroke-width="1.2" stroke-linecap="round"/>
  <path d="M12.5 22.5 L7.5 21.5 M12.5 24.5 L7.8 25.5 M27.5 22.5 L32.5 21.5 M27.5 24.5 L32.2 25.5" stroke="%(ink)s" stroke-width="0.9" stroke-linecap="round" stroke-opacity="0.8"/>
  <circle cx="20" cy="19" r="16" fill="url(#glass)" %(w)s/>
  <path d="M8.5 14 Q10.5 7.5 17 5.5" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="2" stroke-linecap="round"/>
  <rect x="11" y="32" width="18" height="4" rx="2" fill="#ffd166" stroke="%(ink)s" stroke-width="1.5"/>
""" % {"w": W, "ink": INK, "eyes": eye(16, 19, 2.6, 3.2) + eye(24, 19, 2.6, 3.2)}
    return svg(40, 48, body, defs)


def rocket():
    defs = "\n".join([
        lin("hull", 0, 0, 1, 0, ("0", "#ffffff"), ("0.6", "#f1ecff"), ("1", "#c9c0ec")),
        lin("red", 0, 0, 0, 1, ("0", "#ff7b7b"), ("1", "#e0344f")),
    ])
    body = shadow() + """
  <path d="M10 30 Q4 34 4 44 L4 47 L12 42 Z" fill="url(#red)" %(w)s/>
  <path d="M30 30 Q36 34 36 44 L36 47 L28 42 Z" fill="url(#red)" %(w)s/>
  <path d="M15 41 L25 41 L23.5 46 L16.5 46 Z" fill="#8a8fb0" %(w)s/>
  <path d="M20 1.5 C28 7 31 18 30 30 C29.6 36 28 40.5 26.5 42 L13.5 42 C12 40.5 10.4 36 10 30 C9 18 12 7 20 1.5 Z" fill="url(#hull)" %(w)s/>
  <path d="M20 1.5 C24.5 4.6 27.2 8.6 28.6 13 L11.4 13 C12.8 8.6 15.5 4.6 20 1.5 Z" fill="url(#red)" %(w)s/>
  <path d="M17 36 L23 36" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round" stroke-opacity="0.5"/>
  <path d="M20 42 L20 47" stroke="%(ink)s" stroke-width="2" stroke-linecap="round"/>
%(eyes)s  <path d="M17.5 29.5 Q20 31.8 22.5 29.5" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <path d="M13.5 18 Q13.5 14.6 15.6 14.2" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round"/>
""" % {"w": W, "ink": INK, "eyes": eye(16.3, 22.5, 2.7, 3.4) + eye(23.7, 22.5, 2.7, 3.4)}
    return svg(40, 48, body, defs)


def ufo():
    defs = "\n".join([
        lin("saucer", 0, 0, 0, 1, ("0", "#e9edff"), ("1", "#9aa6d8")),
        rad("dome", 0.4, 0.3, 0.8, ("0", "#ffffff", 0.75), ("0.55", "#b8f0ff", 0.35), ("1", "#7fd3f7", 0.55)),
        rad("pilot", 0.4, 0.35, 0.7, ("0", "#d9b8ff"), ("1", "#9b6cf0")),
    ])
    body = shadow() + """
  <path d="M14 38 L11 46 M26 38 L29 46" stroke="%(ink)s" stroke-width="2" stroke-linecap="round"/>
  <circle cx="11" cy="46" r="1.6" fill="#ffd166" stroke="%(ink)s" stroke-width="1"/>
  <circle cx="29" cy="46" r="1.6" fill="#ffd166" stroke="%(ink)s" stroke-width="1"/>
  <ellipse cx="20" cy="17" rx="6.5" ry="7" fill="url(#pilot)" %(w)s/>
  <path d="M17 10.5 Q16 7 14 6" fill="none" stroke="%(ink)s" stroke-width="1.4" stroke-linecap="round"/>
  <circle cx="13.6" cy="5.6" r="1.5" fill="#ff7eb6" stroke="%(ink)s" stroke-width="1"/>
%(eyes)s  <path d="M18 21 Q20 22.4 22 21" fill="none" stroke="%(ink)s" stroke-width="1.2" stroke-linecap="round"/>
  <path d="M8 28 C8 14 32 14 32 28 Z" fill="url(#dome)" %(w)s/>
  <path d="M11.5 22.5 Q13 17.5 18 16.5" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="1.6" stroke-linecap="round"/>
  <ellipse cx="20" cy="31" rx="18" ry="6.5" fill="url(#saucer)" %(w)s/>
  <ellipse cx="20" cy="29" rx="11" ry="2.2" fill="#ffffff" fill-opacity="0.55"/>
  <circle cx="9" cy="32" r="1.7" fill="#ffd166" stroke="%(ink)s" stroke-width="1"/>
  <circle cx="20" cy="34.5" r="1.7" fill="#ff7e8a" stroke="%(ink)s" stroke-width="1"/>
  <circle cx="31" cy="32" r="1.7" fill="#5ff2ff" stroke="%(ink)s" stroke-width="1"/>
""" % {"w": W, "ink": INK, "eyes": eye(17.4, 16.5, 2, 2.5) + eye(22.6, 16.5, 2, 2.5)}
    return svg(40, 48, body, defs)


def penguin():
    defs = "\n".join([
        lin("back", 0, 0, 0, 1, ("0", "#3b4a7a"), ("1", "#1f2850")),
        lin("belly", 0, 0, 0, 1, ("0", "#ffffff"), ("1", "#dfe6f7")),
        rad("glass", 0.35, 0.3, 0.75, ("0", "#ffffff", 0.5), ("0.6", "#bfe8ff", 0.2), ("1", "#8fd0ff", 0.45)),
    ])
    body = shadow() + """
  <path d="M13 45 Q11 47.5 14.5 47.5 L18.5 47.5 Q19 45.5 17.5 44 Z" fill="#ff9a4d" %(w)s/>
  <path d="M27 45 Q29 47.5 25.5 47.5 L21.5 47.5 Q21 45.5 22.5 44 Z" fill="#ff9a4d" %(w)s/>
  <path d="M8.5 30 Q3.5 35 5.5 40 Q9 38 10.5 34 Z" fill="url(#back)" %(w)s/>
  <path d="M31.5 30 Q36.5 35 34.5 40 Q31 38 29.5 34 Z" fill="url(#back)" %(w)s/>
  <path d="M20 10 C29 10 32 20 31.5 31 C31 41 26 45.5 20 45.5 C14 45.5 9 41 8.5 31 C8 20 11 10 20 10 Z" fill="url(#back)" %(w)s/>
  <path d="M20 21 C26 21 27.5 27 27.2 33 C27 40 24 43.5 20 43.5 C16 43.5 13 40 12.8 33 C12.5 27 14 21 20 21 Z" fill="url(#belly)"/>
  <path d="M13 19 C13 15.5 16 14.5 18.3 16.8 L20 18.3 L21.7 16.8 C24 14.5 27 15.5 27 19 C27 23 23.8 25.5 20 25.5 C16.2 25.5 13 23 13 19 Z" fill="url(#belly)"/>
%(eyes)s  <path d="M17.8 22.6 L22.2 22.6 L20 25.4 Z" fill="#ff9a4d" stroke="%(ink)s" stroke-width="1.1" stroke-linejoin="round"/>
  <ellipse cx="14.2" cy="24.4" rx="1.5" ry="0.9" fill="#ff8fb1" fill-opacity="0.8"/>
  <ellipse cx="25.8" cy="24.4" rx="1.5" ry="0.9" fill="#ff8fb1" fill-opacity="0.8"/>
  <path d="M14 34 L26 34" stroke="#ffd166" stroke-width="2.4" stroke-linecap="round"/>
  <circle cx="20" cy="19.5" r="15" fill="url(#glass)" %(w)s/>
  <path d="M9 15 Q11 8.5 17 6.6" fill="none" stroke="#ffffff" stroke-opacity="0.9" stroke-width="1.9" stroke-linecap="round"/>
""" % {"w": W, "ink": INK, "eyes": eye(16.6, 19.3, 2.2, 2.8) + eye(23.4, 19.3, 2.2, 2.8)}
    return svg(40, 48, body, defs)


def jellyfish():
    defs = "\n".join([
        rad("bell", 0.4, 0.3, 0.8, ("0", "#ffd3f0"), ("0.55", "#ff9ad5"), ("1", "#d76bd0")),
        lin("tent", 0, 0, 0, 1, ("0", "#ff9ad5"), ("1", "#a98bff")),
    ])
    body = shadow() + """
  <path d="M11 28 Q8 34 11 38 Q14 42 11 46" fill="none" stroke="%(ink)s" stroke-width="4.4" stroke-linecap="round"/>
  <path d="M11 28 Q8 34 11 38 Q14 42 11 46" fill="none" stroke="url(#tent)" stroke-width="2.4" stroke-linecap="round"/>
  <path d="M17 29 Q15 35 17.5 39 Q20 43 17.5 46.5" fill="none" stroke="%(ink)s" stroke-width="4.4" stroke-linecap="round"/>
  <path d="M17 29 Q15 35 17.5 39 Q20 43 17.5 46.5" fill="none" stroke="url(#tent)" stroke-width="2.4" stroke-linecap="round"/>
  <path d="M23 29 Q25 35 22.5 39 Q20 43 22.5 46.5" fill="none" stroke="%(ink)s" stroke-width="4.4" stroke-linecap="round"/>
  <path d="M23 29 Q25 35 22.5 39 Q20 43 22.5 46.5" fill="none" stroke="url(#tent)" stroke-width="2.4" stroke-linecap="round"/>
  <path d="M29 28 Q32 34 29 38 Q26 42 29 46" fill="none" stroke="%(ink)s" stroke-width="4.4" stroke-linecap="round"/>
  <path d="M29 28 Q32 34 29 38 Q26 42 29 46" fill="none" stroke="url(#tent)" stroke-width="2.4" stroke-linecap="round"/>
  <path d="M4.5 28 C4.5 13 10.5 5 20 5 C29.5 5 35.5 13 35.5 28 C33 30.5 31 28.5 29 30.5 C27 32 25 29.5 23 31 C21.5 32 18.5 32 17 31 C15 29.5 13 32 11 30.5 C9 28.5 7 30.5 4.5 28 Z" fill="url(#bell)" %(w)s/>
  <path d="M9 17 Q11 10.5 17 8.6" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="1.9" stroke-linecap="round"/>
  <circle cx="27.5" cy="12" r="1.4" fill="#ffffff" fill-opacity="0.7"/>
  <circle cx="30" cy="16" r="0.9" fill="#ffffff" fill-opacity="0.6"/>
%(eyes)s  <path d="M17.5 24 Q20 26.4 22.5 24" fill="none" stroke="%(ink)s" stroke-width="1.5" stroke-linecap="round"/>
  <ellipse cx="12.5" cy="23.5" rx="1.7" ry="1" fill="#ff6fa8" fill-opacity="0.8"/>
  <ellipse cx="27.5" cy="23.5" rx="1.7" ry="1" fill="#ff6fa8" fill-opacity="0.8"/>
""" % {"w": W, "ink": INK, "eyes": eye(15.6, 19.5, 2.6, 3.2) + eye(24.4, 19.5, 2.6, 3.2)}
    return svg(40, 48, body, defs)


def star_buddy():
    from svgkit import rounded_star_path
    defs = "\n".join([
        rad("gold", 0.4, 0.35, 0.75, ("0", "#fff3b0"), ("0.55", "#ffd166"), ("1", "#ff9f3d")),
        lin("cape", 0, 0, 0, 1, ("0", "#7b5cff"), ("1", "#4a36b8")),
    ])
    star = rounded_star_path(20, 25, 19.5, 9.6, 5, -90, 0.22)
    body = shadow() + """
  <path d="M9 28 Q6 40 12 46 L20 41 L28 46 Q34 40 31 28 Z" fill="url(#cape)" %(w)s/>
  <path d="%(star)s" fill="url(#gold)" %(w)s/>
  <path d="M14.5 14 Q16.5 9.5 19 7.5" fill="none" stroke="#ffffff" stroke-opacity="0.85" stroke-width="1.8" stroke-linecap="round"/>
%(eyes)s  <path d="M17.3 30 Q20 32.6 22.7 30" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <ellipse cx="13.5" cy="29.5" rx="1.7" ry="1" fill="#ff7e8a" fill-opacity="0.8"/>
  <ellipse cx="26.5" cy="29.5" rx="1.7" ry="1" fill="#ff7e8a" fill-opacity="0.8"/>
  <circle cx="33.5" cy="8" r="1.5" fill="#ffffff"/>
  <circle cx="6.5" cy="12" r="1" fill="#ffffff" fill-opacity="0.8"/>
""" % {"w": W, "ink": INK, "star": star, "eyes": eye(16.3, 25.5, 2.5, 3.1) + eye(23.7, 25.5, 2.5, 3.1)}
    return svg(40, 48, body, defs)


def main():
    for i, c in enumerate((astronaut, alien, robot, cat, rocket, ufo, penguin, jellyfish, star_buddy)):
        write(OUT, "karakter_%d" % i, c())


if __name__ == "__main__":
    main()
