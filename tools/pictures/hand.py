"""The gesture, built once as a parametric drawing and reused in every style.

Unit space: the back of the hand is about 104 units wide, x grows to the
right, y grows downward, y = 0 is the knuckle line.  The raised middle finger
goes up to y = -finger, the wrist is at y = 86, then an optional bare forearm
of `arm` units, then a cuff of `cuff` units and a sleeve of `sleeve` units.
"""

import math
from dataclasses import dataclass, field


@dataclass
class Look:
    skin: str = "#f2c6a0"
    shade: str = "#d99f78"       # shading and crease colour
    nail: str = "#fbe3d0"
    line: str = "#2a1a12"
    width: float = 2.6           # outline width in units
    cuff: str = "#ffffff"
    cuff_line: str = "#9aa3ad"
    sleeve: str = "#2d3a5a"
    sleeve_shade: str = "#1e2840"
    shading: bool = True
    creases: bool = True
    middle_fill: str = ""        # overrides the skin of the raised finger


@dataclass
class Hand:
    finger: float = 92.0
    arm: float = 0.0
    cuff: float = 24.0
    sleeve: float = 0.0
    look: Look = field(default_factory=Look)

    # Rectangles of the folded fingers: x0, x1, top, bottom.
    index = (4.0, 37.0, -4.0, 46.0)
    ring = (63.0, 93.0, -2.0, 46.0)
    little = (88.0, 110.0, 8.0, 48.0)
    middle_x = (35.0, 65.0)

    @property
    def wrist(self):
        return 86.0

    def bbox(self):
        """x0, y0, x1, y1 of everything drawn, outline included."""
        h = self.look.width
        bottom = self.wrist + self.arm + self.cuff + self.sleeve
        return (-12.0 - h, -self.finger - h, 114.0 + h, bottom + h)

    # Anchors other drawings decorate.
    def knuckles(self):
        out = []
        for x0, x1, top, _ in (self.index, self.ring, self.little):
            out.append(((x0 + x1) / 2, top + (x1 - x0) * 0.55, (x1 - x0)))
        return out

    def nail(self):
        x0, x1 = self.middle_x
        return ((x0 + x1) / 2, -self.finger + 17.0, x1 - x0 - 10.0)

    def palm(self):
        return (52.0, 62.0)

    def svg(self):
        lk = self.look
        st = f'stroke="{lk.line}" stroke-width="{lk.width:.2f}" stroke-linejoin="round" stroke-linecap="round"'
        thin = f'stroke="{lk.shade}" stroke-width="{lk.width * 0.7:.2f}" fill="none" stroke-linecap="round"'
        parts = []
        w = self.wrist
        a = self.arm
        # Sleeve and cuff.
        if self.sleeve > 0:
            y = w + a + self.cuff - 4
            parts.append(f'<path d="M -12 {y} L 114 {y} L 120 {y + self.sleeve + 8} L -18 {y + self.sleeve + 8} Z" '
                         f'fill="{lk.sleeve}" {st}/>')
            parts.append(f'<path d="M 84 {y + 4} L 96 {y + self.sleeve + 8}" stroke="{lk.sleeve_shade}" '
                         f'stroke-width="{lk.width * 1.4:.2f}" fill="none"/>')
        if self.cuff > 0:
            y = w + a - 4
            parts.append(f'<rect x="-4" y="{y}" width="110" height="{self.cuff + 4}" rx="4" fill="{lk.cuff}" {st}/>')
            if lk.creases:
                parts.append(f'<path d="M 2 {y + 8} L 100 {y + 8}" stroke="{lk.cuff_line}" '
                             f'stroke-width="{lk.width * 0.6:.2f}" fill="none"/>')
                parts.append(f'<circle cx="84" cy="{y + (self.cuff + 4) * 0.62:.1f}" r="3.2" '
                             f'fill="{lk.cuff_line}"/>')
        # Back of the hand, with a bare forearm when asked.
        bw = w + a
        parts.append(
            f'<path d="M 2 6 C 0 30 2 58 8 76 L 9 {bw} L 95 {bw} L 96 76 '
            f'C 102 62 106 40 107 14 L 100 6 L 8 4 Z" fill="{lk.skin}" {st}/>')
        if lk.shading:
            parts.append(f'<path d="M 96 76 C 102 62 106 40 107 14 L 99 16 C 97 40 94 60 88 76 Z" '
                         f'fill="{lk.shade}" opacity="0.45"/>')
        if lk.creases:
            parts.append(f'<path d="M 30 70 C 40 76 60 76 72 70" {thin}/>')
        # Raised middle finger.
        x0, x1 = self.middle_x
        top = -self.finger
        mfill = lk.middle_fill or lk.skin
        parts.append(f'<rect x="{x0}" y="{top}" width="{x1 - x0}" height="{30 - top}" rx="15" '
                     f'fill="{mfill}" {st}/>')
        if lk.shading:
            parts.append(f'<rect x="{x1 - 8}" y="{top + 10}" width="5" height="{-top - 4}" rx="2.5" '
                         f'fill="{lk.shade}" opacity="0.45"/>')
        nx, ny, nw = self.nail()
        parts.append(f'<rect x="{nx - nw / 2}" y="{top + 5}" width="{nw}" height="24" rx="8" '
                     f'fill="{lk.nail}" stroke="{lk.shade}" stroke-width="{lk.width * 0.6:.2f}"/>')
        if lk.creases:
            for f in (0.52, 0.20):
                cy = top * f
                parts.append(f'<path d="M {x0 + 7} {cy:.1f} Q {(x0 + x1) / 2} {cy + 4:.1f} {x1 - 7} {cy:.1f}" {thin}/>')
        # Folded fingers, little first so that the index lies in front.
        for (fx0, fx1, ft, fb) in (self.little, self.ring, self.index):
            r = (fx1 - fx0) / 2
            parts.append(f'<rect x="{fx0}" y="{ft}" width="{fx1 - fx0}" height="{fb - ft}" rx="{r:.1f}" '
                         f'fill="{lk.skin}" {st}/>')
            if lk.creases:
                cy = ft + r * 1.35
                parts.append(f'<path d="M {fx0 + 5} {cy:.1f} Q {(fx0 + fx1) / 2} {cy - 4:.1f} {fx1 - 5} {cy:.1f}" {thin}/>')
        # Thumb folded across the fingers, its nail at the right.
        ax, ay, bx, by = -8.0, 58.0, 62.0, 40.0
        ang = math.degrees(math.atan2(by - ay, bx - ax))
        ln = math.hypot(bx - ax, by - ay)
        parts.append(f'<g transform="translate({ax} {ay}) rotate({ang:.2f})">'
                     f'<rect x="0" y="-13" width="{ln:.1f}" height="26" rx="13" fill="{lk.skin}" {st}/>'
                     f'<rect x="{ln - 20:.1f}" y="-9" width="16" height="15" rx="6" fill="{lk.nail}" '
                     f'stroke="{lk.shade}" stroke-width="{lk.width * 0.6:.2f}"/>')
        if lk.creases:
            parts.append(f'<path d="M {ln * 0.5:.1f} -9 Q {ln * 0.46:.1f} 0 {ln * 0.5:.1f} 9" {thin}/>')
        parts.append('</g>')
        return "".join(parts)

    def placed(self, x, y, w, h):
        """The drawing scaled uniformly to fit the box x, y, w, h, centred
        horizontally and resting on the box's bottom."""
        bx0, by0, bx1, by1 = self.bbox()
        s = min(w / (bx1 - bx0), h / (by1 - by0))
        ox = x + (w - (bx1 - bx0) * s) / 2 - bx0 * s
        oy = y + h - by1 * s
        return f'<g transform="translate({ox:.2f} {oy:.2f}) scale({s:.4f})">{self.svg()}</g>', (ox, oy, s)


def to_px(xf, pt):
    """Maps a unit-space point through the transform returned by placed()."""
    ox, oy, s = xf
    return (ox + pt[0] * s, oy + pt[1] * s)
