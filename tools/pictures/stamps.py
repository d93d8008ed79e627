"""Pictures of the flight window and of the special stamp windows."""

import math
import random

from hand import Hand, Look, to_px
from kit import svg_doc, render, flatten, harden, write_bmp24, write_bmp4, write_gif
from parts import smiley, text, cracks, grain

WHITE = (255, 255, 255)
OWNER = "Virtual Quorvix\u00ae \u2022 all fingers reserved"
CLOSE_LINE = "A Virtual Quorvix\u00ae complimentary close"


def small_hand(look=None):
    return Hand(finger=84, cuff=18, look=look or Look(width=6.5, creases=False))


# --- flight window -------------------------------------------------------

def computer():
    w, h = 98, 121
    # Screen area, so that the 38 x 38 flying stamp at (32, 16) sits on it.
    sx, sy, sw, sh = 25, 10, 52, 50
    g, _ = small_hand(Look(width=6.5, creases=False, cuff="#e8f6ff")).placed(sx + 8, sy + 5, sw - 16, sh - 8)
    keys = []
    for row in range(3):
        for col in range(14):
            kx = 12 + col * 5.3 + row * 1.2
            keys.append(f'<rect x="{kx:.1f}" y="{106.5 + row * 3.6:.1f}" width="4.2" height="2.8" '
                        f'rx="0.6" fill="#f4f1e6" stroke="#8c8672" stroke-width="0.4"/>')
    body = f'''
<rect width="{w}" height="{h}" fill="#fff"/>
<!-- system unit -->
<rect x="5.5" y="74.5" width="87" height="24" rx="2" fill="#dcd6c0" stroke="#3b372c"/>
<rect x="12" y="80" width="28" height="4" rx="1" fill="#b8b29c" stroke="#5d5849" stroke-width="0.6"/>
<rect x="16" y="81.5" width="20" height="1.2" fill="#2c2a22"/>
<rect x="12" y="88" width="28" height="4" rx="1" fill="#b8b29c" stroke="#5d5849" stroke-width="0.6"/>
<rect x="16" y="89.5" width="20" height="1.2" fill="#2c2a22"/>
<circle cx="83" cy="90" r="2.2" fill="#c8c2aa" stroke="#5d5849" stroke-width="0.6"/>
<circle cx="74" cy="91" r="1.1" fill="#2fd14a"/>
<path d="M 50 80 H 70 M 50 83 H 70 M 50 86 H 70" stroke="#a39d86" stroke-width="0.8"/>
<!-- monitor stand -->
<path d="M 40 68 L 58 68 L 62 75 L 36 75 Z" fill="#cfc9b2" stroke="#3b372c"/>
<!-- monitor -->
<rect x="14.5" y="1.5" width="73" height="68" rx="5" fill="#e6e1cc" stroke="#3b372c"/>
<rect x="{sx - 3}" y="{sy - 3}" width="{sw + 6}" height="{sh + 6}" rx="4" fill="#8c8672"/>
<rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="3" fill="#1b3f66"/>
<rect x="{sx}" y="{sy}" width="{sw}" height="{sh / 2}" rx="3" fill="#2b5d8f" opacity="0.6"/>
{g}
<path d="M {sx + 4} {sy + 4} Q {sx + 14} {sy + 1} {sx + 24} {sy + 3}" stroke="#fff" stroke-width="1.3" opacity="0.5" fill="none"/>
<circle cx="80" cy="64.5" r="1.3" fill="#2fd14a"/>
<text x="22" y="66.5" font-family="DejaVu Sans" font-size="4.2" font-weight="bold" fill="#6d6754">QX</text>
<!-- keyboard -->
<path d="M 10 103 L 88 103 L 93 118.5 L 5 118.5 Z" fill="#dcd6c0" stroke="#3b372c"/>
{''.join(keys)}
'''
    px = flatten(render(svg_doc(w, h, body), w, h), WHITE)
    return ("computer.bmp", lambda path: write_bmp24(path, w, h, px))


def bone38():
    w = h = 38
    g, _ = small_hand().placed(1, 1, 36, 36)
    px = harden(render(svg_doc(w, h, g), w, h), WHITE)
    return ("bone38.gif", lambda path: write_gif(path, w, h, [px], 0))


