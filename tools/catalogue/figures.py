"""Figures built around the hand: skeleton, cartoon tough guy, gentleman.

Each figure function draws into its own unit box and returns an SVG group
placed with its top-left at (x, y), h pixels tall, optionally mirrored.
"""
import math

import hand


def _place(x, y, h, box_w, box_h, body, mirror=False):
    s = h / box_h
    if mirror:
        return (f'<g transform="translate({x + box_w * s:.2f},{y:.2f}) scale({-s:.4f},{s:.4f})">'
                f'{body}</g>')
    return f'<g transform="translate({x:.2f},{y:.2f}) scale({s:.4f})">{body}</g>'


# -- skeleton ---------------------------------------------------------------

IVORY, BONE_LINE, RED = "#f4eedb", "#2e2418", "#d4121c"


def _bone(p, q, t, fill, u):
    """A long bone from p to q, thickness t, knobbed ends; u = outline."""
    (x0, y0), (x1, y1) = p, q
    L = math.hypot(x1 - x0, y1 - y0) or 1
    dx, dy = (x1 - x0) / L, (y1 - y0) / L
    k = min(t * 0.35, L * 0.25)
    ends = [(x0 + dx * k, y0 + dy * k), (x1 - dx * k, y1 - dy * k)]
    out = []
    for col, grow in ((BONE_LINE, u), (fill, 0)):
        out.append(f'<line x1="{x0 + dx * k:.2f}" y1="{y0 + dy * k:.2f}" x2="{x1 - dx * k:.2f}" y2="{y1 - dy * k:.2f}" '
                   f'stroke="{col}" stroke-width="{t * 0.62 + 2 * grow:.2f}" stroke-linecap="round"/>')
        for ex, ey in ends:
            # two lobes across each end make the knob
            for side in (-1, 1):
                cx, cy = ex - dy * side * t * 0.22, ey + dx * side * t * 0.22
                out.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{t * 0.36 + grow:.2f}" fill="{col}"/>')
    return "".join(out)


def _carpal(cx, cy, rx, ry, u):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + u}" ry="{ry + u}" fill="{BONE_LINE}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{IVORY}"/>')


def skeleton(x, y, h, mirror=False, lw=2.2):
    """Bones of the gesture in the hand's own unit space (72 x 124)."""
    s = h / 124
    u = lw / s
    b = []
    # forearm bones, carpals, metacarpals
    b.append(_bone((27, 108), (25, 126), 10, IVORY, u))
    b.append(_bone((47, 108), (49, 126), 9, IVORY, u))
    for cx, cy, rx, ry in ((24, 102, 5, 4), (33, 101, 4.5, 4), (41, 101, 4.5, 4), (50, 102, 5, 4),
                           (27, 94, 4, 3.6), (35, 93, 4, 3.6), (43, 93, 4, 3.6), (51, 94, 4, 3.6)):
        b.append(_carpal(cx, cy, rx, ry, u))
    for p, q in (((52, 88), (53, 68)), ((60, 89), (63, 73)), ((27, 88), (22, 66))):
        b.append(_bone(p, q, 7, IVORY, u))
    b.append(_bone((37, 88), (37, 66), 8, IVORY, u))
    # raised middle finger
    b.append(_bone((37, 61), (37, 40), 8, RED, u))
    b.append(_bone((37, 36), (37, 20), 7.5, RED, u))
    b.append(_bone((37, 16), (37, 2), 7, RED, u))
    # folded fingers: short proximal bones and the curled tips end-on
    for (bx, top, bot, r) in ((21, 44, 62, 4.6), (54, 46, 64, 4.4), (64, 55, 69, 3.8)):
        b.append(_bone((bx, bot), (bx, top + 4), 7, IVORY, u))
        b.append(f'<circle cx="{bx}" cy="{top}" r="{r + u}" fill="{BONE_LINE}"/>'
                 f'<circle cx="{bx}" cy="{top}" r="{r}" fill="{IVORY}"/>')
    # thumb across the front
    b.append(_bone((19, 92), (10, 76), 8, IVORY, u))
    b.append(_bone((12, 72), (29, 69), 7.5, IVORY, u))
    b.append(_bone((33, 68), (45, 68), 6.5, IVORY, u))
    return _place(x, y, h, 72, 124, "".join(b), mirror)


BOX_W = 111  # width of the dude and gent boxes, raised hand included


