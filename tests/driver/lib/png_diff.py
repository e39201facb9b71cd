#!/usr/bin/env python3
"""Compares two PNG screenshots pixel by pixel.

Usage: png_diff.py A.png B.png [TOLERANCE] [MAX_SHARE] [BLOCK]
       png_diff.py --scaled WxH A.png B.png [TOLERANCE] [MAX_SHARE]
Prints the share of pixels whose channels differ by more than TOLERANCE (default 8 of 255)
and exits 1 when that share is above MAX_SHARE (default 0.001) or the sizes differ. With BLOCK
above 1, blocks of BLOCK x BLOCK pixels are averaged first and compared as one pixel each: two
renderers that place an edge half a pixel apart then agree, a picture that moved does not.

With --scaled, two frames of one screen drawn at different window sizes (each a whole multiple
of WxH) are averaged down to WxH and a pixel differs when it lies more than TOLERANCE outside
the range of the other frame's pixel and its eight neighbours (both ways round): an edge that
each size places at its own rounding then agrees, a stroke or bar only one size draws does not.
The outermost ring is left out, where the window's edge cuts a picture at each size's rounding.
The first differing pixels are listed (at WxH) to say where to look.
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


def scaled_down(img, width, height):
    """The image averaged down to width x height, each side a whole multiple of it."""
    w, h = img[:2]
    if w % width or h % height:
        raise SystemExit(f"{w}x{h} is not a whole multiple of {width}x{height}")
    bx, by = w // width, h // height
    if bx == by:
        return averaged(img, bx) if bx > 1 else (w, h, img[2], [bytes(r[x] for x in range(len(r)) if x % img[2] < 3) for r in img[3]])
    raise SystemExit(f"{w}x{h} is not {width}x{height} scaled alike both ways")


def outside_neighbours(a, b, tolerance):
    """The pixels of `a` (RGB) outside the range of `b`'s pixel and its neighbours by more than
    `tolerance` in some channel, the outermost ring left out."""
    width, height = a[:2]
    out = []
    for y in range(1, height - 1):
        above, row, below, mine = b[3][y - 1], b[3][y], b[3][y + 1], a[3][y]
        for x in range(1, width - 1):
            for c in range(3):
                at = x * 3 + c
                near = (above[at - 3], above[at], above[at + 3], row[at - 3], row[at], row[at + 3],
                        below[at - 3], below[at], below[at + 3])
                if mine[at] < min(near) - tolerance or mine[at] > max(near) + tolerance:
                    out.append((x, y))
                    break
    return out


def compare_scaled(args):
    width, height = (int(v) for v in args[0].split("x"))
    a, b = read_png(args[1]), read_png(args[2])
    tolerance = int(args[3]) if len(args) > 3 else 24
    max_share = float(args[4]) if len(args) > 4 else 0.0
    a, b = scaled_down(a, width, height), scaled_down(b, width, height)
    bad = sorted(set(outside_neighbours(a, b, tolerance)) | set(outside_neighbours(b, a, tolerance)), key=lambda p: (p[1], p[0]))
    share = len(bad) / (width * height)
    where = " ".join(f"{x},{y}" for x, y in bad[:8])
    print(f"{len(bad)} of {width * height} pixels differ ({share:.5f})" + (f" at {where}" if bad else ""))
    return 0 if share <= max_share else 1


def main():
    if sys.argv[1:2] == ["--scaled"]:
        return compare_scaled(sys.argv[2:])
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
