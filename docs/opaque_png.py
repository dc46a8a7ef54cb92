#!/usr/bin/env python3
"""Re-encodes an opaque 8-bit RGBA or RGB PNG as RGB at the highest compression, pixel for
pixel: the contact sheet pip-render writes is opaque, and its alpha bytes and fast
compression more than double the file the README shows.
Usage: opaque_png.py IN.png OUT.png"""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        yield data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_rows(path):
    data = open(path, "rb").read()
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or interlace != 0 or colour not in (2, 6):
        sys.exit(f"{path}: not a non-interlaced 8-bit RGB or RGBA PNG")
    bpp = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            line[x] = (line[x] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        if bpp == 4 and any(alpha != 255 for alpha in line[3::4]):
            sys.exit(f"{path}: not opaque")
        rows.append(line if bpp == 3 else bytearray(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return width, height, rows


def write_rows(path, width, height, rows):
    # The "up" filter on every row: the sheet's gradients change little from row to row.
    above = [bytearray(len(rows[0]))] + rows[:-1]
    raw = b"".join(b"\x02" + bytes((r - p) & 255 for r, p in zip(row, up)) for row, up in zip(rows, above))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_rows(sys.argv[2], *read_rows(sys.argv[1]))
