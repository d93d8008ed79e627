"""Small drawing pieces shared by several pictures."""

import math
import random


def smiley(cx, cy, r, mood="smile", line="#1a1a1a"):
    """A yellow face; mood is 'smile' or 'frown'."""
    w = max(r * 0.12, 0.6)
    eye_r = r * 0.13
    ey = cy - r * 0.25
    if mood == "smile":
        mouth = (f'M {cx - r * 0.55:.2f} {cy + r * 0.12:.2f} '
                 f'Q {cx:.2f} {cy + r * 0.78:.2f} {cx + r * 0.55:.2f} {cy + r * 0.12:.2f}')
    else:
        mouth = (f'M {cx - r * 0.5:.2f} {cy + r * 0.55:.2f} '
                 f'Q {cx:.2f} {cy + r * 0.05:.2f} {cx + r * 0.5:.2f} {cy + r * 0.55:.2f}')
    brows = ""
    if mood == "frown":
        brows = (f'<path d="M {cx - r * 0.55:.2f} {ey - r * 0.32:.2f} L {cx - r * 0.12:.2f} {ey - r * 0.1:.2f} '
                 f'M {cx + r * 0.55:.2f} {ey - r * 0.32:.2f} L {cx + r * 0.12:.2f} {ey - r * 0.1:.2f}" '
                 f'stroke="{line}" stroke-width="{w:.2f}" stroke-linecap="round"/>')
    return (f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="#ffd21f" stroke="{line}" stroke-width="{w:.2f}"/>'
            f'<circle cx="{cx - r * 0.33:.2f}" cy="{ey:.2f}" r="{eye_r:.2f}" fill="{line}"/>'
            f'<circle cx="{cx + r * 0.33:.2f}" cy="{ey:.2f}" r="{eye_r:.2f}" fill="{line}"/>'
            f'<path d="{mouth}" fill="none" stroke="{line}" stroke-width="{w:.2f}" stroke-linecap="round"/>'
            + brows)


def text(x, y, s, size, family="DejaVu Sans", fill="#000", weight="normal",
         anchor="start", style="normal", extra=""):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" '
            f'font-weight="{weight}" font-style="{style}" fill="{fill}" '
            f'text-anchor="{anchor}" {extra}>{s}</text>')


def cracks(w, h, n, seed, colour="#5a4630", width=0.8, opacity=0.55):
    """Thin wandering lines, as in old plaster."""
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        ang = rnd.uniform(0, 2 * math.pi)
        pts = [(x, y)]
        for _ in range(rnd.randint(4, 9)):
            ang += rnd.uniform(-0.7, 0.7)
            step = rnd.uniform(6, 22)
            x += math.cos(ang) * step
            y += math.sin(ang) * step
            pts.append((x, y))
        d = "M " + " L ".join(f"{px:.1f} {py:.1f}" for px, py in pts)
        out.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
                   f'opacity="{opacity}" stroke-linejoin="round"/>')
    return "".join(out)


def grain(px, amount, seed, grey=False):
    """Adds seeded noise to RGBA pixels, leaving transparency alone."""
    rnd = random.Random(seed)
    out = []
    for r, g, b, a in px:
        if a == 0:
            out.append((r, g, b, a))
            continue
        n = rnd.gauss(0, amount)
        if grey:
            v = max(0, min(255, round((r * 30 + g * 59 + b * 11) / 100 + n)))
            out.append((v, v, v, a))
        else:
            out.append((max(0, min(255, round(r + n))), max(0, min(255, round(g + n))),
                        max(0, min(255, round(b + n))), a))
    return out