# -- cartoon tough guy -------------------------------------------------------

def dude(x, y, h, mirror=False):
    """Spiky hair, shades, loud tie, the bird by his head. Box 100 x 104."""
    K = "#000"
    g = []
    # jacket and shirt
    g.append(f'<path d="M6,104 C8,86 18,78 34,76 L58,76 C72,78 82,84 86,104 Z" fill="#1c1c30" stroke="{K}" stroke-width="2.4"/>')
    g.append(f'<path d="M34,76 L46,104 L58,76 Z" fill="#fff" stroke="{K}" stroke-width="1.8"/>')
    g.append(f'<path d="M42,78 L50,78 L48,84 L53,100 L46,104 L39,100 L44,84 Z" fill="#ffe21a" stroke="{K}" stroke-width="1.6"/>')
    g.append(f'<path d="M43,89 L50,87 M42,95 L51,93" stroke="#e0202a" stroke-width="2"/>')
    g.append(f'<path d="M34,76 L40,84 L43,78 M58,76 L53,84 L50,78" fill="none" stroke="{K}" stroke-width="1.6"/>')
    # neck, ears, head
    g.append(f'<rect x="38" y="60" width="16" height="18" fill="#f6c28c" stroke="{K}" stroke-width="2"/>')
    g.append(f'<ellipse cx="24" cy="44" rx="5" ry="7" fill="#f6c28c" stroke="{K}" stroke-width="2"/>')
    g.append(f'<ellipse cx="68" cy="44" rx="5" ry="7" fill="#f6c28c" stroke="{K}" stroke-width="2"/>')
    g.append(f'<path d="M25,36 C25,18 67,18 67,36 L67,52 C67,66 56,72 46,72 C36,72 25,66 25,52 Z" fill="#f6c28c" stroke="{K}" stroke-width="2.4"/>')
    # spiky hair
    spikes = "M22,40 L16,30 L25,28 L17,16 L30,20 L28,6 L39,16 L44,2 L50,15 L58,4 L59,18 L71,10 L67,24 L78,24 L70,32 L74,40 L66,32 C58,26 36,24 26,32 Z"
    g.append(f'<path d="{spikes}" fill="#161616" stroke="{K}" stroke-width="2" stroke-linejoin="round"/>')
    # shades
    g.append(f'<path d="M25,38 L67,38" stroke="{K}" stroke-width="2.5"/>')
    g.append(f'<path d="M27,37 H44 V42 C44,49 29,49 27,42 Z" fill="{K}"/>')
    g.append(f'<path d="M48,37 H65 V42 C63,49 48,49 48,42 Z" fill="{K}"/>')
    g.append('<path d="M30,39 L34,39 M51,39 L55,39" stroke="#fff" stroke-width="1.6" stroke-linecap="round"/>')
    # smirk and stubble
    g.append(f'<path d="M36,59 C42,62 50,60 56,55" fill="none" stroke="{K}" stroke-width="2.2" stroke-linecap="round"/>')
    g.append(f'<path d="M46,50 C44,53 45,54 48,54" fill="none" stroke="{K}" stroke-width="1.4" stroke-linecap="round"/>')
    for sx, sy in ((34, 64), (38, 66), (44, 67), (50, 66), (55, 63), (40, 63), (58, 60)):
        g.append(f'<circle cx="{sx}" cy="{sy}" r="0.7" fill="#6a4a30"/>')
    # raised arm with the bird
    g.append(f'<path d="M78,90 C86,84 88,74 88,62 L99,62 C100,78 98,92 86,102 Z" fill="#1c1c30" stroke="{K}" stroke-width="2.4" stroke-linejoin="round"/>')
    g.append(hand.svg(75, 2, 64, skin="#f6c28c", lw=2.0, cuff="sleeve", cuff_fill="#1c1c30"))
    return _place(x, y, h, BOX_W, 104, "".join(g), mirror)


# -- gentleman in a suit (photographic greys) --------------------------------

