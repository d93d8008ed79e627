"""Pictures of the pitch windows: GIFs with transparent backgrounds.

Each picture's soft edges are blended onto the back colour of the window it
sits in, since a GIF has only fully opaque or fully transparent pixels.
"""

import math
import random

from hand import Hand, Look, to_px
from kit import svg_doc, render, harden, write_gif, bgr_colour
from parts import smiley, text, grain

DIALOG = (212, 208, 200)   # a window without a back colour of its own
INK = "#2a1a12"


def frames_of(w, h, svgs, matte):
    return [harden(render(svg_doc(w, h, s), w, h), matte) for s in svgs]


def arm(points, skin, line=INK, width=8.0):
    """A limb as a thick outlined polyline."""
    d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{line}" stroke-width="{width + 2.6:.1f}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{skin}" stroke-width="{width:.1f}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def gesture_at(wrist_x, wrist_y, height, look=None, tilt=0.0):
    """A small gesture whose wrist centre sits at wrist_x, wrist_y."""
    hd = Hand(finger=86, cuff=0, look=look or Look(width=7, creases=False, shading=False))
    x0, y0, x1, y1 = hd.bbox()
    s = height / (y1 - y0)
    ox = wrist_x - 52 * s
    oy = wrist_y - hd.wrist * s
    return (f'<g transform="rotate({tilt:.1f} {wrist_x:.1f} {wrist_y:.1f}) '
            f'translate({ox:.2f} {oy:.2f}) scale({s:.4f})">{hd.svg()}</g>')


# --- frmPitch1: skeletal hand ------------------------------------------------

def _bones(segs, fill, line, lw=1.6):
    outer, inner = [], []
    for (x0, y0, x1, y1, t) in segs:
        d = f"M {x0:.1f} {y0:.1f} L {x1:.1f} {y1:.1f}"
        for (x, y) in ((x0, y0), (x1, y1)):
            outer.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{t * 0.62 + lw:.2f}" fill="{line}"/>')
            inner.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{t * 0.62:.2f}" fill="{fill}"/>')
        outer.append(f'<path d="{d}" stroke="{line}" stroke-width="{t + 2 * lw:.2f}" stroke-linecap="round"/>')
        inner.append(f'<path d="{d}" stroke="{fill}" stroke-width="{t:.2f}" stroke-linecap="round"/>')
    return "".join(outer) + "".join(inner)


def pitch1_skeleton():
    w, h = 109, 155
    bone, line = "#f2ebd3", "#4a3f2a"
    red, red_line = "#d81818", "#5a0808"
    forearm = [(45, 160, 47, 124, 9), (66, 160, 63, 124, 8)]
    carpals = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="{bone}" stroke="{line}" stroke-width="1.5"/>'
        for x, y, r in ((44, 114, 5), (54, 117, 5), (64, 114, 5), (48, 106, 5), (58, 107, 5.2), (68, 106, 4.5), (39, 104, 4)))
    knuckles = {"index": (32, 72), "middle": (53, 66), "ring": (72, 72), "little": (87, 80)}
    meta = [(45, 101, *knuckles["index"], 5.5), (62, 100, *knuckles["ring"], 5.5),
            (69, 102, *knuckles["little"], 5.0)]
    folded = []
    for name, (kx, ky) in knuckles.items():
        if name == "middle":
            continue
        # Bent finger: a short stub up to the knuckle, then curled down in front.
        folded += [(kx, ky, kx, ky - 8, 6.0), (kx, ky - 8, kx + 1, ky + 3, 5.0), (kx + 1, ky + 3, kx + 4, ky + 10, 4.2)]
    thumb = [(40, 104, 24, 92, 6.2), (24, 92, 36, 84, 5.4), (36, 84, 50, 86, 4.8)]
    middle_meta = [(54, 101, 53, 66, 6)]
    middle = [(53, 66, 53, 42, 6.4), (53, 42, 53, 25, 5.8), (53, 25, 53, 11, 5.2)]
    body = (_bones(forearm, bone, line) + carpals + _bones(meta + middle_meta, bone, line)
            + _bones(middle, red, red_line) + _bones(folded, bone, line) + _bones(thumb, bone, line)
            # joint shading on the bones
            + "".join(f'<circle cx="{x - 1:.1f}" cy="{y - 1:.1f}" r="1.4" fill="#fff" opacity="0.8"/>'
                      for x, y in ((53, 42), (53, 25), (32, 64), (72, 64), (87, 72)))
            + f'<path d="M 51 16 L 51 22" stroke="#ff9a9a" stroke-width="1.4" stroke-linecap="round"/>')
    px = frames_of(w, h, [body], bgr_colour(0x0080C0FF))
    return ("pitch1_skeleton.gif", lambda path: write_gif(path, w, h, px, 0))