# The 16 colours of the classic VGA palette.
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def clippaste():
    """A raised toolbar button with a clipboard and a sheet, drawn pixel by pixel."""
    w, h = 33, 31
    K, MAROON, OLIVE, SILVER, GREY, YELLOW, NAVY, WHITE_ = 0, 1, 3, 7, 8, 11, 4, 15
    img = [SILVER] * (w * h)

    def put(x, y, c):
        if 0 <= x < w and 0 <= y < h:
            img[y * w + x] = c

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                put(x, y, c)

    # Button bevel.
    rect(0, 0, w - 1, 0, WHITE_)
    rect(0, 0, 0, h - 1, WHITE_)
    rect(0, h - 1, w - 1, h - 1, K)
    rect(w - 1, 0, w - 1, h - 1, K)
    rect(1, h - 2, w - 2, h - 2, GREY)
    rect(w - 2, 1, w - 2, h - 2, GREY)
    # Clipboard board with a dark edge.
    rect(5, 6, 22, 26, K)
    rect(6, 7, 21, 25, OLIVE)
    # Metal clip.
    rect(10, 3, 17, 8, K)
    rect(11, 4, 16, 7, SILVER)
    rect(12, 4, 15, 4, WHITE_)
    rect(13, 2, 14, 3, K)
    # Sheet of paper, lying over the board's right side, with text lines.
    rect(14, 12, 28, 28, K)
    rect(15, 13, 27, 27, WHITE_)
    for y in (15, 18, 21, 24):
        rect(17, y, 22 if y == 15 else 25, y, NAVY)
    # Dog-eared top right corner of the sheet.
    for y in range(12, 18):
        for x in range(23, 29):
            dx, dy = x - 23, y - 12
            if dx > dy:
                put(x, y, SILVER if y > 12 and x < 28 else K if y == 12 and x < 23 else img[y * w + x])
    for i in range(6):
        put(23 + i, 12 + i, K)
    rect(23, 12, 23, 17, K)
    rect(23, 17, 28, 17, K)
    for y in range(13, 17):
        for x in range(24, 28):
            if x - 23 < y - 12:
                put(x, y, SILVER)
    # The page's top edge stops at the fold; its right edge starts below it.
    for x in range(24, 29):
        put(x, 12, SILVER)
    for y in range(12, 17):
        put(28, y, SILVER)
    return ("clippaste.bmp", lambda path: write_bmp4(path, w, h, img, VGA16))


# --- special stamps ------------------------------------------------------

def big_hand():
    return Hand(finger=104, cuff=26, sleeve=34, look=Look(width=3.2))


def bigman_svg(extra_knuckles=False):
    w, h = 289, 557
    hd = big_hand()
    g, xf = hd.placed(6, 6, w - 12, h - 6)
    deco = ""
    if extra_knuckles:
        s = xf[2]
        for (kx, ky, kw) in hd.knuckles():
            cx, cy = to_px(xf, (kx, ky))
            deco += smiley(cx, cy, kw * s * 0.36)
        nx, ny, nw = hd.nail()
        cx, cy = to_px(xf, (nx, ny))
        deco += smiley(cx, cy, nw * s * 0.46, mood="frown")
    return w, h, f'<rect width="{w}" height="{h}" fill="#fff"/>{g}{deco}'


def bigman():
    w, h, body = bigman_svg()
    px = flatten(render(svg_doc(w, h, body), w, h), WHITE)
    return ("bigman.bmp", lambda path: write_bmp24(path, w, h, px))


def niceday():
    w, h, body = bigman_svg(extra_knuckles=True)
    px = flatten(render(svg_doc(w, h, body), w, h), WHITE)
    return ("niceday.bmp", lambda path: write_bmp24(path, w, h, px))