GENT_DEFS = """
<radialGradient id="face" cx="0.42" cy="0.38" r="0.7">
  <stop offset="0" stop-color="#e8e8e8"/><stop offset="0.7" stop-color="#b4b4b4"/><stop offset="1" stop-color="#7a7a7a"/>
</radialGradient>
<linearGradient id="suit" x1="0" y1="0" x2="1" y2="1">
  <stop offset="0" stop-color="#5a5a5a"/><stop offset="0.5" stop-color="#3a3a3a"/><stop offset="1" stop-color="#1c1c1c"/>
</linearGradient>
<linearGradient id="hair" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#4a4a4a"/><stop offset="1" stop-color="#161616"/>
</linearGradient>
<radialGradient id="skinhand" cx="0.4" cy="0.35" r="0.8">
  <stop offset="0" stop-color="#e0e0e0"/><stop offset="1" stop-color="#9a9a9a"/>
</radialGradient>
<filter id="soft" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="0.55"/></filter>
"""


def gent(x, y, h, mirror=False):
    """A gentleman with monocle and waxed moustache. Box 100 x 104."""
    K = "#1a1a1a"
    g = []
    # suit, waistcoat, shirt front, bow tie
    g.append('<path d="M4,104 C6,84 18,76 34,74 L58,74 C74,76 84,84 88,104 Z" fill="url(#suit)"/>')
    g.append('<path d="M36,74 L46,104 L56,74 Z" fill="#f2f2f2"/>')
    g.append('<path d="M34,74 L44,100 L38,84 L30,80 Z M58,74 L48,100 L54,84 L62,80 Z" fill="#262626"/>')
    g.append('<path d="M40,78 L46,81 L52,78 L52,85 L46,82 L40,85 Z" fill="#0c0c0c"/>')
    g.append('<path d="M22,92 L30,90 L29,95 Z" fill="#eeeeee"/>')  # pocket square
    g.append('<circle cx="46" cy="92" r="1" fill="#777"/><circle cx="46" cy="99" r="1" fill="#777"/>')
    # collar and neck
    g.append('<rect x="39" y="62" width="14" height="14" fill="#a8a8a8"/>')
    g.append('<path d="M38,70 L46,78 L54,70 L55,76 L46,81 L37,76 Z" fill="#fafafa"/>')
    # head
    g.append('<ellipse cx="26" cy="44" rx="4.5" ry="7" fill="#9c9c9c"/>')
    g.append('<path d="M27,36 C27,18 66,18 66,36 L66,52 C66,66 56,71 46.5,71 C37,71 27,66 27,52 Z" fill="url(#face)"/>')
    # slick hair with a side parting
    g.append('<path d="M25,42 C22,22 34,12 48,13 C62,13 70,22 68,40 C66,30 62,24 54,22 L40,21 C32,23 28,30 27,42 Z" fill="url(#hair)"/>')
    g.append('<path d="M40,21 C36,16 46,13 56,15" fill="none" stroke="#8a8a8a" stroke-width="0.8"/>')
    # brows, eyes, monocle
    g.append(f'<path d="M33,36 Q38,33 43,36 M50,35 Q55,32 60,35" fill="none" stroke="{K}" stroke-width="1.8"/>')
    g.append(f'<ellipse cx="38" cy="41" rx="2.3" ry="1.4" fill="{K}"/><ellipse cx="55" cy="41" rx="2.3" ry="1.6" fill="{K}"/>')
    g.append('<circle cx="55" cy="41" r="5.6" fill="#ffffff" fill-opacity="0.25" stroke="#222" stroke-width="1.3"/>')
    g.append('<path d="M60,44 C64,52 62,62 58,74" fill="none" stroke="#444" stroke-width="0.7"/>')
    # nose, waxed moustache, disapproving mouth
    g.append('<path d="M46,41 C45,48 44,51 48,52" fill="none" stroke="#6a6a6a" stroke-width="1.4"/>')
    g.append(f'<path d="M46,54 C40,53 35,56 31,52 C33,58 40,59 46,57 C52,59 59,58 61,52 C57,56 52,53 46,54 Z" fill="{K}"/>')
    g.append('<path d="M41,62 Q46,60 51,62" fill="none" stroke="#555" stroke-width="1.3"/>')
    # raised arm and hand
    g.append('<path d="M76,92 C84,84 87,74 87,62 L99,62 C100,80 98,92 86,104 Z" fill="url(#suit)"/>')
    g.append(hand.svg(74, 1, 64, skin="url(#skinhand)", line="#262626", lw=1.6, cuff="sleeve",
                      cuff_fill="#363636", nail_fill="#d8d8d8", crease="#5a5a5a"))
    return _place(x, y, h, BOX_W, 104, f'<g filter="url(#soft)">{"".join(g)}</g>', mirror)