# --- frmPitch2: woman seated cross-legged, 35 frames -----------------------

def _ramp(f, a, b, c, d):
    if f <= a or f >= d:
        return 0.0
    if f < b:
        return (f - a) / (b - a)
    if f <= c:
        return 1.0
    return (d - f) / (d - c)


def _woman(f, n):
    skin, line = "#f5c9a4", INK
    t = f / n
    lift = 3.5 + 3.5 * math.sin(2 * math.pi * t - math.pi / 2)  # hovers over the cushion
    up = _ramp(f, 11, 16, 25, 30)
    ease = up * up * (3 - 2 * up)
    dy = -lift
    parts = []
    # Cushion and the shadow that shrinks as she rises.
    parts.append(f'<ellipse cx="88" cy="197" rx="66" ry="9" fill="#7b4fa0" stroke="{line}" stroke-width="2"/>')
    parts.append(f'<ellipse cx="88" cy="194" rx="{56 - lift * 2:.1f}" ry="3.5" fill="#4a2c66" opacity="0.7"/>')
    g = []
    # Crossed legs.
    g.append(f'<path d="M 26 176 C 38 148 138 148 150 176 C 138 194 38 194 26 176 Z" fill="#34449a" '
             f'stroke="{line}" stroke-width="2.2"/>')
    g.append(f'<path d="M 40 168 C 64 172 88 180 108 186 M 136 168 C 112 172 88 180 68 186" '
             f'stroke="#1f2a66" stroke-width="2" fill="none"/>')
    for fx, sgn in ((64, -1), (112, 1)):
        g.append(f'<ellipse cx="{fx}" cy="181" rx="9" ry="5" fill="{skin}" stroke="{line}" stroke-width="1.8" '
                 f'transform="rotate({sgn * 15} {fx} 181)"/>')
    # Torso in a tank top.
    g.append(f'<path d="M 63 168 C 58 142 66 122 62 104 Q 88 95 114 104 C 110 122 118 142 113 168 Z" '
             f'fill="#e8507a" stroke="{line}" stroke-width="2.2"/>')
    g.append(f'<path d="M 74 100 Q 88 112 102 100" fill="{skin}" stroke="{line}" stroke-width="1.6"/>')
    g.append(f'<rect x="83" y="86" width="10" height="16" fill="{skin}" stroke="{line}" stroke-width="1.8"/>')
    # Left arm rests on the knee with fingers in a ring.
    g.append(arm([(66, 107), (50, 138), (40, 160)], skin))
    g.append(f'<circle cx="38" cy="163" r="5.5" fill="{skin}" stroke="{line}" stroke-width="1.8"/>'
             f'<circle cx="38" cy="163" r="2" fill="none" stroke="{line}" stroke-width="1.2"/>')
    # Right arm: from the knee up to a raised gesture and back.
    ex, ey = 126 + 14 * ease, 138 - 44 * ease
    hx, hy = 136 + 6 * ease, 160 - 96 * ease
    g.append(arm([(110, 107), (ex, ey), (hx, hy)], skin))
    if ease > 0.45:
        g.append(gesture_at(hx, hy + 3, 34 * (0.6 + 0.4 * ease), Look(skin=skin, width=7, creases=False,
                                                                     shading=False)))
    else:
        g.append(f'<circle cx="{hx + 2:.1f}" cy="{hy + 3:.1f}" r="5.5" fill="{skin}" stroke="{line}" stroke-width="1.8"/>'
                 f'<circle cx="{hx + 2:.1f}" cy="{hy + 3:.1f}" r="2" fill="none" stroke="{line}" stroke-width="1.2"/>')
    # Head, hair and bun.
    g.append(f'<circle cx="88" cy="47" r="10" fill="#6b3a1a" stroke="{line}" stroke-width="2"/>')
    g.append(f'<circle cx="88" cy="71" r="19" fill="{skin}" stroke="{line}" stroke-width="2.2"/>')
    g.append(f'<path d="M 69 72 C 68 50 108 50 107 72 C 100 62 92 58 86 56 C 80 60 74 64 69 72 Z" '
             f'fill="#6b3a1a" stroke="{line}" stroke-width="2"/>')
    g.append(f'<circle cx="78" cy="80" r="3" fill="#f49a9a" opacity="0.7"/>'
             f'<circle cx="98" cy="80" r="3" fill="#f49a9a" opacity="0.7"/>')
    if ease > 0.45:
        # Eyes open, one wink, a cheeky grin.
        g.append(f'<circle cx="81" cy="72" r="2.3" fill="{line}"/>'
                 f'<path d="M 92 72 Q 95 69 98 72" stroke="{line}" stroke-width="1.8" fill="none"/>'
                 f'<path d="M 77 66 L 84 65 M 92 64 L 99 66" stroke="{line}" stroke-width="1.5"/>'
                 f'<path d="M 80 80 Q 88 90 97 79 Z" fill="#a01830" stroke="{line}" stroke-width="1.5"/>')
    else:
        g.append(f'<path d="M 77 73 Q 81 76 85 73 M 91 73 Q 95 76 99 73" stroke="{line}" stroke-width="1.8" fill="none"/>'
                 f'<path d="M 83 82 Q 88 85 93 82" stroke="{line}" stroke-width="1.6" fill="none"/>')
    parts.append(f'<g transform="translate(0 {dy:.2f})">{"".join(g)}</g>')
    # "Om" floats up at the start and end of the loop, a speech mark in the middle.
    calm = max(_ramp(f, -1, 0, 8, 11), _ramp(f, 30, 33, 40, 41))
    if calm > 0:
        oy = 30 - 6 * t
        parts.append(f'<g opacity="{calm:.2f}">' + text(116, oy, "Ommm\u2026", 15, family="Goudy Bookletter 1911",
                                                        fill="#5a2d82", style="italic") + '</g>')
    if ease > 0.9:
        parts.append(text(14, 34, "Namaste!", 15, family="Blankenburg_UNZ1A", fill="#b01040"))
    return "".join(parts)


