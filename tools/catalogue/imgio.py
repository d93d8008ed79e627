"""Minimal PNG reader and BMP writer (standard library only).

BMP files are written with a 14-byte file header and a 40-byte
BITMAPINFOHEADER, one plane, BI_RGB, bottom-up rows padded to 4 bytes.
"""
import struct
import zlib


def read_png(path):
    """Return (width, height, rows) with rows as lists of (r, g, b, a)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, (path, depth, ctype)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        prev = line
        if bpp == 4:
            rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        else:
            rows.append([tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3)])
    return w, h, rows


def flatten(rows, bg=(255, 255, 255)):
    """Composite RGBA rows over an opaque background colour."""
    out = []
    for row in rows:
        r2 = []
        for r, g, b, a in row:
            r2.append(tuple((c * a + k * (255 - a) + 127) // 255 for c, k in zip((r, g, b), bg)))
        out.append(r2)
    return out


def _headers(w, h, bits, ncolours, image_size):
    off = 14 + 40 + 4 * ncolours
    fh = struct.pack("<2sIHHI", b"BM", off + image_size, 0, 0, off)
    ih = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, image_size, 2835, 2835, ncolours, 0)
    return fh + ih


def write_bmp24(path, rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    with open(path, "wb") as f:
        f.write(_headers(w, h, 24, 0, len(body)) + body)


def write_bmp_indexed(path, index_rows, palette, bits):
    """index_rows: rows of palette indexes; palette: list of (r, g, b).
    bits 8 or 4; the palette is padded to 2**bits entries."""
    n = 1 << bits
    assert len(palette) <= n
    pal = list(palette) + [(0, 0, 0)] * (n - len(palette))
    h, w = len(index_rows), len(index_rows[0])
    stride = ((w * bits + 31) // 32) * 4
    body = bytearray()
    for row in reversed(index_rows):
        if bits == 8:
            line = bytearray(row)
        else:
            line = bytearray()
            for i in range(0, w, 2):
                hi = row[i]
                lo = row[i + 1] if i + 1 < w else 0
                line.append((hi << 4) | lo)
        body += line + bytes(stride - len(line))
    ptab = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
    with open(path, "wb") as f:
        f.write(_headers(w, h, bits, n, len(body)) + ptab + body)


def index_colours(rows, limit):
    """Map an RGB image to (palette, index_rows); coarsens the colours
    until at most `limit` remain."""
    shift = 0
    while True:
        q = [[tuple(min(255, ((c >> shift) << shift) + (1 << shift >> 1)) for c in p) for p in row] for row in rows]
        colours = sorted({p for row in q for p in row})
        if len(colours) <= limit:
            lut = {c: i for i, c in enumerate(colours)}
            return colours, [[lut[p] for p in row] for row in q]
        shift += 1


def write_png(path, rows, alpha=False):
    """Write RGB (or RGBA with alpha=True) rows as an 8-bit PNG."""
    h, w = len(rows), len(rows[0])
    ctype, n = (6, 4) if alpha else (2, 3)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw += bytes(p[:n])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, ctype, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_png_indexed(path, index_rows, palette):
    """8-bit palette PNG; palette entries are (r, g, b, a)."""
    h, w = len(index_rows), len(index_rows[0])
    raw = bytearray()
    for row in index_rows:
        raw.append(0)
        raw += bytes(row)
    plte = b"".join(bytes(p[:3]) for p in palette)
    trns = bytes(p[3] for p in palette)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
                + chunk(b"PLTE", plte) + chunk(b"tRNS", trns)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_ico8(path, images):
    """Windows icon of 8-bit images. images: list of (index_rows, palette,
    transparent_index); each becomes a 256-colour DIB with an AND mask."""
    blobs = []
    for rows, palette, clear in images:
        h, w = len(rows), len(rows[0])
        pal = list(palette) + [(0, 0, 0)] * (256 - len(palette))
        xor_stride = (w + 3) & ~3
        and_stride = ((w + 31) // 32) * 4
        xor, mask = bytearray(), bytearray()
        for row in reversed(rows):
            xor += bytes(row) + bytes(xor_stride - w)
            bits = bytearray(and_stride)
            for x, i in enumerate(row):
                if i == clear:
                    bits[x >> 3] |= 0x80 >> (x & 7)
            mask += bits
        head = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
        blobs.append((w, h, head + b"".join(bytes((b, g, r, 0)) for r, g, b in pal) + xor + mask))
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for w, h, blob in blobs:
        out += struct.pack("<BBBBHHII", w & 255, h & 255, 0, 0, 1, 8, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(b for _, _, b in blobs))
