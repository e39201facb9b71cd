"""Rectangles of a scene's pictures and buttons, read from a driver log.

Usage from a test: python3 layout.py LOG CHECK... where each CHECK is one of
  apart A B            the rectangles of A and B do not overlap
  inside A B L T R B2 [M]
                       A lies inside the part of B from fractions L, T to R, B2 of its width and
                       height (from its top left corner), as a frame's opening or border inside
                       its picture, with M root units (0 unless given) to spare on every side
  face A B F R         the corners of A lie inside the rounded face of B: the square from F to
                       1 - F of B's side, its corners rounded with radius R (both fractions)
A and B are `PATH:COMPONENT` (a SpriteRenderer's or Image's size) or `grid:P1,P2,...`, the box
around several such rectangles. The log must hold `dump` lines of each object and its ancestors
and a `get PATH COMPONENT size` line for each. Everything is worked out in the root's own units
from local positions and scales (no turned objects). Prints each failed check; exit status 1
when any fails.
"""
import math
import re
import sys


def read(log):
    dumps, sizes = {}, {}
    for line in open(log, encoding="utf-8"):
        line = re.sub(r"^\[ *[0-9.]+\] ", "", line.rstrip("\n"))
        if m := re.match(r"dump (.+?) active=\S+ pos=\S+ lpos=(\S+) scale=(\S+)", line):
            dumps[m.group(1)] = ([float(v) for v in m.group(2).split(",")], [float(v) for v in m.group(3).split(",")])
        elif m := re.match(r"get (.+) (\w+) size = (\S+)", line):
            sizes[(m.group(1), m.group(2))] = [float(v) for v in m.group(3).split(",")]
    return dumps, sizes


def rect(spec, dumps, sizes):
    """(x0, y0, x1, y1) in root units, y up."""
    if spec.startswith("grid:"):
        parts = [rect(p, dumps, sizes) for p in spec[5:].split(",")]
        return (min(p[0] for p in parts), min(p[1] for p in parts), max(p[2] for p in parts), max(p[3] for p in parts))
    path, component = spec.rsplit(":", 1)
    names = path.split("/")
    x = y = 0.0
    sx = sy = 1.0
    for i in range(len(names)):
        lpos, scale = dumps["/".join(names[:i + 1])]
        x, y = x + sx * lpos[0], y + sy * lpos[1]
        sx, sy = sx * scale[0], sy * scale[1]
    w, h = sizes[(path, component)]
    hw, hh = abs(w * sx) / 2, abs(h * sy) / 2
    return (x - hw, y - hh, x + hw, y + hh)


def check(args, dumps, sizes):
    kind, a, b = args[0], rect(args[1], dumps, sizes), rect(args[2], dumps, sizes)
    if kind == "apart":
        if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
            return f"{args[1]} {fmt(a)} overlaps {args[2]} {fmt(b)}"
    elif kind == "inside":
        l, t, r, bottom = (float(v) for v in args[3:7])
        margin = float(args[7]) if len(args) > 7 else 0.0
        w, h = b[2] - b[0], b[3] - b[1]
        area = (b[0] + l * w + margin, b[3] - bottom * h + margin, b[0] + r * w - margin, b[3] - t * h - margin)
        if a[0] < area[0] or a[1] < area[1] or a[2] > area[2] or a[3] > area[3]:
            spare = f" with {margin:g} to spare" if margin else ""
            return f"{args[1]} {fmt(a)} runs out of {fmt(area)}, the part of {args[2]} it belongs in{spare}"
    elif kind == "face":
        inset, radius = float(args[3]), float(args[4])
        side = b[2] - b[0]
        f0, f1, rad = b[0] + inset * side, b[2] - inset * side, radius * side
        g0, g1 = b[1] + inset * side, b[3] - inset * side
        for cx, cy in [(a[0], a[1]), (a[2], a[1]), (a[0], a[3]), (a[2], a[3])]:
            # The nearest point of the face's inner (unrounded) rectangle, shrunk by the radius.
            nx = min(max(cx, f0 + rad), f1 - rad)
            ny = min(max(cy, g0 + rad), g1 - rad)
            if math.hypot(cx - nx, cy - ny) > rad + 1e-6:
                return f"corner {cx:.4g},{cy:.4g} of {args[1]} lies outside the rounded face of {args[2]}"
    else:
        raise SystemExit(f"unknown check {kind}")
    return None


def fmt(r):
    return "[" + ", ".join(f"{v:.4g}" for v in r) + "]"


def main():
    dumps, sizes = read(sys.argv[1])
    failed = 0
    for spec in sys.argv[2:]:
        fault = check(spec.split(), dumps, sizes)
        if fault:
            print(fault)
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
