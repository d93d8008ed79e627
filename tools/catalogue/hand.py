"""Parametric hand making the gesture, drawn as SVG fragments.

Unit space: about 72 x 120, middle fingertip at y=0, wrist edge at y=120.
The back of the hand faces the viewer; index on the left, thumb folded
across the knuckles from the left.
"""


def rrect(x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    return (f"M{x0 + r:.2f},{y0:.2f} H{x1 - r:.2f} A{r:.2f},{r:.2f} 0 0 1 {x1:.2f},{y0 + r:.2f} "
            f"V{y1 - r:.2f} A{r:.2f},{r:.2f} 0 0 1 {x1 - r:.2f},{y1:.2f} H{x0 + r:.2f} "
            f"A{r:.2f},{r:.2f} 0 0 1 {x0:.2f},{y1 - r:.2f} V{y0 + r:.2f} A{r:.2f},{r:.2f} 0 0 1 {x0 + r:.2f},{y0:.2f} Z")


def finger(x0, x1, y0, y1, rb=3.0):
    """Finger with a round top and squarer bottom."""
    r = (x1 - x0) / 2
    return (f"M{x0:.2f},{y1 - rb:.2f} V{y0 + r:.2f} A{r:.2f},{r:.2f} 0 0 1 {x1:.2f},{y0 + r:.2f} "
            f"V{y1 - rb:.2f} Q{x1:.2f},{y1:.2f} {x1 - rb:.2f},{y1:.2f} H{x0 + rb:.2f} Q{x0:.2f},{y1:.2f} {x0:.2f},{y1 - rb:.2f} Z")


DEFAULT = dict(
    fw=15.0,        # middle finger width
    slim=1.0,       # horizontal squeeze of the folded fingers and palm
    nails="round",  # "round", "long" or None
    cuff="shirt",   # "shirt", "lace", "sleeve" or None
    jewel=False,    # a ring with a stone on the ring finger
)


def parts(**kw):
    """Drawing pieces in painter's order: (role, path) with roles
    skin, nail, crease, cuff, cuffline."""
    p = dict(DEFAULT, **kw)
    s = p["slim"]
    cx = 36.0

    def X(x):  # squeeze around the middle axis
        return cx + (x - cx) * s

    fw = p["fw"]
    m0, m1 = cx - fw / 2, cx + fw / 2
    out = []
    # cuff goes behind the palm
    cuff = p["cuff"]
    if cuff == "sleeve":
        out.append(("cuff", rrect(X(8), 100, X(64), 124, 3)))
        out.append(("cuffline", f"M{X(14):.2f},108 H{X(58):.2f}"))
    # back of the hand
    out.append(("skin", f"M{X(11):.2f},58 C{X(7):.2f},78 {X(11):.2f},96 {X(17):.2f},104 "
                        f"L{X(56):.2f},104 C{X(63):.2f},94 {X(67):.2f},80 {X(66):.2f},60 Z"))
    if cuff in ("shirt", "lace"):
        out.append(("cuff", rrect(X(15), 99, X(58), 121, 2.5)))
        if cuff == "shirt":
            out.append(("cuffline", f"M{X(15):.2f},104 H{X(58):.2f}"))
            out.append(("button", f"M{X(49):.2f},112 a2.2,2.2 0 1 0 0.01,0 Z"))
        else:
            for i in range(8):
                x = X(15) + (X(58) - X(15)) * (i + 0.5) / 8
                out.append(("cuffline", f"M{x - 2.6:.2f},121 a2.6,2.6 0 0 0 5.2,0"))
            out.append(("cuffline", f"M{X(15):.2f},106 H{X(58):.2f}"))
    # raised middle finger
    out.append(("skin", finger(m0, m1, 0, 78)))
    out.append(("crease", f"M{m0 + 3:.2f},27 q{fw / 2 - 3:.2f},2.5 {fw - 6:.2f},0"))
    out.append(("crease", f"M{m0 + 3.5:.2f},31 q{fw / 2 - 3.5:.2f},1.8 {fw - 7:.2f},0"))
    out.append(("crease", f"M{m0 + 3:.2f},50 q{fw / 2 - 3:.2f},2.5 {fw - 6:.2f},0"))
    if p["nails"] == "round":
        out.append(("nail", rrect(m0 + 2.8, 2.6, m1 - 2.8, 14, 4)))
    elif p["nails"] == "long":
        # almond nail reaching past the fingertip
        out.append(("nail", f"M{m0 + 2:.2f},14 C{m0 + 1.5:.2f},2 {cx - 1:.2f},-7 {cx:.2f},-11 "
                            f"C{cx + 1:.2f},-7 {m1 - 1.5:.2f},2 {m1 - 2:.2f},14 Q{cx:.2f},17 {m0 + 2:.2f},14 Z"))
    # folded fingers, back to front
    for (a, b, top, bot) in ((57, 69, 49, 86), (43, 59, 41, 86), (12, 30, 37, 84)):
        a, b = X(a), X(b)
        out.append(("skin", finger(a, b, top, bot, 5)))
        w = b - a
        out.append(("crease", f"M{a + w * 0.28:.2f},{top + 9:.2f} q{w * 0.22:.2f},2 {w * 0.44:.2f},0"))
        if p["jewel"] and top == 41:
            out.append(("jewel", f"M{a:.2f},58 Q{a + w / 2:.2f},61 {b:.2f},58 V63 Q{a + w / 2:.2f},66 {a:.2f},63 Z"))
            out.append(("stone", f"M{a + w / 2:.2f},55.5 l3.2,4 -3.2,4 -3.2,-4 Z"))
    # thumb folded across
    out.append(("skin", f"M{X(4):.2f},75 C{X(3):.2f},66 {X(10):.2f},64 {X(19):.2f},65 L{X(41):.2f},68 "
                        f"C{X(49):.2f},69 {X(50):.2f},81 {X(42):.2f},82 L{X(18):.2f},86 C{X(9):.2f},88 {X(4):.2f},83 {X(4):.2f},75 Z"))
    out.append(("crease", f"M{X(24):.2f},70 q-2,5 0,11"))
    if p["nails"] == "round":
        out.append(("nail", f"M{X(35):.2f},70 L{X(41):.2f},70.5 C{X(45.5):.2f},71 {X(45.5):.2f},79 {X(41):.2f},79.5 L{X(35):.2f},80 Q{X(33):.2f},75 {X(35):.2f},70 Z"))
    elif p["nails"] == "long":
        out.append(("nail", f"M{X(35):.2f},70 L{X(42):.2f},70.5 C{X(47):.2f},71 {X(51):.2f},73.5 {X(53):.2f},75.5 "
                            f"C{X(51):.2f},77.5 {X(47):.2f},80 {X(42):.2f},80 L{X(35):.2f},80.5 Q{X(33):.2f},75 {X(35):.2f},70 Z"))
    return out


def bbox(**kw):
    p = dict(DEFAULT, **kw)
    s = p["slim"]
    top = -11 if p["nails"] == "long" else 0
    bot = 124 if p["cuff"] == "sleeve" else 121
    return (36 - 33 * s, top, 36 + 33 * s + (3 if p["nails"] == "long" else 0), bot)


def svg(x, y, h, *, skin="#ffffff", line="#000000", lw=2.5, nail_fill=None, cuff_fill="#ffffff",
        mirror=False, crease=None, **kw):
    """SVG group drawing the hand with its top at (x, y), h pixels tall.
    lw is the outline width in output pixels."""
    bx0, by0, bx1, by1 = bbox(**kw)
    s = h / (by1 - by0)
    u = lw / s
    nail_fill = nail_fill or skin
    crease = crease or line
    sx = -s if mirror else s
    ox = x + (bx1 - bx0) * s + bx0 * s if mirror else x - bx0 * s
    g = [f'<g transform="translate({ox:.2f},{y - by0 * s:.2f}) scale({sx:.4f},{s:.4f})" '
         f'stroke-linejoin="round" stroke-linecap="round">']
    for role, d in parts(**kw):
        if role == "skin":
            g.append(f'<path d="{d}" fill="{skin}" stroke="{line}" stroke-width="{u:.3f}"/>')
        elif role == "nail":
            g.append(f'<path d="{d}" fill="{nail_fill}" stroke="{line}" stroke-width="{u * 0.6:.3f}"/>')
        elif role == "cuff":
            g.append(f'<path d="{d}" fill="{cuff_fill}" stroke="{line}" stroke-width="{u:.3f}"/>')
        elif role == "jewel":
            g.append(f'<path d="{d}" fill="#f2c230" stroke="{line}" stroke-width="{u * 0.5:.3f}"/>')
        elif role == "stone":
            g.append(f'<path d="{d}" fill="#7fd8ff" stroke="{line}" stroke-width="{u * 0.45:.3f}"/>')
        elif role == "button":
            g.append(f'<path d="{d}" fill="{line}"/>')
        else:
            g.append(f'<path d="{d}" fill="none" stroke="{crease}" stroke-width="{u * 0.5:.3f}"/>')
    g.append("</g>")
    return "\n".join(g)


def width(h, **kw):
    bx0, by0, bx1, by1 = bbox(**kw)
    return (bx1 - bx0) * h / (by1 - by0)
