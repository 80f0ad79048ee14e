#!/usr/bin/env python3
"""Writes the player characters into assets/sprites/characters/ (40 x 48 px each,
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


def bee():
    defs = "\n".join([
        rad("body", 0.4, 0.3, 0.8, ("0", "#fff0a0"), ("0.6", "#ffd23f"), ("1", "#f5a623")),
        rad("wing", 0.4, 0.3, 0.8, ("0", "#ffffff", 0.9), ("1", "#bfe8ff", 0.55)),
    ])
    body = shadow() + """
  <ellipse cx="10" cy="15" rx="6" ry="8.5" fill="url(#wing)" transform="rotate(-25 10 15)" %(w)s/>
  <ellipse cx="30" cy="15" rx="6" ry="8.5" fill="url(#wing)" transform="rotate(25 30 15)" %(w)s/>
  <path d="M15 12 Q13 6 10 4.5 M25 12 Q27 6 30 4.5" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <circle cx="10" cy="4.5" r="2" fill="%(ink)s"/>
  <circle cx="30" cy="4.5" r="2" fill="%(ink)s"/>
  <path d="M14.5 44.5 L14 47.5 M25.5 44.5 L26 47.5" stroke="%(ink)s" stroke-width="2.4" stroke-linecap="round"/>
  <ellipse cx="20" cy="29" rx="14" ry="16.5" fill="url(#body)" %(w)s/>
  <path d="M6.6 33 Q20 37 33.4 33 L32.2 37.5 Q20 41.5 7.8 37.5 Z" fill="%(ink)s"/>
  <path d="M9.5 41.5 Q20 45 30.5 41.5 L28 44 Q20 46.5 12 44 Z" fill="%(ink)s"/>
  <path d="M10.5 20 Q12.5 14.5 18 13.2" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="1.8" stroke-linecap="round"/>
%(eyes)s  <path d="M17.3 29 Q20 31.4 22.7 29" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <ellipse cx="11.5" cy="28.5" rx="1.8" ry="1.1" fill="#ff7e8a" fill-opacity="0.8"/>
  <ellipse cx="28.5" cy="28.5" rx="1.8" ry="1.1" fill="#ff7e8a" fill-opacity="0.8"/>
""" % {"w": W, "ink": INK, "eyes": eye(15.6, 24, 2.8, 3.4) + eye(24.4, 24, 2.8, 3.4)}
    return svg(40, 48, body, defs)


def frog():
    defs = "\n".join([
        rad("skin", 0.4, 0.3, 0.8, ("0", "#c6f77a"), ("0.6", "#7fd34e"), ("1", "#3f9e3a")),
        lin("belly", 0, 0, 0, 1, ("0", "#fbffd6"), ("1", "#e2f2a8")),
    ])
    body = shadow() + """
  <path d="M5 47 Q4 41 10 40 L13 47 Z" fill="url(#skin)" %(w)s/>
  <path d="M35 47 Q36 41 30 40 L27 47 Z" fill="url(#skin)" %(w)s/>
  <path d="M6 30 C6 19 12 16 20 16 C28 16 34 19 34 30 C34 41 28 46.5 20 46.5 C12 46.5 6 41 6 30 Z" fill="url(#skin)" %(w)s/>
  <ellipse cx="20" cy="37" rx="9" ry="8" fill="url(#belly)"/>
  <circle cx="12.5" cy="15" r="6.5" fill="url(#skin)" %(w)s/>
  <circle cx="27.5" cy="15" r="6.5" fill="url(#skin)" %(w)s/>
%(eyes)s  <path d="M11 26 Q20 32 29 26" fill="none" stroke="%(ink)s" stroke-width="1.8" stroke-linecap="round"/>
  <ellipse cx="9.5" cy="24.5" rx="2" ry="1.2" fill="#ff8fb1" fill-opacity="0.8"/>
  <ellipse cx="30.5" cy="24.5" rx="2" ry="1.2" fill="#ff8fb1" fill-opacity="0.8"/>
  <path d="M8.6 11.5 Q9.8 9.2 12 9" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="1.4" stroke-linecap="round"/>
  <path d="M10 9.5 L12 3 L15 7 L17.5 1.8 L20 7 L22.5 1.8 L25 7 L28 3 L30 9.5 Z" fill="#ffd166" %(w)s/>
  <circle cx="20" cy="6.5" r="1.3" fill="#ff5d8f"/>