def unsubscribe():
    w, h = 289, 557
    look = Look(skin="#ffffff", shade="#000000", nail="#ffffff", line="#000000", width=3.0,
                cuff="#ffffff", cuff_line="#000000", shading=False, creases=True)
    hd = Hand(finger=104, arm=44, cuff=20, look=look)
    g, xf = hd.placed(8, 8, w - 16, h - 40)
    # Red letters across the palm and wrist.
    _, py = to_px(xf, (0, 84))
    halo = 'stroke="#fff" stroke-width="5" paint-order="stroke" stroke-linejoin="round"'
    words = (text(w / 2, py, "UNSUBSCRIBE", 40, family="DejaVu Sans Condensed", fill="#e00000",
                  weight="bold", anchor="middle", extra=halo + ' textLength="268" lengthAdjust="spacingAndGlyphs"')
             + text(w / 2, py + 52, "NOW!", 54, family="DejaVu Sans Condensed", fill="#e00000",
                    weight="bold", anchor="middle", extra=halo))
    owner = text(w / 2, h - 10, OWNER, 12, family="Goudy Bookletter 1911", fill="#000", anchor="middle")
    body = f'<rect width="{w}" height="{h}" fill="#fff"/>{g}{words}{owner}'
    px = flatten(render(svg_doc(w, h, body), w, h), WHITE)
    return ("unsubscribe.bmp", lambda path: write_bmp24(path, w, h, px))


def ifthats():
    w, h = 285, 115
    g, _ = Hand(finger=88, cuff=20, look=Look(width=5.5, creases=False)).placed(232, 34, 48, 60)
    body = f'''
<rect width="{w}" height="{h}" fill="#fff"/>
<rect x="2.5" y="2.5" width="{w - 5}" height="{h - 5}" fill="none" stroke="#c00000" stroke-width="2"/>
<rect x="6" y="6" width="{w - 12}" height="{h - 12}" fill="none" stroke="#c00000" stroke-width="0.8"/>
{smiley(34, 30, 20)}
{text(62, 41, "Have a Nice Day!", 30, family="Blankenburg_UNZ1A", fill="#000080")}
{text(14, 79, "If that's not Enough, then", 20, family="Goudy Bookletter 1911", fill="#000", style="italic")}
{g}
{text(w / 2, h - 9, CLOSE_LINE, 9, family="DejaVu Sans", fill="#555", anchor="middle")}
'''
    px = flatten(render(svg_doc(w, h, body), w, h), WHITE)
    return ("ifthats.bmp", lambda path: write_bmp24(path, w, h, px))


