"""Generates the stamp catalogue bitmaps and the program's icon family.

usage: gen.py REPO_ROOT WORK_DIR
"""
import os
import random
import subprocess
import sys

import figures
import hand
import imgio
import pixelart

W, H = 150, 125

# rows are image styles, columns sentiments
TABLE = [
    [133, 134, 135, 136, 137],  # Lady
    [127, 107, 108, 109, 110],  # Icon
    [111, 112, 113, 114, 115],  # Bare
    [116, 117, 118, 119, 120],  # Attitude
    [121, 122, 123, 124, 125],  # Aristocratic
    [128, 129, 130, 131, 132],  # B&W
    [138, 139, 140, 141, 142],  # Pink
    [143, 144, 145, 146, 147],  # Medium
    [148, 149, 150, 151, 152],  # Dark
    [153, 154, 155, 156, 157],  # Darkest
]
CAPTIONS = [None, "Res Ipso Loquitur", "Fuck You", "Up Your Ass", "A Gauche, A Droit"]
CAPTION_SIZE = [0, 19, 23, 22, 19]
OWNER = "Virtual Quorvix\u00ae 1.4 \u2022 Emotionally Correct"
OWNED_STYLES = {0, 1, 5, 6, 7, 8, 9}
FILLS = {5: "#ffffff", 6: "#ffa6bc", 7: "#f2cf9e", 8: "#a0673a", 9: "#6a2c1e"}
MAGENTA = "#e81ec8"
LADY = dict(nails="long", fw=11.5, slim=0.8, cuff="lace", jewel=True)


def caption(text, size, y, w=W):
    # the black-letter capital I reads as a J; borrow a bold roman one
    t = text.replace("&", "&amp;").replace(
        "I", f'<tspan font-family="C059" font-weight="bold" font-size="{size * 0.83:.1f}">I</tspan>')
    return (f'<text x="{w / 2}" y="{y}" font-family="Blankenburg_UNZ1A" font-size="{size}" '
            f'text-anchor="middle" fill="#000">{t}</text>')


def owner_line(y=H - 3):
    return (f'<text x="{W / 2}" y="{y}" font-family="DejaVu Sans Condensed" font-size="6.6" '
            f'text-anchor="middle" fill="#333">{OWNER.replace("&", "&amp;")}</text>')


def drawn_hand(style, x, y, h, mirror=False):
    if style == 0:
        return hand.svg(x, y, h, skin="#ffffff", lw=2.0, nail_fill="#d8101c", mirror=mirror, **LADY)
    return hand.svg(x, y, h, skin=FILLS[style], lw=2.5, nail_fill="#ffffff" if style != 5 else None,
                    cuff_fill="#ffffff", mirror=mirror)


def hand_width(style, h):
    if style == 0:
        return hand.width(h, **LADY)
    return hand.width(h)


def scene(style, sent):
    """SVG document (and size) for one catalogue picture."""
    w, h = W, H
    if (style, sent) == (3, 4):
        h = 100
    bg = MAGENTA if style == 3 else "#ffffff"
    body = []
    defs = figures.GENT_DEFS if style == 4 else ""
    cap = CAPTIONS[sent]
    owned = sent == 0 and style in OWNED_STYLES
    # vertical room for the figure
    top = 3
    fig_bottom = h - 25 if cap else (h - 11 if owned else h - 3)
    fh = fig_bottom - top
    pair = sent == 4
    if style in (0, 5, 6, 7, 8, 9):
        fw = hand_width(style, fh)
        if pair:
            gap = 10
            x0 = (w - 2 * fw - gap) / 2
            body.append(drawn_hand(style, x0, top, fh, mirror=True))
            body.append(drawn_hand(style, x0 + fw + gap, top, fh))
        else:
            body.append(drawn_hand(style, (w - fw) / 2, top, fh))
    elif style == 1:
        g = pixelart.grid(32, 32, **pixelart.ICON)
        g = pixelart.crop(g)
        sc = 3
        gw, gh = len(g[0]) * sc, len(g) * sc
        if pair:
            gap = 8
            x0 = (w - 2 * gw - gap) // 2
            body.append(pixelart.svg_rects(pixelart.mirror(g), x0, top, sc))
            body.append(pixelart.svg_rects(g, x0 + gw + gap, top, sc))
        else:
            body.append(pixelart.svg_rects(g, (w - gw) // 2, top + max(0, (fh - gh) // 2), sc))
    elif style == 2:
        bw = 72 * fh / 124
        if pair:
            gap = 12
            x0 = (w - 2 * bw - gap) / 2
            body.append(figures.skeleton(x0, top, fh, mirror=True))
            body.append(figures.skeleton(x0 + bw + gap, top, fh))
        else:
            body.append(figures.skeleton((w - bw) / 2, top, fh))
    else:
        draw = figures.dude if style == 3 else figures.gent
        if pair:
            fh2 = min(fh, 75 * 104 / figures.BOX_W)
            fw2 = fh2 * figures.BOX_W / 104
            body.append(draw(0, top, fh2, mirror=True))
            body.append(draw(w - fw2, top, fh2))
        else:
            fw2 = fh * figures.BOX_W / 104
            body.append(draw((w - fw2) / 2, top, fh))
    if cap:
        body.append(caption(cap, CAPTION_SIZE[sent], h - 7, w))
    elif owned:
        body.append(owner_line(h - 3))
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><defs>{defs}</defs>'
           f'<rect width="{w}" height="{h}" fill="{bg}"/>{"".join(body)}</svg>')
    return doc, w, h


def render(svg_text, w, h, work, name):
    src = os.path.join(work, name + ".svg")
    png = os.path.join(work, name + ".png")
    with open(src, "w") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), src, "-o", png], check=True)
    return png