""" % {"w": W, "ink": INK, "eyes": eye(12.5, 15.5, 3, 3.4) + eye(27.5, 15.5, 3, 3.4)}
    return svg(40, 48, body, defs)


def ghost():
    defs = "\n".join([
        rad("sheet", 0.4, 0.3, 0.8, ("0", "#ffffff"), ("0.65", "#eef0ff"), ("1", "#c3c4f2")),
    ])
    body = shadow() + """
  <path d="M6 44 L6 22 C6 11 12 4 20 4 C28 4 34 11 34 22 L34 44 C31.5 47.5 29.5 42 27 45.5 C24.5 48.5 22.5 43 20 46 C17.5 43 15.5 48.5 13 45.5 C10.5 42 8.5 47.5 6 44 Z" fill="url(#sheet)" %(w)s/>
  <path d="M6.5 28 Q2 30 3 24.5 Q4 22 6.5 23" fill="url(#sheet)" %(w)s/>
  <path d="M33.5 28 Q38 30 37 24.5 Q36 22 33.5 23" fill="url(#sheet)" %(w)s/>
  <path d="M10.5 15 Q12.5 8.8 18 7.5" fill="none" stroke="#ffffff" stroke-width="1.9" stroke-linecap="round"/>
  <ellipse cx="15.5" cy="20" rx="2.6" ry="3.6" fill="%(ink)s"/>
  <ellipse cx="24.5" cy="20" rx="2.6" ry="3.6" fill="%(ink)s"/>
  <circle cx="14.7" cy="18.8" r="1" fill="#ffffff"/>
  <circle cx="23.7" cy="18.8" r="1" fill="#ffffff"/>
  <ellipse cx="20" cy="28" rx="2.4" ry="2.8" fill="%(ink)s"/>
  <ellipse cx="20" cy="29.3" rx="1.4" ry="1.2" fill="#ff7e8a"/>
  <ellipse cx="11.5" cy="25" rx="2" ry="1.2" fill="#ff8fb1" fill-opacity="0.8"/>
  <ellipse cx="28.5" cy="25" rx="2" ry="1.2" fill="#ff8fb1" fill-opacity="0.8"/>
  <path d="M26 5.5 Q30 1 34 4 Q31 4.5 30 8 Z" fill="#7b5cff" stroke="%(ink)s" stroke-width="1.3" stroke-linejoin="round"/>
""" % {"w": W, "ink": INK}
    return svg(40, 48, body, defs)


def octopus():
    defs = "\n".join([
        rad("skin", 0.4, 0.3, 0.8, ("0", "#ffc0a8"), ("0.6", "#ff7f6a"), ("1", "#e0475a")),
    ])
    legs = ""
    for x0, x1 in ((10, 4), (15, 11), (20, 19), (25, 29), (30, 36)):
        legs += ('  <path d="M%s 32 Q%s 40 %s 46" fill="none" stroke="%s" stroke-width="5.4" stroke-linecap="round"/>\n'
                 % (x0, (x0 + x1) / 2 + (2 if x1 < x0 else -2), x1, INK))
        legs += ('  <path d="M%s 32 Q%s 40 %s 46" fill="none" stroke="#ff7f6a" stroke-width="3.4" stroke-linecap="round"/>\n'
                 % (x0, (x0 + x1) / 2 + (2 if x1 < x0 else -2), x1))
    body = shadow() + legs + """
  <path d="M5 30 C4 14 11 5 20 5 C29 5 36 14 35 30 C35 35 30 37 20 37 C10 37 5 35 5 30 Z" fill="url(#skin)" %(w)s/>
  <circle cx="11" cy="15" r="1.6" fill="#ffffff" fill-opacity="0.55"/>
  <circle cx="28" cy="12" r="2" fill="#ffffff" fill-opacity="0.45"/>
  <circle cx="31" cy="18" r="1.1" fill="#ffffff" fill-opacity="0.45"/>
  <path d="M9.5 21 Q11 12 17 9" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="1.8" stroke-linecap="round"/>
%(eyes)s  <path d="M17.5 30 Q20 32.5 22.5 30" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <ellipse cx="11" cy="29" rx="1.8" ry="1.1" fill="#ffd6e0" fill-opacity="0.9"/>
  <ellipse cx="29" cy="29" rx="1.8" ry="1.1" fill="#ffd6e0" fill-opacity="0.9"/>
  <path d="M12 7.5 L28 7.5 L26.5 1.5 L13.5 1.5 Z" fill="#2b2f5c" %(w)s/>
  <path d="M8 8 L32 8" stroke="%(ink)s" stroke-width="2.6" stroke-linecap="round"/>
  <path d="M13 4.5 L27 4.5" stroke="#ffd166" stroke-width="1.6"/>
