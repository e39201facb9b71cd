"""Pixel measures of a screenshot for layout tests.

  ink.py height FILE X Y HALF_W HALF_H   rows spanned by dark ink (text) in the box of half sizes
                                         HALF_W x HALF_H around pixel X, Y: prints the count
  ink.py edge-colour FILE Y0 Y1 R G B T  exit 1 (printing where) when the first or last column
                                         of rows Y0..Y1 holds a pixel within T of colour R, G, B
                                         in every channel
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_diff import read_png  # noqa: E402


def ink_height(path, x, y, half_w, half_h):
    w, h, c, rows = read_png(path)
    inked = [yy for yy in range(max(0, y - half_h), min(h, y + half_h + 1))
             if any(sum(rows[yy][xx * c:xx * c + 3]) < 250 for xx in range(max(0, x - half_w), min(w, x + half_w + 1)))]
    return (max(inked) - min(inked) + 1) if inked else 0


def edge_colour(path, y0, y1, colour, tolerance):
    w, h, c, rows = read_png(path)
    for y in range(max(0, y0), min(h, y1 + 1)):
        for x in (0, w - 1):
            if all(abs(rows[y][x * c + i] - colour[i]) <= tolerance for i in range(3)):
                return f"{x},{y}"
    return None


def main():
    kind, path, args = sys.argv[1], sys.argv[2], [int(v) for v in sys.argv[3:]]
    if kind == "height":
        print(ink_height(path, *args))
        return 0
    if kind == "edge-colour":
        at = edge_colour(path, args[0], args[1], args[2:5], args[5])
        if at:
            print(f"colour {args[2:5]} at the window's edge, pixel {at}")
            return 1
        return 0
    raise SystemExit(f"unknown measure {kind}")


if __name__ == "__main__":
    sys.exit(main())
