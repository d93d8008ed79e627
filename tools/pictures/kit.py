"""Rendering and file-writing helpers for the window pictures.

SVG text is rendered by rsvg-convert; ImageMagick turns the PNG into raw
RGBA bytes and assembles GIFs.  BMP files are written here so their headers
are exactly the classic 14-byte file header plus a 40-byte info header.
"""

import os
import struct
import subprocess
import tempfile

Pixels = list  # flat list of (r, g, b, a) tuples, row-major, top row first


def svg_doc(w, h, body, vw=None, vh=None):
    """Wraps drawing commands in an SVG document of w x h pixels."""
    vw = w if vw is None else vw
    vh = h if vh is None else vh
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {vw} {vh}">{body}</svg>')


def render(svg, w, h):
    """Renders SVG text to a w x h list of RGBA tuples (straight alpha)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        png = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h),
                        "-o", png, src], check=True)
        raw = subprocess.run(["convert", png, "-depth", "8", "rgba:-"],
                             check=True, capture_output=True).stdout
    if len(raw) != w * h * 4:
        raise RuntimeError(f"unexpected raster size {len(raw)} for {w}x{h}")
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def flatten(px, bg):
    """Composites RGBA pixels over an opaque background colour."""
    out = []
    for r, g, b, a in px:
        if a == 255:
            out.append((r, g, b, 255))
        else:
            k = a / 255.0
            out.append((round(r * k + bg[0] * (1 - k)),
                        round(g * k + bg[1] * (1 - k)),
                        round(b * k + bg[2] * (1 - k)), 255))
    return out


def harden(px, matte, cut=96):
    """Makes alpha binary for GIF: soft edges are blended onto the colour the
    picture will sit on, faint ones become fully transparent."""
    out = []
    for r, g, b, a in px:
        if a < cut:
            out.append((0, 0, 0, 0))
        elif a == 255:
            out.append((r, g, b, 255))
        else:
            k = a / 255.0
            out.append((round(r * k + matte[0] * (1 - k)),
                        round(g * k + matte[1] * (1 - k)),
                        round(b * k + matte[2] * (1 - k)), 255))
    return out


def write_bmp24(path, w, h, px):
    """Writes an uncompressed 24-bit bottom-up BMP."""
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = px[y * w + x][:3]
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    _write_bmp(path, w, h, 24, b"", b"".join(rows))


def write_bmp4(path, w, h, indices, palette):
    """Writes an uncompressed 4-bit BMP from palette indices (16 colours)."""
    if len(palette) != 16:
        raise ValueError("a 4-bit BMP needs 16 palette entries")
    stride = ((w + 1) // 2 + 3) & ~3
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(0, w, 2):
            hi = indices[y * w + x]
            lo = indices[y * w + x + 1] if x + 1 < w else 0
            row.append((hi << 4) | lo)
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    _write_bmp(path, w, h, 4, pal, b"".join(rows))


def _write_bmp(path, w, h, bpp, palette, data):
    offset = 14 + 40 + len(palette)
    colours = len(palette) // 4
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, len(data),
                       2835, 2835, colours, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(head + info + palette + data)


def write_gif(path, w, h, frames, delay_cs):
    """Writes an animated (or single-frame) GIF from RGBA frames whose alpha
    is already binary.  delay_cs is the frame delay in hundredths of a second,
    a number or a list with one delay per frame."""
    if not isinstance(delay_cs, (list, tuple)):
        delay_cs = [delay_cs] * len(frames)
    with tempfile.TemporaryDirectory() as tmp:
        args = ["convert", "-dispose", "Background"]
        for i, px in enumerate(frames):
            raw = os.path.join(tmp, f"f{i:03d}.rgba")
            with open(raw, "wb") as f:
                f.write(bytes(c for p in px for c in p))
            args += ["-delay", str(delay_cs[i]), "-size", f"{w}x{h}",
                     "-depth", "8", f"rgba:{raw}"]
        args += ["-loop", "0", path]
        subprocess.run(args, check=True)


def write_png(path, w, h, px):
    """Writes an RGBA PNG (for the toolbar icons)."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "f.rgba")
        with open(raw, "wb") as f:
            f.write(bytes(c for p in px for c in p))
        subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8",
                        f"rgba:{raw}", "-strip", f"PNG32:{path}"], check=True)


def bgr_colour(value):
    """Turns a &H00BBGGRR& colour number into an (r, g, b) tuple."""
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)