""" % {"w": W, "ink": INK, "eyes": eye(15, 23.5, 3, 3.6) + eye(25, 23.5, 3, 3.6)}
    return svg(40, 48, body, defs)


def knight():
    defs = "\n".join([
        lin("steel", 0, 0, 1, 0, ("0", "#f4f7ff"), ("0.55", "#c9d2e8"), ("1", "#8b96b8")),
        lin("plume", 0, 0, 0, 1, ("0", "#ff6b8b"), ("1", "#d02f5e")),
        lin("tabard", 0, 0, 0, 1, ("0", "#4f7bff"), ("1", "#2c4bc2")),
    ])
    body = shadow() + """
  <path d="M20 4 Q27 -1 31 5 Q28 6 26 9 Q24 6 20 7 Z" fill="url(#plume)" %(w)s/>
  <rect x="13" y="40" width="5.5" height="7.5" rx="1.6" fill="url(#steel)" %(w)s/>
  <rect x="21.5" y="40" width="5.5" height="7.5" rx="1.6" fill="url(#steel)" %(w)s/>
  <path d="M10.5 31 L29.5 31 L28 43 L12 43 Z" fill="url(#tabard)" %(w)s/>
  <path d="M20 33.5 L23 36.5 L20 40.5 L17 36.5 Z" fill="#ffd166" stroke="%(ink)s" stroke-width="1.1" stroke-linejoin="round"/>
  <path d="M3.5 29 L11 29 L11 37 Q7.2 41 3.5 37 Z" fill="#ffd166" %(w)s/>
  <path d="M7.2 31 L7.2 37" stroke="#ff6b8b" stroke-width="1.8" stroke-linecap="round"/>
  <path d="M8 30 C7 14 12 6 20 6 C28 6 33 14 32 30 Z" fill="url(#steel)" %(w)s/>
  <rect x="11" y="16" width="18" height="9" rx="4.5" fill="%(ink)s"/>
  <path d="M20 7 L20 15.5" stroke="#8b96b8" stroke-width="1.6" stroke-linecap="round"/>
  <ellipse cx="15.8" cy="20.5" rx="2.2" ry="2.6" fill="#ffffff"/>
  <ellipse cx="24.2" cy="20.5" rx="2.2" ry="2.6" fill="#ffffff"/>
  <ellipse cx="16.2" cy="21" rx="1.3" ry="1.6" fill="%(ink)s"/>
  <ellipse cx="24.6" cy="21" rx="1.3" ry="1.6" fill="%(ink)s"/>
  <path d="M11 13 Q12 9 16 8" fill="none" stroke="#ffffff" stroke-width="1.7" stroke-linecap="round"/>
  <circle cx="12" cy="27.5" r="0.9" fill="%(ink)s" fill-opacity="0.5"/>
  <circle cx="28" cy="27.5" r="0.9" fill="%(ink)s" fill-opacity="0.5"/>
""" % {"w": W, "ink": INK}
    return svg(40, 48, body, defs)


def bunny():
    defs = "\n".join([
        rad("fur", 0.4, 0.3, 0.8, ("0", "#ffffff"), ("0.7", "#f3ecff"), ("1", "#d6c8f2")),
        lin("scarf", 0, 0, 1, 0, ("0", "#3ec7b0"), ("1", "#1f8f9c")),
    ])
    body = shadow() + """
  <path d="M13.5 17 C10 10 10.5 1.5 14 1.5 C17.5 1.5 18 10 17 17 Z" fill="url(#fur)" %(w)s/>
  <path d="M26.5 17 C30 10 29.5 1.5 26 1.5 C22.5 1.5 22 10 23 17 Z" fill="url(#fur)" %(w)s/>
  <path d="M14 14 C12.7 9.5 13 4.5 14.2 4.5 C15.4 4.5 15.6 9.5 15.3 14 Z" fill="#ffb3c7"/>
  <path d="M26 14 C27.3 9.5 27 4.5 25.8 4.5 C24.6 4.5 24.4 9.5 24.7 14 Z" fill="#ffb3c7"/>
  <ellipse cx="14.5" cy="45.5" rx="4.5" ry="2.5" fill="url(#fur)" %(w)s/>
  <ellipse cx="25.5" cy="45.5" rx="4.5" ry="2.5" fill="url(#fur)" %(w)s/>
  <ellipse cx="20" cy="37" rx="10.5" ry="9" fill="url(#fur)" %(w)s/>
  <circle cx="20" cy="23" r="10.5" fill="url(#fur)" %(w)s/>
  <path d="M10.5 29 Q20 33.5 29.5 29 L29 32.5 Q20 36.5 11 32.5 Z" fill="url(#scarf)" %(w)s/>
  <path d="M25 32 L29.5 40 L25.5 40.5 L23 33.5 Z" fill="url(#scarf)" %(w)s/>
  <path d="M12.5 20 Q13.5 15.5 17.5 14" fill="none" stroke="#ffffff" stroke-width="1.7" stroke-linecap="round"/>