def pitch2_woman():
    w, h, n = 175, 209, 35
    px = frames_of(w, h, [_woman(f, n) for f in range(n)], bgr_colour(0x0080FFFF))
    return ("pitch2_woman.gif", lambda path: write_gif(path, w, h, px, 10))


# --- frmPitch3: grainy portrait of a white-haired old man, 7 frames --------

def _old_man(f):
    mouth = [0, 2, 4, 1, 3, 0, 2][f]
    brow = [0, 1, 2, 1, 0, 2, 1][f]
    return f'''
<defs>
  <clipPath id="oval"><ellipse cx="44" cy="26" rx="43" ry="25.5"/></clipPath>
  <radialGradient id="bg" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="#8a8a8a"/>
    <stop offset="1" stop-color="#262626"/></radialGradient>
</defs>
<g clip-path="url(#oval)">
  <rect width="88" height="52" fill="url(#bg)"/>
  <path d="M 14 52 C 18 42 30 38 44 38 C 58 38 70 42 74 52 Z" fill="#303030" stroke="#111" stroke-width="1"/>
  <path d="M 38 39 L 44 48 L 50 39 Z" fill="#e8e8e8"/>
  <path d="M 42.5 41 L 44 47 L 45.5 41 Z" fill="#555"/>
  <path d="M 24 34 C 16 30 18 20 24 16 C 22 8 32 4 38 8 C 42 4 48 4 51 8 C 57 4 67 8 64 16 C 70 20 72 30 64 34 C 60 28 58 22 56 20 L 32 20 C 30 22 28 28 24 34 Z" fill="#f2f2f2" stroke="#cfcfcf" stroke-width="0.6"/>
  <ellipse cx="31" cy="25" rx="2.4" ry="4" fill="#9a9a9a"/><ellipse cx="57" cy="25" rx="2.4" ry="4" fill="#9a9a9a"/>
  <ellipse cx="44" cy="23" rx="12.5" ry="15.5" fill="#c4c4c4" stroke="#333" stroke-width="0.8"/>
  <path d="M 34 12 C 36 8 52 8 54 12 C 50 10 38 10 34 12 Z" fill="#f4f4f4"/>
  <path d="M 36 13 Q 44 10 52 13 M 37 16 Q 44 14 51 16" stroke="#8a8a8a" stroke-width="0.7" fill="none"/>
  <path d="M 35 {19 - brow * 0.7:.1f} L 42 {20.5 - brow * 0.4:.1f} M 46 {20.5 - brow * 0.4:.1f} L 53 {19 - brow * 0.7:.1f}"
        stroke="#fafafa" stroke-width="2.2" stroke-linecap="round"/>
  <circle cx="39" cy="23" r="1.4" fill="#111"/><circle cx="49" cy="23" r="1.4" fill="#111"/>
  <circle cx="39" cy="23" r="3.4" fill="none" stroke="#222" stroke-width="0.8"/>
  <circle cx="49" cy="23" r="3.4" fill="none" stroke="#222" stroke-width="0.8"/>
  <path d="M 42.4 23 L 45.6 23" stroke="#222" stroke-width="0.8"/>
  <path d="M 44 24 L 42 30 Q 44 31.5 46.5 30" fill="#a0a0a0" stroke="#444" stroke-width="0.7"/>
  <ellipse cx="44" cy="{34 + mouth * 0.3:.1f}" rx="{3.5 - mouth * 0.2:.1f}" ry="{0.5 + mouth * 0.55:.1f}" fill="#1a1a1a"/>
  <path d="M 36 32.5 Q 44 28.5 52 32.5 Q 44 31 36 32.5 Z" fill="#f4f4f4" stroke="#ddd" stroke-width="1.2"/>
  <path d="M 20 {4 + f * 7} L 20 {12 + f * 7}" stroke="#ddd" stroke-width="0.6" opacity="{0.3 + (f % 3) * 0.2:.1f}"/>
</g>
<ellipse cx="44" cy="26" rx="42.5" ry="25" fill="none" stroke="#1a1a1a" stroke-width="1.2"/>
'''


