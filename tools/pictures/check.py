"""Checks the generated pictures: sizes, depths, BMP header form, GIF frame
counts and transparency, icon sizes and alpha.  Exits non-zero on a fault."""

import os
import struct
import subprocess
import sys

# name: (width, height, bits per pixel) of the window bitmaps.
BMPS = {
    "computer.bmp": (98, 121, 24),
    "clippaste.bmp": (33, 31, 4),
    "god.bmp": (464, 618, 24),
    "bigman.bmp": (289, 557, 24),
    "niceday.bmp": (289, 557, 24),
    "unsubscribe.bmp": (289, 557, 24),
    "ifthats.bmp": (285, 115, 24),
}

# name: (width, height, frames) of the transparent GIFs.
GIFS = {
    "bone38.gif": (38, 38, 1),
    "pitch1_skeleton.gif": (109, 155, 1),
    "pitch2_woman.gif": (175, 209, 35),
    "pitch3_oldman.gif": (88, 52, 7),
    "pitch4_heart.gif": (439, 28, 11),
    "pitch5_pisser.gif": (378, 54, 1),
    "pitch6_teen.gif": (80, 165, 1),
    "pitch7_prick.gif": (96, 125, 1),
}

ICONS = ["Back", "Forward", "Stop", "Refresh", "Home", "Search"]


def check_bmp(path, w, h, bpp):
    data = open(path, "rb").read()
    magic, size, r1, r2, offset = struct.unpack_from("<2sIHHI", data, 0)
    (hsize, bw, bh, planes, bits, comp, isize, _, _, used, _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    colours = 1 << bpp if bpp <= 8 else 0
    stride = ((w * bpp + 31) // 32) * 4
    want = {
        "magic": (magic, b"BM"), "file size": (size, len(data)), "reserved": ((r1, r2), (0, 0)),
        "info header size": (hsize, 40), "width": (bw, w), "height": (bh, h), "planes": (planes, 1),
        "bits": (bits, bpp), "compression": (comp, 0), "image size": (isize, stride * h),
        "pixel offset": (offset, 54 + 4 * colours), "end of pixels": (offset + stride * h, len(data)),
    }
    if colours:
        want["palette entries"] = (used, colours)
    return [f"{k} is {got!r}, want {exp!r}" for k, (got, exp) in want.items() if got != exp]


def frames_info(path):
    out = subprocess.run(["identify", "-format", "%m %w %h %W %H %A\n", path],
                         check=True, capture_output=True, text=True).stdout
    return [line.split() for line in out.strip().splitlines()]


def has_transparent(path):
    mean = subprocess.run(["convert", f"{path}[0]", "-alpha", "extract", "-format", "%[fx:minima]", "info:"],
                          check=True, capture_output=True, text=True).stdout
    return float(mean) == 0.0


def check_gif(path, w, h, frames):
    faults = []
    info = frames_info(path)
    if len(info) != frames:
        faults.append(f"{len(info)} frames, want {frames}")
    for i, (fmt, fw, fh, pw, ph, alpha) in enumerate(info):
        if fmt != "GIF":
            faults.append(f"frame {i} is {fmt}")
        if (int(pw), int(ph)) != (w, h):
            faults.append(f"frame {i} canvas {pw}x{ph}, want {w}x{h}")
    if not has_transparent(path):
        faults.append("first frame has no transparent pixel")
    return faults


def check_icon(path):
    fmt, fw, fh, _, _, alpha = frames_info(path)[0]
    faults = []
    if (fmt, fw, fh) != ("PNG", "24", "24"):
        faults.append(f"{fmt} {fw}x{fh}, want PNG 24x24")
    if alpha.lower() not in ("blend", "true") or not has_transparent(path):
        faults.append("no transparency")
    return faults


def main(root):
    cases = [(os.path.join(root, "pictures", n), lambda p, a=a: check_bmp(p, *a)) for n, a in BMPS.items()]
    cases += [(os.path.join(root, "pictures", n), lambda p, a=a: check_gif(p, *a)) for n, a in GIFS.items()]
    cases += [(os.path.join(root, "toolbar", f"{k}.png"), check_icon) for k in ICONS]
    bad = 0
    for path, check in cases:
        faults = check(path) if os.path.exists(path) else ["missing"]
        print(("ok   " if not faults else "FAIL ") + os.path.relpath(path, root)
              + "".join(f"\n     {f}" for f in faults))
        bad += bool(faults)
    return 1 if bad else 0


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")))