%(eyes)s  <path d="M18.8 25.5 L21.2 25.5 L20 26.8 Z" fill="#ff6f91" stroke="#ff6f91" stroke-width="1" stroke-linejoin="round"/>
  <path d="M18 27.6 Q20 28.8 22 27.6" fill="none" stroke="%(ink)s" stroke-width="1.2" stroke-linecap="round"/>
  <ellipse cx="13.5" cy="26" rx="1.7" ry="1" fill="#ff8fb1" fill-opacity="0.8"/>
  <ellipse cx="26.5" cy="26" rx="1.7" ry="1" fill="#ff8fb1" fill-opacity="0.8"/>
""" % {"w": W, "ink": INK, "eyes": eye(16.2, 22, 2.3, 2.9) + eye(23.8, 22, 2.3, 2.9)}
    return svg(40, 48, body, defs)


def mushroom():
    defs = "\n".join([
        rad("cap", 0.4, 0.25, 0.85, ("0", "#ff8a8a"), ("0.6", "#f0434f"), ("1", "#b8233f")),
        lin("stem", 0, 0, 1, 0, ("0", "#fff8e8"), ("1", "#e8d7b8")),
    ])
    body = shadow() + """
  <path d="M12 22 C11 32 10.5 41 12.5 45.5 C14 47.5 26 47.5 27.5 45.5 C29.5 41 29 32 28 22 Z" fill="url(#stem)" %(w)s/>
  <path d="M2.5 23 C2.5 10 10.5 3 20 3 C29.5 3 37.5 10 37.5 23 C37.5 26.5 31 27.5 20 27.5 C9 27.5 2.5 26.5 2.5 23 Z" fill="url(#cap)" %(w)s/>
  <ellipse cx="20" cy="9" rx="3.6" ry="2.6" fill="#ffffff"/>
  <ellipse cx="9.5" cy="17" rx="3" ry="2.6" fill="#ffffff"/>
  <ellipse cx="30.5" cy="17" rx="3" ry="2.6" fill="#ffffff"/>
  <circle cx="27" cy="8.5" r="1.5" fill="#ffffff"/>
  <circle cx="13" cy="9.5" r="1.3" fill="#ffffff"/>
  <path d="M6 15 Q7.5 9.5 12 7" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="1.6" stroke-linecap="round"/>
%(eyes)s  <path d="M17.5 39 Q20 41.4 22.5 39" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <ellipse cx="14" cy="38" rx="1.6" ry="1" fill="#ff8fb1" fill-opacity="0.85"/>
  <ellipse cx="26" cy="38" rx="1.6" ry="1" fill="#ff8fb1" fill-opacity="0.85"/>
""" % {"w": W, "ink": INK, "eyes": eye(16.5, 33.5, 2.3, 2.9) + eye(23.5, 33.5, 2.3, 2.9)}
    return svg(40, 48, body, defs)


def dino():
    defs = "\n".join([
        rad("skin", 0.4, 0.3, 0.8, ("0", "#c4b0ff"), ("0.6", "#8f74f0"), ("1", "#5e45c2")),
        lin("belly", 0, 0, 0, 1, ("0", "#fff3c4"), ("1", "#ffd98a")),
    ])
    body = shadow() + """
  <path d="M27 40 Q37 41 38.5 33 Q34 37 28 35 Z" fill="url(#skin)" %(w)s/>
  <path d="M22 10 L25 5 L27.5 11 M28 14 L32.5 11 L32 17.5 M31 21 L35.5 21 L32.5 26" fill="#ffb347" stroke="%(ink)s" stroke-width="1.5" stroke-linejoin="round"/>
  <rect x="12.5" y="40" width="6" height="7.5" rx="2.6" fill="url(#skin)" %(w)s/>
  <rect x="21.5" y="40" width="6" height="7.5" rx="2.6" fill="url(#skin)" %(w)s/>
  <path d="M7 24 C7 13 12 8 20 8 C28 8 32 13 32 24 L31 36 C30 42 26 44 20 44 C14 44 10 42 9 36 Z" fill="url(#skin)" %(w)s/>
  <ellipse cx="19.5" cy="36" rx="7" ry="6.5" fill="url(#belly)"/>
  <path d="M10.5 17 Q12 11.5 17.5 10" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.8" stroke-linecap="round"/>