def pitch3_oldman():
    w, h, n = 88, 52, 7
    matte = bgr_colour(0x0080FF80)
    frames = []
    for f in range(n):
        px = render(svg_doc(w, h, _old_man(f)), w, h)
        frames.append(harden(grain(px, 15, 100 + f, grey=True), matte))
    return ("pitch3_oldman.gif", lambda path: write_gif(path, w, h, frames, 14))


# --- frmPitch4: a small brown heart hopping along a wide strip, 11 frames --

def _heart(cx, cy, size, squash=1.0):
    s = size / 20.0
    return (f'<g transform="translate({cx:.1f} {cy:.1f}) scale({s / squash ** 0.5:.3f} {s * squash:.3f})">'
            f'<path d="M 0 8 C -12 0 -12 -10 -5 -10 C -2 -10 0 -8 0 -5 C 0 -8 2 -10 5 -10 C 12 -10 12 0 0 8 Z" '
            f'fill="#8b4a23" stroke="#3a1c0a" stroke-width="1.8" stroke-linejoin="round"/>'
            f'<ellipse cx="-5" cy="-5" rx="2.2" ry="1.4" fill="#d9a070" transform="rotate(-30 -5 -5)"/></g>')


def pitch4_heart():
    w, h, n = 439, 28, 11
    svgs = []
    for f in range(n):
        x = 11 + f * 41.5
        hop = abs(math.sin(f * math.pi / 2))
        y = 18 - 8 * hop
        squash = 0.8 if hop < 0.1 and f else 1.0
        trail = "".join(f'<circle cx="{x - 10 - k * 7:.1f}" cy="{24 - k:.1f}" r="{1.6 - k * 0.4:.1f}" fill="#b08060"/>'
                        for k in range(3)) if f else ""
        svgs.append(trail + _heart(x, y, 18, squash))
    px = frames_of(w, h, svgs, bgr_colour(0x00FFFF80))
    return ("pitch4_heart.gif", lambda path: write_gif(path, w, h, px, 9))


# --- frmPitch5: stick figure relieving himself at the strip's right end ----