def god():
    w, h = 464, 618
    rnd = random.Random(7)
    look = Look(skin="#e3b08a", shade="#a8674a", nail="#f0cdb0", line="#4a2a1a", width=2.6,
                sleeve="#a62a22", sleeve_shade="#6e1812", cuff="#f0e6cc", cuff_line="#b79a6a",
                creases=True)
    hd = Hand(finger=96, arm=30, cuff=0, sleeve=0, look=look)
    g, xf = hd.placed(250, 18, 190, 250)
    wx0, wy = to_px(xf, (9, hd.wrist + hd.arm))
    wx1, _ = to_px(xf, (95, hd.wrist + hd.arm))
    clouds = ""
    for _ in range(28):
        cx, cy = rnd.uniform(-20, w + 20), rnd.uniform(h - 130, h + 20)
        r = rnd.uniform(30, 70)
        clouds += f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{r:.0f}" fill="url(#cloud)"/>'
    beard_strokes = ""
    for i in range(22):
        x0 = 168 + i * 5.2 + rnd.uniform(-2, 2)
        beard_strokes += (f'<path d="M {x0:.1f} 262 Q {x0 + rnd.uniform(-14, 14):.1f} 330 '
                          f'{x0 + rnd.uniform(-22, 22):.1f} {380 + rnd.uniform(0, 40):.1f}" '
                          f'stroke="{rnd.choice(["#9c958a", "#d8d2c4", "#7d766a"])}" stroke-width="1.4" fill="none" opacity="0.8"/>')
    hair_strokes = ""
    for i in range(16):
        a = math.pi * (0.9 + i * 0.075)
        x0, y0 = 225 + math.cos(a) * 46, 210 + math.sin(a) * 50
        hair_strokes += (f'<path d="M {x0:.1f} {y0:.1f} q {math.cos(a) * 8:.1f} {20 + i:.1f} '
                         f'{math.cos(a) * 6:.1f} {34 + i:.1f}" stroke="#a8a092" '
                         f'stroke-width="1.2" fill="none" opacity="0.7"/>')
    body = f'''
<defs>
  <radialGradient id="sky" cx="0.55" cy="0.25" r="0.8">
    <stop offset="0" stop-color="#f3dfa8"/><stop offset="0.45" stop-color="#c9b68a"/>
    <stop offset="1" stop-color="#7e8f95"/>
  </radialGradient>
  <radialGradient id="cloud"><stop offset="0" stop-color="#f4ecd8"/>
    <stop offset="0.7" stop-color="#d9cfb8" stop-opacity="0.9"/><stop offset="1" stop-color="#d9cfb8" stop-opacity="0"/></radialGradient>
  <linearGradient id="robe" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#c0392b"/><stop offset="1" stop-color="#7a1c14"/></linearGradient>
  <clipPath id="beardclip"><path d="M 184 230 C 182 280 190 340 205 385 C 215 410 228 420 232 440 C 238 415 250 405 258 380 C 272 340 276 280 272 230 C 262 250 248 256 228 256 C 208 256 194 250 184 230 Z"/></clipPath>
  <filter id="plaster" x="0" y="0" width="1" height="1">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="3" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.45  0 0 0 0 0.38  0 0 0 0 0.28  0 0 0 0.55 -0.12"/>
  </filter>
  <filter id="blotch" x="0" y="0" width="1" height="1">
    <feTurbulence type="fractalNoise" baseFrequency="0.012" numOctaves="3" seed="11" result="n"/>
    <feColorMatrix in="n" type="matrix" values="0 0 0 0 0.95  0 0 0 0 0.9  0 0 0 0 0.8  0 0 0 0.9 -0.35"/>
  </filter>
</defs>
<rect width="{w}" height="{h}" fill="url(#sky)"/>
<circle cx="228" cy="210" r="92" fill="#f6e6a8" opacity="0.55"/>
<circle cx="228" cy="210" r="92" fill="none" stroke="#c9a24a" stroke-width="5" opacity="0.8"/>
<!-- robe, body and the far arm -->
<path d="M 70 {h} C 80 470 110 380 160 345 C 200 325 260 325 300 345 C 350 370 380 420 400 {h} Z" fill="url(#robe)" stroke="#4a1410" stroke-width="3"/>
<path d="M 150 420 C 170 480 160 540 150 {h} M 240 380 C 250 460 255 540 250 {h} M 320 420 C 330 480 345 540 350 {h}" stroke="#5e130e" stroke-width="4" fill="none" opacity="0.7"/>
<path d="M 120 400 C 90 440 70 470 60 500 C 80 515 110 520 130 505 C 140 480 150 455 165 430 Z" fill="#b3342a" stroke="#4a1410" stroke-width="3"/>
<ellipse cx="82" cy="508" rx="24" ry="16" fill="#e3b08a" stroke="#4a2a1a" stroke-width="2.5"/>
{g}
<!-- raised arm: the sleeve covers the forearm up to a gold hem -->
<path d="M 290 350 C 320 330 {wx0 - 14:.1f} {wy + 60:.1f} {wx0 - 6:.1f} {wy - 22:.1f} L {wx1 + 8:.1f} {wy - 26:.1f} C {wx1 + 30:.1f} {wy + 90:.1f} 400 380 370 430 C 340 420 300 390 290 350 Z" fill="url(#robe)" stroke="#4a1410" stroke-width="3"/>
<path d="M {wx0 + 14:.1f} {wy + 10:.1f} C {wx0 + 10:.1f} {wy + 60:.1f} 330 330 320 360 M {wx1 - 6:.1f} {wy + 10:.1f} C {wx1 + 6:.1f} {wy + 60:.1f} 380 340 372 400" stroke="#6e1812" stroke-width="3" fill="none" opacity="0.7"/>
<path d="M {wx0 - 8:.1f} {wy - 28:.1f} L {wx1 + 10:.1f} {wy - 32:.1f} L {wx1 + 12:.1f} {wy - 16:.1f} L {wx0 - 8:.1f} {wy - 12:.1f} Z" fill="#e0b84a" stroke="#6a4a14" stroke-width="2"/>
<path d="M {wx0 + 2:.1f} {wy - 21:.1f} L {wx1:.1f} {wy - 25:.1f}" stroke="#9a6a1a" stroke-width="2" stroke-dasharray="4 4"/>
<!-- head -->
<path d="M 176 250 C 160 200 180 150 228 146 C 276 150 296 200 280 250 C 276 230 272 215 268 205 L 190 205 C 184 215 180 232 176 250 Z" fill="#e4ded0" stroke="#8a8272" stroke-width="2"/>
{hair_strokes}
<ellipse cx="228" cy="215" rx="44" ry="54" fill="#e3b08a" stroke="#4a2a1a" stroke-width="3"/>
<path d="M 186 200 C 190 160 215 150 228 152 C 245 150 268 160 270 200 C 262 180 250 172 228 172 C 206 172 194 182 186 200 Z" fill="#ece6d8" stroke="#8a8272" stroke-width="2"/>
<path d="M 200 186 Q 228 180 256 186 M 204 194 Q 228 189 252 194" stroke="#a8674a" stroke-width="1.5" fill="none"/>
<circle cx="203" cy="232" r="8" fill="#d9785a" opacity="0.45"/><circle cx="253" cy="232" r="8" fill="#d9785a" opacity="0.45"/>
<path d="M 196 200 L 224 210 M 260 200 L 232 210" stroke="#ece6d8" stroke-width="7" fill="none" stroke-linecap="round"/>
<path d="M 196 200 L 224 210 M 260 200 L 232 210" stroke="#6e6458" stroke-width="1.5" fill="none"/>
<ellipse cx="211" cy="216" rx="6" ry="3.6" fill="#fff" stroke="#4a2a1a" stroke-width="1.2"/>
<ellipse cx="245" cy="216" rx="6" ry="3.6" fill="#fff" stroke="#4a2a1a" stroke-width="1.2"/>
<circle cx="214" cy="216" r="2.6" fill="#3a2a1a"/><circle cx="248" cy="216" r="2.6" fill="#3a2a1a"/>
<path d="M 228 216 L 222 242 Q 228 247 234 242" stroke="#8a5030" stroke-width="2" fill="none"/>
<!-- beard and moustache -->
<path id="beard" d="M 184 230 C 182 280 190 340 205 385 C 215 410 228 420 232 440 C 238 415 250 405 258 380 C 272 340 276 280 272 230 C 262 250 248 256 228 256 C 208 256 194 250 184 230 Z" fill="#ddd6c8" stroke="#7d766a" stroke-width="2.5"/>
<g clip-path="url(#beardclip)">{beard_strokes}</g>
<path d="M 206 256 Q 218 248 228 252 Q 238 248 250 256 Q 240 262 228 258 Q 216 262 206 256 Z" fill="#f2ece0" stroke="#7d766a" stroke-width="1.5"/>
<path d="M 216 268 Q 228 274 240 268" stroke="#7a3a2a" stroke-width="2.5" fill="none"/>
<!-- clouds -->
{clouds}
<!-- scroll -->
<path d="M 96 540 L 368 540 L 380 556 L 368 572 L 96 572 L 84 556 Z" fill="#efe2bc" stroke="#6a4a24" stroke-width="2.5"/>
<path d="M 96 540 L 84 532 L 84 548 M 368 540 L 380 532 L 380 548" fill="none" stroke="#6a4a24" stroke-width="2"/>
{text(232, 565, "Digitus Dei", 26, family="Blankenburg_UNZ1A", fill="#7a1a12", anchor="middle")}
<!-- plaster -->
<rect width="{w}" height="{h}" filter="url(#blotch)"/>
<rect width="{w}" height="{h}" filter="url(#plaster)"/>
{cracks(w, h, 16, 5)}
<rect x="6" y="6" width="{w - 12}" height="{h - 12}" fill="none" stroke="#8c5a2c" stroke-width="10" opacity="0.85"/>
<rect x="14" y="14" width="{w - 28}" height="{h - 28}" fill="none" stroke="#d8b872" stroke-width="2.5"/>
'''
    px = render(svg_doc(w, h, body), w, h)
    px = flatten(grain(px, 5, 19), WHITE)
    return ("god.bmp", lambda path: write_bmp24(path, w, h, px))


ALL = [computer, bone38, clippaste, bigman, niceday, unsubscribe, ifthats, god]
