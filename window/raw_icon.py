#!/usr/bin/env python3
"""Writes a PNG's pixels as the window reads them: premultiplied ARGB32, one
32-bit word per pixel in little-endian order, rows top to bottom. Decoding a PNG
at start cost more than the rest of mapping the window; raw pixels cost nothing.
Takes the 8-bit RGBA, non-interlaced PNGs that rsvg-convert writes.

Usage: raw_icon.py IN.png OUT.argb
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"{path}: only 8-bit RGBA, non-interlaced")
    return width, height, zlib.decompress(idat)


def unfilter(width, height, raw):
    stride, rows, prior = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prior[x]
            c = prior[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        prior = line
    return rows


def main():
    width, height, raw = read_png(sys.argv[1])
    out = bytearray()
    for line in unfilter(width, height, raw):
        for x in range(0, len(line), 4):
            r, g, b, alpha = line[x : x + 4]
            # Rounded as Qt premultiplies, so that the pixels equal Qt's own reading.
            premultiplied = [(v * alpha + ((v * alpha) >> 8) + 0x80) >> 8 for v in (r, g, b)]
            out += struct.pack("<I", (alpha << 24) | (premultiplied[0] << 16)
                               | (premultiplied[1] << 8) | premultiplied[2])
    with open(sys.argv[2], "wb") as f:
        f.write(out)


main()