def photograph(rows, seed):
    """Greyscale with film grain and a soft vignette."""
    rnd = random.Random(seed)
    h, w = len(rows), len(rows[0])
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, (r, g, b) in enumerate(row):
            v = 0.3 * r + 0.59 * g + 0.11 * b
            dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
            v *= 1.0 - 0.22 * max(0.0, dx * dx + dy * dy - 0.35)
            v += rnd.gauss(0, 9)
            v = 30 + v * 0.86  # lifted blacks, softened whites
            c = max(0, min(255, int(v)))
            line.append((c, c, c))
        out.append(line)
    return out


def write_catalogue(root, work):
    dest = os.path.join(root, "assets", "bitmaps")
    os.makedirs(dest, exist_ok=True)
    for style, ids in enumerate(TABLE):
        for sent, pid in enumerate(ids):
            doc, w, h = scene(style, sent)
            png = render(doc, w, h, work, f"{pid}")
            rows = imgio.flatten(imgio.read_png(png)[2])
            if style == 4:
                rows = photograph(rows, pid)
                imgio.write_png(png, rows)
            path = os.path.join(dest, f"{pid}.bmp")
            if pid == 127:
                pal, idx = imgio.index_colours(rows, 256)
                imgio.write_bmp_indexed(path, idx, pal, 8)
            else:
                imgio.write_bmp24(path, rows)


def write_icons(root, work):
    icons = os.path.join(root, "assets", "icons")
    os.makedirs(icons, exist_ok=True)
    g32 = pixelart.grid(32, 32, **pixelart.ICON)
    with open(os.path.join(icons, "quorvix.svg"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32" '
                'shape-rendering="crispEdges">\n' + pixelart.svg_rects(g32) + "\n</svg>\n")
    pixelart.write_png(os.path.join(icons, "quorvix32.png"), g32)
    ico = []
    for n in (16, 22, 24, 32, 48, 64, 128, 256):
        d = os.path.join(icons, "hicolor", f"{n}x{n}")
        os.makedirs(d, exist_ok=True)
        g = pixelart.icon_grid(n)
        pixelart.write_png(os.path.join(d, "quorvix.png"), g)
        if n in (16, 32, 48):
            ico.append(pixelart.indexed(g) + (0,))
    imgio.write_ico8(os.path.join(icons, "quorvix.ico"), [(r, [p[:3] for p in pal], c) for r, pal, c in ico])

    pics = os.path.join(root, "assets", "pictures")
    os.makedirs(pics, exist_ok=True)
    g48 = pixelart.icon_grid(48)
    rows = [[pixelart.PALETTE[k] if k != "." else (255, 255, 255) for k in row] for row in g48]
    pal, idx = imgio.index_colours(rows, 16)
    imgio.write_bmp_indexed(os.path.join(pics, "logo48.bmp"), idx, pal, 4)
    gt = pixelart.grid(71, 60, pad=1, **pixelart.ICON)
    pixelart.write_png(os.path.join(pics, "tiphand.png"), gt)


def main():
    root, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    write_catalogue(root, work)
    write_icons(root, work)


if __name__ == "__main__":
    main()