def pitch5_pisser():
    w, h = 378, 54
    st = 'stroke="#000" stroke-width="2.2" stroke-linecap="round" fill="none"'
    body = f'''
<ellipse cx="318" cy="51" rx="15" ry="2.5" fill="#f0d21a" stroke="#b8980c" stroke-width="0.8"/>
<path d="M 356 32 C 346 22 330 26 320 49" stroke="#f0d21a" stroke-width="2.2" fill="none" stroke-linecap="round"/>
<circle cx="326" cy="36" r="1" fill="#f0d21a"/><circle cx="330" cy="31" r="0.9" fill="#f0d21a"/>
<circle cx="364" cy="9" r="6.5" fill="#fff" stroke="#000" stroke-width="2"/>
<circle cx="360.5" cy="8" r="1" fill="#000"/>
<path d="M 359 12.5 Q 361 14 363 12.5" stroke="#000" stroke-width="1" fill="none"/>
<path d="M 364 15.5 L 364 34 M 364 34 L 356 52 M 364 34 L 371 52 M 364 21 L 357 30 L 356 32 M 364 21 L 372 27 L 366 32" {st}/>
<path d="M 352 4 Q 350 1 352 -1 M 376 6 Q 377 3 375 1" stroke="#888" stroke-width="0.8" fill="none"/>
'''
    px = frames_of(w, h, [body], DIALOG)
    return ("pitch5_pisser.gif", lambda path: write_gif(path, w, h, px, 0))


# --- frmPitch6: teenager raising the middle finger -------------------------

def pitch6_teen():
    w, h = 80, 165
    skin, line = "#f2c29a", INK
    body = f'''
<path d="M 22 118 L 20 154 L 36 154 L 40 124 L 44 154 L 60 154 L 58 118 Z" fill="#3c6fb4" stroke="{line}" stroke-width="2"/>
<path d="M 40 124 L 40 136" stroke="{line}" stroke-width="1.2"/>
<ellipse cx="27" cy="158" rx="11" ry="5" fill="#fff" stroke="{line}" stroke-width="1.8"/>
<ellipse cx="53" cy="158" rx="11" ry="5" fill="#fff" stroke="{line}" stroke-width="1.8"/>
<path d="M 17 159 L 37 159 M 43 159 L 63 159" stroke="#d02020" stroke-width="1.6"/>
<path d="M 20 82 Q 40 74 60 82 L 62 122 L 18 122 Z" fill="#3aa657" stroke="{line}" stroke-width="2"/>
<circle cx="40" cy="100" r="7" fill="#fff" stroke="{line}" stroke-width="1.2"/>
<circle cx="37.5" cy="99" r="1.6" fill="{line}"/><circle cx="42.5" cy="99" r="1.6" fill="{line}"/>
<path d="M 37 104 L 43 104" stroke="{line}" stroke-width="1.2"/>
{arm([(22, 86), (14, 104), (20, 116)], skin, width=7)}
<path d="M 16 112 L 26 112" stroke="{line}" stroke-width="1.4"/>
{arm([(56, 86), (64, 64), (60, 44)], skin, width=7)}
<path d="M 50 82 L 60 82 L 62 90 L 52 92 Z" fill="#3aa657" stroke="{line}" stroke-width="1.6"/>
{gesture_at(59, 45, 40, Look(skin=skin, width=7, creases=False, shading=False), tilt=-4)}
<rect x="34" y="70" width="10" height="10" fill="{skin}" stroke="{line}" stroke-width="1.6"/>
<circle cx="38" cy="58" r="15" fill="{skin}" stroke="{line}" stroke-width="2"/>
<path d="M 23 54 C 22 40 54 38 53 54 Z" fill="#d02020" stroke="{line}" stroke-width="2"/>
<path d="M 24 52 L 8 55 Q 10 50 24 47 Z" fill="#a01414" stroke="{line}" stroke-width="1.6"/>
<path d="M 38 42 L 38 53" stroke="#a01414" stroke-width="1"/>
<path d="M 49 53 L 53 49 L 52 55" fill="#6b3a1a" stroke="{line}" stroke-width="1"/>
<path d="M 30 58 L 36 59 M 41 59 L 47 58" stroke="{line}" stroke-width="1.6" stroke-linecap="round"/>
<circle cx="33.5" cy="61" r="1.5" fill="{line}"/><circle cx="44" cy="61" r="1.5" fill="{line}"/>
<path d="M 33 67 Q 40 70 46 65" stroke="{line}" stroke-width="1.6" fill="none" stroke-linecap="round"/>
<path d="M 40 68.5 Q 42 73 44.5 67" fill="#e05a6a" stroke="{line}" stroke-width="1"/>
<circle cx="30" cy="65" r="0.8" fill="#b86a4a"/><circle cx="32" cy="66.5" r="0.8" fill="#b86a4a"/>
<circle cx="47" cy="64.5" r="0.8" fill="#b86a4a"/>
'''
    px = frames_of(w, h, [body], (255, 255, 255))
    return ("pitch6_teen.gif", lambda path: write_gif(path, w, h, px, 0))


