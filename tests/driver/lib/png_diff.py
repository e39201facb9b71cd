#!/usr/bin/env python3
"""Compares two PNG screenshots pixel by pixel.

Usage: png_diff.py A.png B.png [TOLERANCE] [MAX_SHARE] [BLOCK]
Prints the share of pixels whose channels differ by more than TOLERANCE (default 8 of 255)
and exits 1 when that share is above MAX_SHARE (default 0.001) or the sizes differ. With BLOCK
above 1, blocks of BLOCK x BLOCK pixels are averaged first and compared as one pixel each: two
renderers that place an edge half a pixel apart then agree, a picture that moved does not.
Reads 8-bit RGB and RGBA non-interlaced PNGs, the kind the game writes; no libraries needed.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise SystemExit(f"{path}: only 8-bit RGB/RGBA non-interlaced PNGs are compared")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def averaged(img, block):
    """The image with each block x block square averaged into one RGB pixel."""
    width, height, channels, rows = img
    out_w, out_h = width // block, height // block
    out = []
    for by in range(out_h):
        sums = [0] * (out_w * 3)
        for y in range(by * block, by * block + block):
            row = rows[y]
            for x in range(out_w * block):
                at, bx = x * channels, (x // block) * 3
                sums[bx] += row[at]
                sums[bx + 1] += row[at + 1]
                sums[bx + 2] += row[at + 2]
        out.append(bytes(v // (block * block) for v in sums))
    return out_w, out_h, 3, out


def main():
    a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    max_share = float(sys.argv[4]) if len(sys.argv) > 4 else 0.001
    block = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    if block > 1:
        a, b = averaged(a, block), averaged(b, block)
    width, height = a[:2]
    differing = 0
    for ra, rb in zip(a[3], b[3]):
        for x in range(width):
            pa = ra[x * a[2]:x * a[2] + 3]
            pb = rb[x * b[2]:x * b[2] + 3]
            if any(abs(p - q) > tolerance for p, q in zip(pa, pb)):
                differing += 1
    share = differing / (width * height)
    print(f"{differing} of {width * height} pixels differ ({share:.5f})")
    return 0 if share <= max_share else 1


if __name__ == "__main__":
    sys.exit(main())
