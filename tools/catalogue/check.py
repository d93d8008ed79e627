#!/usr/bin/env python3
"""Checks the formats of the generated catalogue bitmaps and icons.

usage: check.py [REPO_ROOT]
BMP files carry a 14-byte file header before the DIB; the DIB itself
(40-byte info header, palette, pixel rows) is the resource size below.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import TABLE  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
FAIL = []


def expect(cond, what):
    if not cond:
        FAIL.append(what)


def check_bmp(path, w, h, bits, dib_size):
    d = open(path, "rb").read()
    magic, fsize, _, _, off = struct.unpack("<2sIHHI", d[:14])
    hsize, bw, bh, planes, bpp, comp, isize, _, _, used, _ = struct.unpack("<IiiHHIIiiII", d[14:54])
    colours = 1 << bits if bits <= 8 else 0
    got = (magic, fsize, len(d) - 14, off, hsize, bw, bh, planes, bpp, comp)
    want = (b"BM", len(d), dib_size, 54 + 4 * colours, 40, w, h, 1, bits, 0)
    expect(got == want, f"{path}: {got} != {want}")


def png_info(path):
    d = open(path, "rb").read()
    w, h, depth, ctype = struct.unpack(">IIBB", d[16:26])
    return w, h, depth, ctype, b"tRNS" in d


def main():
    ids = [i for row in TABLE for i in row]
    expect(sorted(ids) == [i for i in range(107, 158) if i != 126], "picture table ids")
    for i in ids:
        path = os.path.join(ROOT, "assets", "bitmaps", f"{i}.bmp")
        if i == 127:
            check_bmp(path, 150, 125, 8, 40 + 1024 + 152 * 125)      # 20,064
        elif i == 120:
            check_bmp(path, 150, 100, 24, 40 + 452 * 100)            # 45,240
        else:
            check_bmp(path, 150, 125, 24, 40 + 452 * 125)            # 56,540
    check_bmp(os.path.join(ROOT, "assets", "pictures", "logo48.bmp"), 48, 48, 4, 40 + 64 + 24 * 48)

    icons = os.path.join(ROOT, "assets", "icons")
    # palette PNGs with transparency: at most 256 colours
    pngs = [("quorvix32.png", 32, 32), ("../pictures/tiphand.png", 71, 60)]
    pngs += [(f"hicolor/{n}x{n}/quorvix.png", n, n) for n in (16, 22, 24, 32, 48, 64, 128, 256)]
    for name, w, h in pngs:
        info = png_info(os.path.join(icons, name))
        expect(info == (w, h, 8, 3, True), f"{name}: {info}")

    d = open(os.path.join(icons, "quorvix.ico"), "rb").read()
    _, kind, n = struct.unpack("<HHH", d[:6])
    expect((kind, n) == (1, 3), f"ico header {kind} {n}")
    sizes = []
    for k in range(n):
        w, h, _, _, planes, bpp, size, off = struct.unpack("<BBBBHHII", d[6 + 16 * k:22 + 16 * k])
        hsize, bw, bh, _, dbpp, comp = struct.unpack("<IiiHHI", d[off:off + 20])
        expect((hsize, bw, bh, dbpp, comp, bpp) == (40, w, 2 * h, 8, 0, 8), f"ico image {w}: {hsize} {dbpp}")
        mask = ((w + 31) // 32) * 4 * h
        expect(size == 40 + 1024 + ((w + 3) & ~3) * h + mask, f"ico image {w} size {size}")
        sizes.append(w)
    expect(sizes == [16, 32, 48], f"ico sizes {sizes}")
    svg = open(os.path.join(icons, "quorvix.svg")).read()
    expect('width="32" height="32"' in svg, "quorvix.svg size")

    for f in FAIL:
        print("FAIL", f)
    print("ok" if not FAIL else f"{len(FAIL)} failures")
    return 1 if FAIL else 0


if __name__ == "__main__":
    sys.exit(main())