# --- frmPitch7: a grotesque walking cartoon prick --------------------------

def pitch7_prick():
    w, h = 96, 125
    line = "#4a1424"
    pink, cap = "#f2a7ac", "#e0607a"
    body = f'''
<ellipse cx="46" cy="121" rx="30" ry="3" fill="#000" opacity="0.18"/>
<path d="M 40 96 L 30 110 L 24 116" stroke="{line}" stroke-width="6.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M 40 96 L 30 110 L 24 116" stroke="{pink}" stroke-width="3.8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M 52 96 L 60 108 L 66 114" stroke="{line}" stroke-width="6.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M 52 96 L 60 108 L 66 114" stroke="{pink}" stroke-width="3.8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M 12 118 Q 12 111 22 112 L 28 114 Q 30 120 24 121 Z" fill="#222" stroke="#000" stroke-width="1.2"/>
<path d="M 62 116 Q 64 110 72 111 Q 82 112 82 118 L 64 119 Z" fill="#222" stroke="#000" stroke-width="1.2"/>
<path d="M 14 119 L 27 119 M 64 118 L 81 118" stroke="#fff" stroke-width="1.2"/>
<g transform="rotate(8 46 70)">
  <rect x="30" y="38" width="32" height="64" rx="14" fill="{pink}" stroke="{line}" stroke-width="2.4"/>
  <path d="M 37 54 C 40 62 34 70 38 78 C 41 84 37 90 39 96 M 54 60 C 51 68 56 74 53 84" stroke="#9a5aa8" stroke-width="1.6" fill="none" stroke-linecap="round"/>
  <path d="M 56 44 C 58 60 58 80 56 96" stroke="#d98a92" stroke-width="3" fill="none" stroke-linecap="round"/>
  <path d="M 24 44 C 22 22 34 8 46 8 C 58 8 70 22 68 44 C 60 50 32 50 24 44 Z" fill="{cap}" stroke="{line}" stroke-width="2.4"/>
  <path d="M 30 16 Q 36 11 42 12" stroke="#f6a0b0" stroke-width="2.5" fill="none" stroke-linecap="round"/>
  <path d="M 31 22 L 42 27 M 61 22 L 50 27" stroke="{line}" stroke-width="2.6" stroke-linecap="round"/>
  <ellipse cx="38" cy="30" rx="4.5" ry="5" fill="#fff" stroke="{line}" stroke-width="1.3"/>
  <ellipse cx="54" cy="30" rx="4.5" ry="5" fill="#fff" stroke="{line}" stroke-width="1.3"/>
  <circle cx="39.5" cy="31" r="2" fill="#000"/><circle cx="55.5" cy="31" r="2" fill="#000"/>
  <path d="M 36 38 Q 46 44 57 37 L 56 42 Q 46 47 37 42 Z" fill="#7a1020" stroke="{line}" stroke-width="1.3"/>
  <path d="M 39 39.5 L 40 42 M 43 40.5 L 43.5 43 M 47 40.8 L 47 43.5 M 51 40.5 L 50.8 43 M 54 39 L 53.5 41.5" stroke="#fff" stroke-width="1.4"/>
  <path d="M 66 22 q 2 -4 0 -7 M 70 28 q 3 -3 2 -7" stroke="#5aa0d0" stroke-width="1.3" fill="none" stroke-linecap="round"/>
</g>
<path d="M 33 66 L 20 74 L 12 68" stroke="{line}" stroke-width="5.4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M 33 66 L 20 74 L 12 68" stroke="{pink}" stroke-width="3" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="11" cy="67" r="4" fill="#fff" stroke="{line}" stroke-width="1.6"/>
<path d="M 60 64 L 74 58 L 80 48" stroke="{line}" stroke-width="5.4" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M 60 64 L 74 58 L 80 48" stroke="{pink}" stroke-width="3" fill="none" stroke-linecap="round" stroke-linejoin="round"/>
{gesture_at(80, 49, 30, Look(skin="#ffffff", nail="#ffffff", shade="#bbbbbb", line=line, width=8, creases=False, shading=False), tilt=12)}
'''
    px = frames_of(w, h, [body], DIALOG)
    return ("pitch7_prick.gif", lambda path: write_gif(path, w, h, px, 0))


ALL = [pitch1_skeleton, pitch2_woman, pitch3_oldman, pitch4_heart, pitch5_pisser, pitch6_teen, pitch7_prick]
