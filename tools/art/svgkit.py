"""Small helpers that write SVG in the subset the game's rasteriser (nanosvg) draws well.

Only plain shapes, paths, linear and radial gradients, opacity and transforms: no <use>, <mask>,
<clipPath>, <filter>, <text>, <style> or classes. Numbers are rounded so output is byte-stable.
"""

import math

INK = "#2b2240"  # the one outline colour of every tile, card, slot and button


def n(v):
    """A number as short, stable text (two decimals at most)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pc(fraction):
    """A box fraction as a percentage: nanosvg reads bare numbers in box units as pixels."""
    return n(fraction * 100) + "%"


def attrs(**kw):
    """Keyword arguments as SVG attributes; '_' becomes '-', None is left out."""
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, (int, float)) and not isinstance(v, bool):
            v = n(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


class Svg:
    """One picture: a fixed pixel size, its gradient definitions and its shapes in drawing order."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, kind):
        self._ids += 1
        return f"{kind}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        """A linear gradient (box units unless user=(x1,y1,x2,y2) in pixels); returns its url()."""
        gid = self._id("l")
        if user:
            x1, y1, x2, y2 = user
            units = 'gradientUnits="userSpaceOnUse" '
        else:
            units = ""
            x1, y1, x2, y2 = (pc(v) for v in (x1, y1, x2, y2))
        s = "".join(self._stop(o, c) for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" {units}{attrs(x1=x1, y1=y1, x2=x2, y2=y2)}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        """A radial gradient (box units, or pixels when user=True); returns its url()."""
        gid = self._id("r")
        units = 'gradientUnits="userSpaceOnUse" ' if user else ""
        if not user:
            cx, cy, r = pc(cx), pc(cy), pc(r)
        s = "".join(self._stop(o, c) for o, c in stops)
        self.defs.append(f'<radialGradient id="{gid}" {units}{attrs(cx=cx, cy=cy, r=r)}>{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(offset, colour):
        if isinstance(colour, tuple):
            colour, op = colour
            return f'<stop offset="{n(offset)}" stop-color="{colour}" stop-opacity="{n(op)}"/>'
        return f'<stop offset="{n(offset)}" stop-color="{colour}"/>'

    def add(self, text):
        self.body.append(text)

    def rect(self, x, y, w, h, rx=0, **kw):
        self.add(f'<rect {attrs(x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx) if rx else None, ry=float(rx) if rx else None, **kw)}/>')

    def circle(self, cx, cy, r, **kw):
        self.add(f'<circle {attrs(cx=float(cx), cy=float(cy), r=float(r), **kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add(f'<ellipse {attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)}/>')

    def path(self, d, **kw):
        self.add(f'<path {attrs(d=d, **kw)}/>')

    def poly(self, pts, **kw):
        self.add(f'<polygon {attrs(points=" ".join(f"{n(x)},{n(y)}" for x, y in pts), **kw)}/>')

    def dashed_rect(self, x, y, w, h, rx, dash, gap, **kw):
        """The outline of a rounded rect as dashes of about `dash` with gaps of about `gap` (both
        stretched a little so that a whole number of them goes round), each dash its own piece of
        one path, stroked with the attributes given. The rasteriser's own dashing is not used: it
        leaves slivers at some sizes."""
        straight_w, straight_h = w - 2 * rx, h - 2 * rx
        quarter = math.pi * rx / 2
        # The outline from the top edge's left end, clockwise: (length, point at a distance along).
        def top(d): return x + rx + d, y
        def right(d): return x + w, y + rx + d
        def bottom(d): return x + w - rx - d, y + h
        def left(d): return x, y + h - rx - d
        def corner(cx, cy, start):
            return lambda d: (cx + rx * math.cos(start + d / rx), cy + rx * math.sin(start + d / rx))
        pieces = [(straight_w, top, False), (quarter, corner(x + w - rx, y + rx, -math.pi / 2), True),
                  (straight_h, right, False), (quarter, corner(x + w - rx, y + h - rx, 0), True),
                  (straight_w, bottom, False), (quarter, corner(x + rx, y + h - rx, math.pi / 2), True),
                  (straight_h, left, False), (quarter, corner(x + rx, y + rx, math.pi), True)]
        total = sum(length for length, _, _ in pieces)
        count = 4 * max(1, round(total / (4 * (dash + gap))))  # alike on all four sides of a square
        period = total / count
        on = period * dash / (dash + gap)

        def point(d):
            d %= total
            for length, at, _ in pieces:
                if d <= length:
                    return at(d)
                d -= length
            return pieces[-1][1](pieces[-1][0])

        d = []
        for i in range(count):
            # The first dash centred on the middle of the top left corner.
            start = i * period - quarter / 2 - on / 2
            end = start + on
            d.append(f"M{n(point(start)[0])},{n(point(start)[1])}")
            # Along the outline (twice round, as a dash may cross its start), one segment per
            # piece it crosses: a line, or a part of a corner.
            at, edge = start, -total
            for length, _, curved in pieces + pieces + pieces:
                lo, hi = edge, edge + length
                edge = hi
                if hi <= at or lo >= end:
                    continue
                stop = min(end, hi)
                x1, y1 = point(stop)
                d.append(f"A{n(rx)},{n(rx)} 0 0 1 {n(x1)},{n(y1)}" if curved else f"L{n(x1)},{n(y1)}")
                at = stop
        self.path(" ".join(d), fill="none", stroke_linecap="round", **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.add(f'<line {attrs(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)}/>')

    def group(self, transform=None, opacity=None):
        """Opens a <g>; close it with end()."""
        self.add(f'<g {attrs(transform=transform, opacity=opacity)}>'.replace("<g >", "<g>"))

    def end(self):
        self.add("</g>")

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        body = "\n".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{defs}{body}\n</svg>\n')


def star_points(cx, cy, r_out, r_in, points=5, turn=-90):
    """Corners of a star centred on (cx, cy), first tip at angle `turn` degrees."""
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(pts, radius):
    """A closed path through `pts` with each corner rounded by a quadratic curve."""
    d = []
    k = len(pts)
    for i in range(k):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % k]
        def towards(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            t = min(dist, ln / 2) / ln
            return a[0] + dx * t, a[1] + dy * t
        a = towards(p1, p0, radius)
        b = towards(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{n(a[0])},{n(a[1])}")
        d.append(f"Q{n(p1[0])},{n(p1[1])} {n(b[0])},{n(b[1])}")
    return "".join(d) + "Z"


def lighten(hex_colour, amount):
    """Mixes a #rrggbb colour towards white (amount > 0) or towards the ink colour (amount < 0)."""
    c = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    if amount >= 0:
        t = [255, 255, 255]
    else:
        t = [0x2b, 0x22, 0x40]
        amount = -amount
    m = [round(a + (b - a) * amount) for a, b in zip(c, t)]
    return "#" + "".join(f"{v:02x}" for v in m)
