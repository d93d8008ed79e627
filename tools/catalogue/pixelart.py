"""The program's icon: the hand turned into coarse pixel art at any size.

The parametric hand is rendered small with anti-aliasing; every pixel is
then snapped to a tiny palette and the silhouette gets a solid one-pixel
black outline.
"""
import os
import subprocess
import tempfile

import hand
import imgio

PALETTE = {
    "K": (0, 0, 0),          # outline
    "P": (255, 150, 178),    # skin
    "S": (222, 96, 132),     # shade
    "N": (255, 226, 234),    # nail
    "C": (255, 255, 255),    # cuff
}
SKIN = "#ff96b2"


def _render(svg, w, h):
    with tempfile.TemporaryDirectory() as d:
        src, png = os.path.join(d, "a.svg"), os.path.join(d, "a.png")
        open(src, "w").write(svg)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), src, "-o", png], check=True)
        return imgio.read_png(png)[2]


def _coverage(d_list, transform, w, h):
    paths = "".join(f'<path d="{d}" fill="#000"/>' for d in d_list)
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
           f'<g transform="{transform}">{paths}</g></svg>')
    return [[a >= 128 for (_, _, _, a) in row] for row in _render(doc, w, h)]


def grid(w, h, pad=0, **kw):
    """Rows of palette keys ('.' = transparent) for a w x h picture.

    Every piece of the hand is rasterised on its own; the topmost piece
    owns a pixel, and a pixel turns black where it touches a piece lower in
    the stack (or the background), so each piece keeps its own outline."""
    kw = dict(dict(nails="round", cuff="shirt"), **kw)
    bx0, by0, bx1, by1 = hand.bbox(**kw)
    s = (h - 2 * pad) / (by1 - by0)
    ox = (w - (bx1 - bx0) * s) / 2 - bx0 * s
    tr = f"translate({ox:.3f},{pad - by0 * s:.3f}) scale({s:.5f})"
    pieces = [(r, d) for r, d in hand.parts(**kw) if r in ("skin", "cuff", "nail")]
    label = [[-1] * w for _ in range(h)]
    for z, (role, d) in enumerate(pieces):
        m = _coverage([d], tr, w, h)
        for y in range(h):
            for x in range(w):
                if m[y][x]:
                    label[y][x] = z
    fill = {"skin": "P", "cuff": "C", "nail": "N"}
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            z = label[y][x]
            if z < 0:
                row.append(".")
                continue
            nb = [label[y + dy][x + dx] if 0 <= y + dy < h and 0 <= x + dx < w else -1
                  for dy, dx in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            role = pieces[z][0]
            if role == "nail":
                row.append("K" if -1 in nb else "N")
            elif any(n < z and not (n >= 0 and pieces[n][0] == "nail") for n in nb):
                row.append("K")
            else:
                row.append(fill[role])
        out.append(row)
    # shade the right-hand edge of the skin
    for y in range(h):
        for x in range(w - 1):
            if out[y][x] == "P" and out[y][x + 1] == "K" and x > 0 and out[y][x - 1] == "P":
                out[y][x] = "S"
    return out


def rgba_rows(g):
    return [[(0, 0, 0, 0) if k == "." else PALETTE[k] + (255,) for k in row] for row in g]


def svg_rects(g, x0=0, y0=0, scale=1):
    """The grid as crisp SVG rectangles, one run per row and colour."""
    out = []
    for y, row in enumerate(g):
        x = 0
        while x < len(row):
            k = row[x]
            n = 1
            while x + n < len(row) and row[x + n] == k:
                n += 1
            if k != ".":
                r, gg, b = PALETTE[k]
                out.append(f'<rect x="{x0 + x * scale}" y="{y0 + y * scale}" width="{n * scale}" '
                           f'height="{scale}" fill="#{r:02x}{gg:02x}{b:02x}"/>')
            x += n
    return "\n".join(out)


if __name__ == "__main__":
    for n in (16, 22, 24, 32, 48):
        print(n)
        for row in grid(n, n):
            print("".join(row))


def preview(path, sizes=(16, 22, 24, 32, 48, 64), scale=6, **kw):
    parts = []
    x = 0
    for n in sizes:
        parts.append(f'<rect x="{x}" y="0" width="{n * scale}" height="{n * scale}" fill="#9cf"/>')
        parts.append(svg_rects(grid(n, n, **kw), x, 0, scale))
        x += n * scale + 10
    doc = f'<svg xmlns="http://www.w3.org/2000/svg" width="{x}" height="{64 * scale}">{"".join(parts)}</svg>'
    open(path, "w").write(doc)


# the icon's proportions: chunkier below 32 pixels, without the cuff
ICON = dict(fw=21, slim=1.2)
SMALL = dict(fw=25, slim=1.3, cuff=None)


def icon_grid(n):
    return grid(n, n, **(ICON if n >= 32 else SMALL))


def crop(g):
    cols = [x for x in range(len(g[0])) if any(row[x] != "." for row in g)]
    rows = [row for row in g if any(k != "." for k in row)]
    return [row[cols[0]:cols[-1] + 1] for row in rows]


def mirror(g):
    return [list(reversed(row)) for row in g]


def indexed(g):
    """(index_rows, palette) with index 0 transparent; palette as RGBA."""
    keys = ["."] + list(PALETTE)
    pal = [(255, 255, 255, 0)] + [PALETTE[k] + (255,) for k in PALETTE]
    lut = {k: i for i, k in enumerate(keys)}
    return [[lut[k] for k in row] for row in g], pal


def write_png(path, g):
    rows, pal = indexed(g)
    imgio.write_png_indexed(path, rows, pal)