%(eyes)s  <path d="M12 26 Q19 30 26 26" fill="none" stroke="%(ink)s" stroke-width="1.6" stroke-linecap="round"/>
  <path d="M15 26.8 L16 28.8 L17 27.5 M21.5 27.5 L22.5 28.8 L23.5 26.8" fill="#ffffff" stroke="%(ink)s" stroke-width="0.8" stroke-linejoin="round"/>
  <circle cx="14" cy="18.5" r="0.8" fill="%(ink)s"/>
  <circle cx="10.5" cy="25" r="1.7" fill="#ff8fb1" fill-opacity="0.8"/>
  <circle cx="28" cy="25" r="1.7" fill="#ff8fb1" fill-opacity="0.8"/>
""" % {"w": W, "ink": INK, "eyes": eye(15.2, 20.5, 2.6, 3.2) + eye(23.8, 20.5, 2.6, 3.2)}
    return svg(40, 48, body, defs)


def moon_wizard():
    from svgkit import sparkle
    defs = "\n".join([
        lin("robe", 0, 0, 0, 1, ("0", "#3f5bd9"), ("1", "#23307f")),
        lin("hat", 0, 0, 0, 1, ("0", "#5a74ff"), ("1", "#2d3aa0")),
        rad("face", 0.4, 0.35, 0.75, ("0", "#ffe6cf"), ("1", "#f5b98f")),
    ])
    body = shadow() + """
  <path d="M8 47 L12 27 L28 27 L32 47 Z" fill="url(#robe)" %(w)s/>
  <path d="M9.5 38 Q20 41 30.5 38" fill="none" stroke="#ffd166" stroke-width="1.6"/>
  <path d="M31 47 L34 18" stroke="%(ink)s" stroke-width="3.6" stroke-linecap="round"/>
  <path d="M31 47 L34 18" stroke="#a66b3d" stroke-width="1.8" stroke-linecap="round"/>
  <circle cx="34.3" cy="16" r="3.3" fill="#5ff2ff" stroke="%(ink)s" stroke-width="1.5"/>
  <circle cx="33.4" cy="15" r="1" fill="#ffffff"/>
  <circle cx="20" cy="24" r="8.5" fill="url(#face)" %(w)s/>
  <path d="M12.5 27 Q13 37 20 39 Q27 37 27.5 27 Q24 30 20 29.5 Q16 30 12.5 27 Z" fill="#ffffff" stroke="%(ink)s" stroke-width="1.5" stroke-linejoin="round"/>
%(eyes)s  <path d="M18 28.5 Q20 29.8 22 28.5" fill="none" stroke="%(ink)s" stroke-width="1.3" stroke-linecap="round"/>
  <path d="M7 18 Q20 21.5 33 18 Q31 14.5 27 14 L22 0.8 Q17 3 13 14 Q9 14.5 7 18 Z" fill="url(#hat)" %(w)s/>
  <path d="%(spark)s" fill="#ffd166"/>
  <path d="M19.5 11 A2.6 2.6 0 1 0 22 14.5 A2 2 0 1 1 19.5 11 Z" fill="#fff3b0"/>
""" % {"w": W, "ink": INK, "spark": sparkle(16.5, 9, 2.2),
       "eyes": eye(16.8, 23.5, 2.1, 2.6) + eye(23.2, 23.5, 2.1, 2.6)}
    return svg(40, 48, body, defs)


def main():
    for i, c in enumerate((astronaut, alien, robot, cat, rocket, ufo, penguin, jellyfish, star_buddy,
              bee, frog, ghost, octopus, knight, bunny, mushroom, dino, moon_wizard)):
        write(OUT, "karakter_%d" % i, c())


if __name__ == "__main__":
    main()
