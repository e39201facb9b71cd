"""Every picture of the game's own art: backgrounds, round buttons, tiles, panels and effects.

Each entry of PICTURES is (file name, width, height, purpose, draw function). The draw functions
only use svgkit, so every picture stays inside what the game's rasteriser draws.
"""

import math
import random

from svgkit import INK, Svg, lighten, n, rounded_poly_path, star_points

W, H = 1920, 1080

# The eight bright colours of tiles and plates, in the order the game numbers them.
TILE_COLOURS = [
    ("red", "#ff5a5f"), ("orange", "#ff9f1c"), ("yellow", "#ffd23f"), ("green", "#5cc95c"),
    ("teal", "#2ec4b6"), ("blue", "#3a86ff"), ("purple", "#9b5de5"), ("pink", "#f15bb5"),
]
GREEN, RED = "#4cc94c", "#ff4d5a"
WHITE = "#ffffff"


# ---------------------------------------------------------------- scenery pieces

def sky(s, top, mid, bottom, until=H):
    s.rect(0, 0, W, until, fill=s.linear([(0, top), (0.6, mid), (1, bottom)]))


def sun(s, cx, cy, r):
    s.group()
    for i in range(12):
        a = i * 30
        s.add(f'<rect x="{n(cx - 14)}" y="{n(cy - r - 70)}" width="28" height="56" rx="14" ry="14" '
              f'fill="#ffcf3a" opacity="0.9" transform="rotate({a} {n(cx)} {n(cy)})"/>')
    s.end()
    s.circle(cx, cy, r + 10, fill="#ffb020", opacity=0.55)
    s.circle(cx, cy, r, fill=s.radial([(0, "#fff6b0"), (0.7, "#ffd93b"), (1, "#ffbe1a")], cx=0.4, cy=0.38, r=0.65))
    # a friendly face, drawn thin so it stays a sun and not a character
    s.path(f"M{n(cx - r * .38)},{n(cy - r * .12)} q{n(r * .1)},-{n(r * .14)} {n(r * .2)},0", fill="none", stroke="#b86a00", stroke_width=7, stroke_linecap="round")
    s.path(f"M{n(cx + r * .18)},{n(cy - r * .12)} q{n(r * .1)},-{n(r * .14)} {n(r * .2)},0", fill="none", stroke="#b86a00", stroke_width=7, stroke_linecap="round")
    s.path(f"M{n(cx - r * .35)},{n(cy + r * .2)} q{n(r * .35)},{n(r * .35)} {n(r * .7)},0", fill="none", stroke="#b86a00", stroke_width=8, stroke_linecap="round")
    s.circle(cx - r * .55, cy + r * .15, r * .13, fill="#ff8a5c", opacity=0.5)
    s.circle(cx + r * .55, cy + r * .15, r * .13, fill="#ff8a5c", opacity=0.5)


def cloud(s, cx, cy, k=1.0, rim="#a9c8f0"):
    """A puffy cloud: a soft rim layer under white puffs, then a faint blue belly."""
    puffs = [(-90, 10, 52), (-40, -22, 66), (30, -30, 72), (88, 4, 54), (0, 18, 60), (-60, 26, 44), (60, 28, 46)]
    for dx, dy, r in puffs:
        s.circle(cx + dx * k, cy + dy * k, (r + 7) * k, fill=rim)
    for dx, dy, r in puffs:
        s.circle(cx + dx * k, cy + dy * k, r * k, fill=WHITE)
    s.ellipse(cx, cy + 38 * k, 110 * k, 16 * k, fill="#dcebff", opacity=0.9)
    s.ellipse(cx - 30 * k, cy - 44 * k, 34 * k, 14 * k, fill=WHITE, opacity=0.9)


def hill(s, base, amp, c_top, c_bottom, phase=0.0, waves=1.5, rim=None):
    """A rolling hill line across the whole width, filled down to the bottom."""
    pts = []
    steps = 24
    for i in range(steps + 1):
        x = -40 + (W + 80) * i / steps
        y = base - amp * math.sin(phase + waves * math.pi * i / steps)
        pts.append((x, y))
    d = f"M{n(pts[0][0])},{n(pts[0][1])}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += f" Q{n(x0)},{n(y0)} {n((x0 + x1) / 2)},{n((y0 + y1) / 2)}"
    d += f" L{n(W + 40)},{H + 10} L-40,{H + 10} Z"
    top = min(y for _, y in pts)
    fill = s.linear([(0, c_top), (1, c_bottom)], user=(0, top, 0, H))
    if rim:
        s.path(d, fill=fill, stroke=rim, stroke_width=6, stroke_linejoin="round")
    else:
        s.path(d, fill=fill)


def flower(s, x, y, r, petal, centre="#ffd23f", stem=True):
    if stem:
        s.path(f"M{n(x)},{n(y + r)} q{n(-r * .3)},{n(r * 1.2)} 0,{n(r * 2.4)}", fill="none", stroke="#3f9a32", stroke_width=max(4, r * .28), stroke_linecap="round")
        s.ellipse(x + r * .5, y + r * 2, r * .55, r * .25, fill="#4fb83a", transform=f"rotate(-30 {n(x + r * .5)} {n(y + r * 2)})")
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.circle(x + r * .72 * math.cos(a), y + r * .72 * math.sin(a), r * .55, fill=petal, stroke=lighten(petal, -0.35), stroke_width=max(2, r * .1))
    s.circle(x, y, r * .45, fill=centre, stroke="#d9822b", stroke_width=max(2, r * .1))


def tuft(s, x, y, k=1.0, colour="#3f9a32"):
    s.path(f"M{n(x - 20 * k)},{n(y)} q{n(4 * k)},{n(-26 * k)} {n(-6 * k)},{n(-40 * k)} q{n(18 * k)},{n(12 * k)} {n(16 * k)},{n(38 * k)} "
           f"q{n(2 * k)},{n(-30 * k)} {n(12 * k)},{n(-50 * k)} q{n(10 * k)},{n(24 * k)} {n(2 * k)},{n(50 * k)} "
           f"q{n(10 * k)},{n(-20 * k)} {n(24 * k)},{n(-30 * k)} q{n(-2 * k)},{n(18 * k)} {n(-10 * k)},{n(32 * k)} Z", fill=colour)


def bunting(s, x1, y1, x2, y2, sag, count, colours):
    """A string of triangle flags hanging on a sagging line."""
    def at(t):
        x = x1 + (x2 - x1) * t
        y = y1 + (y2 - y1) * t + sag * 4 * t * (1 - t)
        return x, y
    mx, my = at(0.5)
    s.path(f"M{n(x1)},{n(y1)} Q{n(mx)},{n(2 * my - (y1 + y2) / 2)} {n(x2)},{n(y2)}", fill="none", stroke=INK, stroke_width=5)
    for i in range(count):
        t0, t1 = (i + 0.12) / count, (i + 0.88) / count
        a, b = at(t0), at(t1)
        tip = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 78)
        c = colours[i % len(colours)]
        s.poly([a, b, tip], fill=s.linear([(0, lighten(c, 0.25)), (1, c)]), stroke=INK, stroke_width=5, stroke_linejoin="round")


def bird(s, x, y, k=1.0):
    s.path(f"M{n(x - 22 * k)},{n(y)} q{n(11 * k)},{n(-14 * k)} {n(22 * k)},0 q{n(11 * k)},{n(-14 * k)} {n(22 * k)},0",
           fill="none", stroke="#3d3566", stroke_width=5, stroke_linecap="round", stroke_linejoin="round")


def note(s, x, y, k, colour):
    """A music note (a quaver) for the song stage."""
    s.path(f"M{n(x + 16 * k)},{n(y)} L{n(x + 16 * k)},{n(y - 70 * k)} q{n(26 * k)},{n(10 * k)} {n(34 * k)},{n(34 * k)}",
           fill="none", stroke=INK, stroke_width=8 * k + 2, stroke_linecap="round", stroke_linejoin="round")
    s.ellipse(x, y, 22 * k, 16 * k, fill=colour, stroke=INK, stroke_width=5, transform=f"rotate(-20 {n(x)} {n(y)})")


def scatter(rng, count, keep_out, margin=60, min_gap=120):
    """Deterministic spots near the edges, kept out of the calm middle ellipse."""
    cx, cy, rx, ry = keep_out
    spots = []
    tries = 0
    while len(spots) < count and tries < 5000:
        tries += 1
        x, y = rng.uniform(margin, W - margin), rng.uniform(margin, H - margin)
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1:
            continue
        if any(math.hypot(x - a, y - b) < min_gap for a, b in spots):
            continue
        spots.append((x, y))
    return spots


# ---------------------------------------------------------------- backgrounds

def bg_title(s):
    sky(s, "#4fb3ff", "#9ad8ff", "#e6f7ff")
    # a soft rainbow behind the hills
    for i, c in enumerate(["#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#4dabf7", "#b197fc"]):
        r = 760 - i * 34
        s.path(f"M{n(960 - r)},900 A{r},{r} 0 0 1 {n(960 + r)},900", fill="none", stroke=c, stroke_width=36, opacity=0.33)
    sun(s, 250, 210, 110)
    cloud(s, 1560, 180, 1.2)
    cloud(s, 760, 120, 0.8)
    cloud(s, 1240, 330, 0.7)
    cloud(s, 420, 470, 0.6)
    bird(s, 1080, 210); bird(s, 1140, 250, 0.7); bird(s, 1010, 260, 0.6)
    hill(s, 760, 70, "#a6e86b", "#6cc04a", phase=0.3, waves=2.2, rim="#5aa83c")
    hill(s, 880, 60, "#7fd651", "#3f9a2c", phase=2.0, waves=1.6, rim="#3c8f2a")
    # little trees on the far hill
    for x, y, k in [(170, 705, 1.0), (1700, 690, 1.1), (1800, 720, 0.8)]:
        s.rect(x - 10 * k, y, 20 * k, 60 * k, rx=6, fill="#a0622d", stroke=INK, stroke_width=4)
        s.circle(x, y - 20 * k, 50 * k, fill=s.radial([(0, "#8fe05a"), (1, "#3f9a2c")], cx=0.4, cy=0.35, r=0.7), stroke=INK, stroke_width=5)
    for i, (x, y) in enumerate([(90, 990), (260, 1030), (420, 975), (1500, 990), (1660, 1030), (1830, 970), (700, 1040), (1230, 1045)]):
        flower(s, x, y, 20, ["#ff5a8a", "#ffffff", "#ffb13b", "#b98cff"][i % 4])
    for x in (560, 880, 1080, 1380):
        tuft(s, x, 1060, 1.0)


def bg_menu(s):
    sky(s, "#6cc3ff", "#b5e4ff", "#eefaff")
    sun(s, 1760, 150, 80)
    cloud(s, 260, 150, 0.9)
    cloud(s, 980, 90, 0.6)
    cloud(s, 1400, 230, 0.7)
    hill(s, 900, 60, "#b6ec86", "#7ccd57", phase=0.8, waves=2.0, rim="#68b548")
    hill(s, 990, 45, "#8edb62", "#4daa36", phase=2.4, waves=1.4, rim="#459b30")
    for i, (x, y) in enumerate([(80, 1010), (230, 1045), (1690, 1040), (1850, 1005)]):
        flower(s, x, y, 18, ["#ff6fa0", "#ffb13b"][i % 2])


def bg_classroom(s):
    s.rect(0, 0, W, 760, fill=s.linear([(0, "#fff1c9"), (1, "#ffdf9e")]))
    for i in range(0, W, 120):  # a gentle striped wallpaper
        s.rect(i, 0, 60, 760, fill="#ffffff", opacity=0.18)
    bunting(s, -20, 40, 980, 60, 90, 9, ["#ff5a5f", "#ffd23f", "#3a86ff", "#5cc95c", "#f15bb5"])
    bunting(s, 940, 60, 1940, 40, 90, 9, ["#9b5de5", "#ff9f1c", "#2ec4b6", "#ff5a5f", "#ffd23f"])
    # windows at both sides, the middle stays a plain wall
    for x in (70, 1590):
        s.rect(x, 200, 260, 330, rx=24, fill=INK)
        s.rect(x + 12, 212, 236, 306, rx=16, fill=s.linear([(0, "#7cc8ff"), (1, "#d4f0ff")]))
        cloud(s, x + 110, 300, 0.35, rim="#cfe3fb")
        s.rect(x + 124, 212, 12, 306, fill=INK)
        s.rect(x + 12, 360, 236, 12, fill=INK)
        s.rect(x - 16, 520, 292, 28, rx=12, fill="#e58e4a", stroke=INK, stroke_width=6)
    # a clock high on the right
    s.circle(1420, 170, 62, fill="#ffffff", stroke=INK, stroke_width=9)
    s.line(1420, 170, 1420, 132, stroke=INK, stroke_width=8, stroke_linecap="round")
    s.line(1420, 170, 1448, 182, stroke=INK, stroke_width=8, stroke_linecap="round")
    s.circle(1420, 170, 7, fill="#ff5a5f")
    # wainscot and floor
    s.rect(0, 700, W, 130, fill=s.linear([(0, "#8fd3ff"), (1, "#5fb6f0")]))
    s.rect(0, 690, W, 22, fill="#ffffff", stroke=INK, stroke_width=5)
    for x in range(60, W, 160):
        s.rect(x, 730, 100, 74, rx=14, fill="#ffffff", opacity=0.25)
    s.rect(0, 830, W, 250, fill=s.linear([(0, "#f0b26e"), (1, "#d98b48")]))
    s.rect(0, 826, W, 12, fill="#9a5a2a")
    for i, y in enumerate(range(890, 1080, 62)):
        s.line(0, y, W, y, stroke="#b86f35", stroke_width=4, opacity=0.6)
        for x in range(80 + (i % 2) * 150, W, 300):
            s.line(x, y - 62, x, y, stroke="#b86f35", stroke_width=4, opacity=0.6)


def bg_stage(s):
    s.rect(0, 0, W, H, fill=s.linear([(0, "#3a2a7a"), (1, "#6a4cc0")]))
    for x in (560, 1360):  # spot lights
        s.poly([(x - 40, 0), (x + 40, 0), (x + 260 if x > 960 else x + 200, 900), (x - 200 if x > 960 else x - 260, 900)], fill="#fff6c8", opacity=0.10)
    for i, (x, y) in enumerate([(420, 160), (1500, 150), (400, 700), (1520, 690), (620, 420), (1300, 400)]):
        s.poly(star_points(x, y, 16, 7), fill="#ffe98a", opacity=0.7)
    # stage floor
    s.rect(0, 820, W, 260, fill=s.linear([(0, "#e8a35c"), (1, "#b8692e")]))
    s.rect(0, 810, W, 24, fill="#ffcf7a", stroke=INK, stroke_width=6)
    s.ellipse(960, 900, 600, 80, fill="#fff3c4", opacity=0.35)
    for x in range(0, W, 160):
        s.line(x, 834, x - 60, 1080, stroke="#9a5424", stroke_width=3, opacity=0.45)
    # side curtains, folds as light and dark bands
    for side in (0, 1):
        for i in range(5):
            x = i * 64 if side == 0 else W - (i + 1) * 64
            top_w = 64
            s.path(f"M{x},0 h{top_w} v{900 - i * 40} q-{top_w // 2},30 -{top_w},0 Z",
                   fill=s.linear([(0, "#c2183c"), (0.5, "#ff4b6e"), (1, "#b0122f")], x1=0, y1=0, x2=1, y2=0))
        edge = 320 if side == 0 else W - 320
        s.path(f"M{edge},0 V{740}", stroke=INK, stroke_width=6, opacity=0.5)
    # the scalloped valance across the top
    s.rect(0, 0, W, 70, fill="#d41f45")
    for x in range(0, W + 80, 80):
        s.circle(x + 40, 70, 42, fill="#d41f45", stroke=INK, stroke_width=5)
    s.rect(0, 0, W, 66, fill="#d41f45")
    s.rect(0, 60, W, 10, fill="#ffcf3a")
    note(s, 420, 560, 1.1, "#ffd23f"); note(s, 1500, 520, 1.0, "#2ec4b6")
    note(s, 480, 300, 0.8, "#f15bb5"); note(s, 1440, 280, 0.9, "#5cc95c")


def bg_table(s):
    s.rect(0, 0, W, H, fill="#c47a3d")
    rng = random.Random(7)
    plank_h = 180
    for i in range(6):
        y = i * plank_h
        tone = ["#e3a263", "#d99658", "#e8aa6c", "#dc9a5c", "#e5a566", "#d7935a"][i]
        s.rect(0, y, W, plank_h, fill=s.linear([(0, lighten(tone, 0.1)), (1, tone)]))
        for _ in range(5):  # grain
            gy = y + rng.uniform(20, plank_h - 20)
            amp = rng.uniform(6, 14)
            s.path(f"M0,{n(gy)} C{n(W * .25)},{n(gy - amp)} {n(W * .5)},{n(gy + amp)} {n(W * .75)},{n(gy - amp / 2)} S{W},{n(gy + amp / 2)} {W},{n(gy)}",
                   fill="none", stroke="#b8733a", stroke_width=3, opacity=0.35)
        if i in (1, 4):
            kx = 240 if i == 1 else 1650
            s.ellipse(kx, y + 90, 34, 14, fill="none", stroke="#a8642e", stroke_width=4, opacity=0.5)
            s.ellipse(kx, y + 90, 16, 6, fill="#a8642e", opacity=0.5)
        s.rect(0, y + plank_h - 5, W, 5, fill="#8f5126", opacity=0.7)
    s.rect(0, 0, W, H, fill=s.radial([(0, ("#000000", 0)), (0.7, ("#000000", 0)), (1, ("#3a1a05", 0.35))], r=0.75))


def bg_meadow(s):
    sky(s, "#5cbcff", "#a8e0ff", "#e2f6ff", until=520)
    sun(s, 1720, 130, 80)
    cloud(s, 300, 130, 0.8)
    cloud(s, 1050, 90, 0.6)
    hill(s, 420, 40, "#b9ee8c", "#8fdc5a", phase=0.5, waves=2.5)
    hill(s, 480, 30, "#9be468", "#5cb83c", phase=1.2, waves=1.3)
    # bushes on both sides
    for x, y, k in [(90, 470, 1.0), (230, 490, 0.8), (1700, 480, 0.9), (1840, 460, 1.1)]:
        for dx, dy, r in [(-50, 10, 50), (0, -15, 62), (55, 8, 48)]:
            s.circle(x + dx * k, y + dy * k, r * k + 6, fill="#2f7f24")
        for dx, dy, r in [(-50, 10, 50), (0, -15, 62), (55, 8, 48)]:
            s.circle(x + dx * k, y + dy * k, r * k, fill=s.radial([(0, "#8fe05a"), (1, "#3f9a2c")], cx=0.4, cy=0.3, r=0.7))
        s.circle(x, y - 20 * k, 7, fill="#ff5a5f"); s.circle(x + 40 * k, y, 7, fill="#ff5a5f")
    rng = random.Random(11)
    petals = ["#ff5a8a", "#ffffff", "#ffb13b", "#b98cff", "#ff7043", "#4dabf7"]
    spots = scatter(rng, 26, (960, 720, 700, 300), margin=50, min_gap=110)
    for i, (x, y) in enumerate(sorted(spots, key=lambda p: p[1])):
        if y < 520:
            continue
        tuft(s, x + 30, y + 60, 0.7, "#3f9a32")
        flower(s, x, y, 16 + (y - 520) / 40, petals[i % len(petals)])
    for x, y in [(150, 640), (1790, 700)]:  # butterflies
        s.ellipse(x - 16, y - 8, 18, 24, fill="#ffd23f", stroke=INK, stroke_width=4, transform=f"rotate(-25 {x - 16} {y - 8})")
        s.ellipse(x + 16, y - 8, 18, 24, fill="#ffd23f", stroke=INK, stroke_width=4, transform=f"rotate(25 {x + 16} {y - 8})")
        s.ellipse(x, y, 6, 20, fill=INK)


def bg_puzzle(s):
    s.rect(0, 0, W, 820, fill=s.linear([(0, "#d2f5f1"), (1, "#a6e3dd")]))
    for row, y in enumerate(range(60, 800, 110)):
        for x in range(60 + (row % 2) * 70, W, 140):
            s.circle(x, y, 14, fill="#ffffff", opacity=0.45)
    s.rect(0, 820, W, 260, fill=s.linear([(0, "#f8dcaa"), (1, "#eab977")]))
    s.rect(0, 808, W, 20, fill="#ffffff", stroke=INK, stroke_width=5)
    # a round rug
    for r, c in [(520, "#ff9f1c"), (460, "#ffd23f"), (390, "#5cc95c"), (320, "#3a86ff")]:
        s.ellipse(960, 990, r, r * 0.2, fill=c, stroke=INK, stroke_width=5)
    # shelves with toy blocks at the sides
    block_colours = ["#ff5a5f", "#ffd23f", "#3a86ff", "#5cc95c", "#9b5de5", "#ff9f1c"]
    for x0 in (40, 1560):
        for j, y in enumerate((300, 560)):
            for k in range(3):
                c = block_colours[(k + j * 3 + (x0 > 960)) % 6]
                bx = x0 + 20 + k * 100
                s.rect(bx, y - 86, 86, 86, rx=14, fill=s.linear([(0, lighten(c, 0.25)), (1, c)]), stroke=INK, stroke_width=6)
                s.circle(bx + 43, y - 43, 18, fill="#ffffff", opacity=0.55)
            s.rect(x0, y, 330, 26, rx=10, fill="#c97a3d", stroke=INK, stroke_width=6)
    # a ball on the floor, where every screen from 4:3 to 20:9 shows all of it and no board covers it
    bx, by = 340, 850
    s.circle(bx, by, 46, fill=s.radial([(0, "#ff9aa0"), (1, "#ff3d4a")], cx=0.35, cy=0.3), stroke=INK, stroke_width=6)
    s.path(f"M{bx - 44},{by} q44,-30 88,0", fill="none", stroke="#ffffff", stroke_width=8, opacity=0.8)


def bg_book(s):
    s.rect(0, 0, W, H, fill="#7cc6e8")
    s.rect(30, 30, W - 60, H - 60, rx=40, fill="#e9dcc0", stroke=INK, stroke_width=6)  # page stack
    s.rect(24, 22, W - 70, H - 66, rx=40, fill="#f3e8cf", stroke=INK, stroke_width=4)
    s.rect(18, 14, W - 80, H - 72, rx=40, fill=s.radial([(0, "#fffdf4"), (0.75, "#fff6e0"), (1, "#f6e6c4")], r=0.7), stroke=INK, stroke_width=6)
    s.rect(18, 14, 70, H - 72, rx=30, fill=s.linear([(0, ("#c8a36a", 0.45)), (1, ("#c8a36a", 0))], x1=0, y1=0, x2=1, y2=0))
    # a ribbon bookmark and corner doodles
    s.path(f"M1660,0 h64 v200 l-32,-30 l-32,30 Z", fill="#ff5a5f", stroke=INK, stroke_width=5, stroke_linejoin="round")
    for x, y, c in [(150, 120, "#ffd23f"), (1760, 930, "#9b5de5"), (170, 940, "#2ec4b6"), (1520, 110, "#f15bb5")]:
        s.poly(star_points(x, y, 28, 12), fill=c, stroke=INK, stroke_width=4, stroke_linejoin="round", opacity=0.8)


def bg_pastel(inner, outer, motif, seed):
    """A plain soft backdrop for an activity: a pastel glow and a few soft shapes near the edges."""
    def draw(s):
        s.rect(0, 0, W, H, fill=s.radial([(0, inner), (1, outer)], r=0.75))
        rng = random.Random(seed)
        tones = [lighten(outer, -0.12), lighten(outer, 0.35), "#ffffff"]
        for i, (x, y) in enumerate(scatter(rng, 22, (960, 540, 720, 400), margin=70, min_gap=170)):
            c = tones[i % 3]
            k = rng.uniform(0.7, 1.2)
            a = rng.uniform(-25, 25)
            s.group(transform=f"rotate({n(a)} {n(x)} {n(y)})", opacity=0.55)
            motif(s, x, y, k, c)
            s.end()
    return draw


def m_dots(s, x, y, k, c):  # dice pips, for numbers
    s.rect(x - 44 * k, y - 44 * k, 88 * k, 88 * k, rx=20 * k, fill=c)
    for dx, dy in [(-20, -20), (20, 20), (0, 0)]:
        s.circle(x + dx * k, y + dy * k, 8 * k, fill="#ffffff")


def m_star(s, x, y, k, c):  # for counting
    s.path(rounded_poly_path(star_points(x, y, 48 * k, 22 * k), 6 * k), fill=c)


def m_block(s, x, y, k, c):  # letter blocks
    s.rect(x - 42 * k, y - 42 * k, 84 * k, 84 * k, rx=16 * k, fill=c)
    s.rect(x - 26 * k, y - 26 * k, 52 * k, 52 * k, rx=10 * k, fill="none", stroke="#ffffff", stroke_width=6 * k)


def m_bubble(s, x, y, k, c):  # speech bubbles, for words
    s.ellipse(x, y, 56 * k, 38 * k, fill=c)
    s.poly([(x - 20 * k, y + 28 * k), (x - 36 * k, y + 58 * k), (x + 4 * k, y + 34 * k)], fill=c)


def m_key(s, x, y, k, c):  # key caps, for typing
    s.rect(x - 40 * k, y - 36 * k, 80 * k, 72 * k, rx=16 * k, fill=c)
    s.rect(x - 30 * k, y - 30 * k, 60 * k, 48 * k, rx=10 * k, fill="#ffffff", opacity=0.5)


def m_glass(s, x, y, k, c):  # magnifying glasses and sparkles, for find
    s.circle(x, y, 34 * k, fill="none", stroke=c, stroke_width=14 * k)
    s.line(x + 24 * k, y + 24 * k, x + 52 * k, y + 52 * k, stroke=c, stroke_width=16 * k, stroke_linecap="round")


# ---------------------------------------------------------------- buttons

def button_base(s, colour):
    s.circle(90, 90, 84, fill=INK)
    s.circle(90, 90, 76, fill=lighten(colour, -0.3))
    s.circle(90, 85, 71, fill=s.radial([(0, lighten(colour, 0.45)), (0.55, colour), (1, lighten(colour, -0.08))], cx=0.38, cy=0.3, r=0.75))
    s.ellipse(66, 50, 30, 14, fill="#ffffff", opacity=0.45, transform="rotate(-28 66 50)")


def ink_stroke(s, d, width, colour=WHITE):
    """A stroked icon line: a dark outline under a bright core."""
    s.path(d, fill="none", stroke=INK, stroke_width=width + 13, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def ink_shape(s, pts, radius=5, fill=WHITE, width=7):
    s.path(rounded_poly_path(pts, radius), fill=fill, stroke=INK, stroke_width=width, stroke_linejoin="round")


def icon_back(s, c):
    s.path("M126,128 C128,86 110,70 82,70", fill="none", stroke=INK, stroke_width=33, stroke_linecap="round")
    ink_shape(s, [(44, 70), (86, 38), (86, 102)], 6)
    s.path("M126,128 C128,86 110,70 80,70", fill="none", stroke=WHITE, stroke_width=20, stroke_linecap="round")


def icon_home(s, c):
    s.rect(112, 44, 16, 34, rx=3, fill=WHITE, stroke=INK, stroke_width=6)
    ink_shape(s, [(90, 40), (142, 86), (128, 86), (128, 136), (52, 136), (52, 86), (38, 86)], 5)
    s.rect(78, 104, 24, 32, rx=6, fill=lighten(c, -0.1), stroke=INK, stroke_width=5)


SPEAKER = [(40, 74), (62, 74), (88, 50), (88, 126), (62, 102), (40, 102)]


def icon_sound_on(s, c):
    ink_shape(s, SPEAKER, 6)
    ink_stroke(s, "M104,72 A24,24 0 0 1 104,104", 9)
    ink_stroke(s, "M118,56 A44,44 0 0 1 118,120", 9)


def icon_sound_off(s, c):
    # The speaker of "on", waves and all, struck through from corner to corner by one bold red
    # bar: the mute sign grown-ups know, big enough that a child sees at once the sound is gone.
    icon_sound_on(s, c)
    ink_stroke(s, "M50,46 L130,128", 11, "#ff3b47")


def icon_play(s, c):
    ink_shape(s, [(66, 48), (136, 88), (66, 128)], 10)


def icon_stop(s, c):
    s.rect(56, 54, 68, 68, rx=12, fill=WHITE, stroke=INK, stroke_width=7)


ARROW = [(42, 74), (88, 74), (88, 46), (138, 88), (88, 130), (88, 102), (42, 102)]


def icon_next(s, c):
    ink_shape(s, ARROW, 6)


def icon_prev(s, c):
    ink_shape(s, [(180 - x, y) for x, y in ARROW], 6)


def icon_exit(s, c):
    s.rect(44, 40, 62, 98, rx=8, fill="#ffe3a3", stroke=INK, stroke_width=6)
    s.path("M52,48 L88,58 L88,136 L52,130 Z", fill="#c9773b", stroke=INK, stroke_width=6, stroke_linejoin="round")
    s.circle(80, 96, 5, fill=INK)
    ink_shape(s, [(96, 80), (118, 80), (118, 64), (144, 88), (118, 112), (118, 96), (96, 96)], 4)


def icon_grownups(s, c):
    s.path("M66,86 V66 A24,24 0 0 1 114,66 V86", fill="none", stroke=INK, stroke_width=24, stroke_linecap="round")
    s.path("M66,86 V66 A24,24 0 0 1 114,66 V86", fill="none", stroke="#e8e4f4", stroke_width=11, stroke_linecap="round")
    s.rect(50, 82, 80, 58, rx=14, fill=s.linear([(0, "#ffe27a"), (1, "#ffb81c")]), stroke=INK, stroke_width=7)
    s.circle(90, 104, 9, fill=INK)
    s.rect(86, 106, 8, 18, rx=4, fill=INK)


def icon_cross(s, c):
    ink_stroke(s, "M62,60 L118,116 M118,60 L62,116", 20)


def icon_tick(s, c):
    ink_stroke(s, "M54,90 L80,116 L128,60", 21)


def icon_backspace(s, c):
    ink_shape(s, [(38, 88), (70, 54), (140, 54), (140, 122), (70, 122)], 8)
    s.path("M88,72 L118,104 M118,72 L88,104", fill="none", stroke=lighten(c, -0.25), stroke_width=11, stroke_linecap="round")


def round_button(colour, icon):
    def draw(s):
        button_base(s, colour)
        s.group(transform="translate(0 -4)")
        icon(s, colour)
        s.end()
    return draw


def next_big(s):
    """A big chunky arrow that is itself the button."""
    pts = [(20, 64), (170, 64), (170, 16), (300, 110), (170, 204), (170, 156), (20, 156)]
    s.path(rounded_poly_path([(x, y + 8) for x, y in pts], 18), fill=INK)
    s.path(rounded_poly_path(pts, 18), fill=s.linear([(0, "#9cf07a"), (0.6, "#4cc94c"), (1, "#2f9e3a")]), stroke=INK, stroke_width=10, stroke_linejoin="round")
    s.rect(40, 78, 130, 18, rx=9, fill="#ffffff", opacity=0.45)


# ---------------------------------------------------------------- tiles, cards, panels

def plate(w, h, rx, colour, rim=10):
    """A rounded outlined plate with a bottom lip and a top shine (tiles, menu plates)."""
    def draw(s):
        s.rect(4, 4, w - 8, h - 8, rx=rx, fill=INK)
        s.rect(12, 12, w - 24, h - 24, rx=rx - 8, fill=lighten(colour, -0.3))
        s.rect(12, 12, w - 24, h - 24 - rim, rx=rx - 8, fill=s.linear([(0, lighten(colour, 0.35)), (0.5, colour), (1, lighten(colour, -0.05))]))
        s.rect(30, 22, w - 60, min(34, h * 0.14), rx=min(17, h * 0.07), fill="#ffffff", opacity=0.35)
    return draw


def card_back(s):
    w, h = 240, 320
    s.rect(4, 4, w - 8, h - 8, rx=30, fill=INK)
    s.rect(12, 12, w - 24, h - 24, rx=24, fill=s.linear([(0, "#6fa8ff"), (1, "#5a3fd0")]))
    s.dashed_rect(28, 28, w - 56, h - 56, 16, 14, 12, stroke="#ffffff", stroke_width=6, opacity=0.7)
    for x, y in [(60, 64), (180, 64), (60, 256), (180, 256)]:
        s.circle(x, y, 9, fill="#ffd23f")
    s.path(rounded_poly_path(star_points(120, 166, 70, 32), 8), fill=s.linear([(0, "#fff29a"), (1, "#ffb81c")]), stroke=INK, stroke_width=7, stroke_linejoin="round")
    s.ellipse(100, 140, 14, 8, fill="#ffffff", opacity=0.6, transform="rotate(-30 100 140)")


def card_front(s):
    w, h = 240, 320
    s.rect(4, 4, w - 8, h - 8, rx=30, fill=INK)
    s.rect(12, 12, w - 24, h - 24, rx=24, fill=s.linear([(0, "#fffdf6"), (1, "#ffefd0")]))
    s.rect(24, 24, w - 48, h - 48, rx=16, fill="none", stroke="#ffcf7a", stroke_width=5)


def slot(s):
    s.rect(10, 10, 180, 180, rx=32, fill="#ffffff", opacity=0.4)
    s.dashed_rect(10, 10, 180, 180, 32, 26, 18, stroke=INK, stroke_width=8)


def picture_frame(s):
    s.rect(4, 4, 232, 232, rx=34, fill=INK)
    s.rect(12, 12, 216, 216, rx=28, fill=s.linear([(0, "#ffc36b"), (0.5, "#f09a3e"), (1, "#c96f2a")], x1=0, y1=0, x2=1, y2=1))
    for x, y in [(26, 26), (214, 26), (26, 214), (214, 214)]:
        s.circle(x, y, 6, fill="#ffe7b0")
    s.rect(34, 34, 172, 172, rx=20, fill=INK)
    s.rect(40, 40, 160, 160, rx=16, fill=s.radial([(0, "#ffffff"), (1, "#fff2d6")]))


def key_cap(s):
    s.rect(4, 4, 132, 132, rx=28, fill=INK)
    s.rect(11, 11, 118, 118, rx=22, fill="#b9aee6")
    s.rect(11, 11, 118, 108, rx=22, fill=s.linear([(0, "#ffffff"), (1, "#ece7ff")]))
    s.rect(26, 18, 88, 16, rx=8, fill="#ffffff", opacity=0.8)


def panel(s):
    w, h = 1000, 640
    s.rect(14, 22, w - 28, h - 30, rx=56, fill="#000000", opacity=0.18)
    s.rect(6, 6, w - 12, h - 22, rx=56, fill=INK)
    s.rect(16, 16, w - 32, h - 42, rx=46, fill=s.linear([(0, "#fffcf1"), (1, "#ffe9c4")]))
    s.dashed_rect(40, 40, w - 80, h - 90, 30, 2, 18, stroke="#f7c872", stroke_width=6)


def backdrop(s):
    s.rect(0, 0, W, H, fill="#000000", opacity=0.6)


def progress_ring(s):
    s.circle(100, 100, 84, fill="none", stroke="#ffd23f", stroke_width=24)


def progress_arc(s):
    """A three-quarter ring on a pale track: it visibly turns when the game spins it."""
    s.circle(100, 100, 84, fill="none", stroke="#fff1c2", stroke_width=24)
    s.path("M100,16 A84,84 0 1 1 16,100", fill="none", stroke="#ffb703", stroke_width=24, stroke_linecap="round")


def coming_soon(s):
    """A gift box with a bow, still wrapped: something nice is on its way."""
    for x, y, c in [(60, 90, "#ffd23f"), (340, 70, "#2ec4b6"), (350, 300, "#f15bb5"), (48, 280, "#9b5de5")]:
        s.path(rounded_poly_path(star_points(x, y, 26, 11), 3), fill=c, stroke=INK, stroke_width=4, stroke_linejoin="round")
    s.ellipse(200, 372, 140, 16, fill=INK, opacity=0.18)
    s.rect(80, 190, 240, 176, rx=18, fill=s.linear([(0, "#ff8fc8"), (1, "#e23a93")]), stroke=INK, stroke_width=8)
    s.rect(64, 150, 272, 60, rx=16, fill=s.linear([(0, "#ffb0d8"), (1, "#f15bb5")]), stroke=INK, stroke_width=8)
    s.rect(176, 150, 48, 216, fill="#ffd23f", stroke=INK, stroke_width=6)
    # the bow
    s.path("M200,150 C150,90 100,110 120,140 C130,160 170,156 200,150 Z", fill="#ffd23f", stroke=INK, stroke_width=7, stroke_linejoin="round")
    s.path("M200,150 C250,90 300,110 280,140 C270,160 230,156 200,150 Z", fill="#ffd23f", stroke=INK, stroke_width=7, stroke_linejoin="round")
    s.circle(200, 148, 16, fill="#ffb81c", stroke=INK, stroke_width=6)
    s.rect(96, 220, 60, 14, rx=7, fill="#ffffff", opacity=0.4)


def logo_plate(s):
    """A big cloud the game writes its name on."""
    w, h = 1100, 380
    puffs = [(150, 190, 100), (290, 135, 105), (460, 118, 106), (640, 116, 104), (810, 130, 104), (950, 190, 98),
             (880, 262, 86), (700, 272, 90), (520, 276, 90), (340, 270, 90), (180, 256, 84)]
    body = (150, 120, 800, 200)
    shade = s.linear([(0, "#ffffff"), (0.6, "#f2f9ff"), (1, "#cfe6ff")], user=(0, 0, 0, h))
    s.rect(body[0] - 12, body[1] - 12, body[2] + 24, body[3] + 24, rx=100, fill=INK)
    for x, y, r in puffs:
        s.circle(x, y, r + 12, fill=INK)
    s.rect(*body, rx=90, fill=shade)
    for x, y, r in puffs:
        s.circle(x, y, r, fill=shade)
    s.ellipse(400, 64, 70, 20, fill="#ffffff", opacity=0.9, transform="rotate(-8 400 64)")


def tick_mark(s):
    ink_stroke(s, "M22,64 L48,92 L100,30", 20, GREEN)


# ---------------------------------------------------------------- effects

def fx_stars(s):
    for x, y, r, c, a in [(160, 150, 70, "#ffd23f", 0), (62, 70, 34, "#f15bb5", 15), (262, 72, 40, "#2ec4b6", -12),
                          (262, 250, 30, "#ff9f1c", 20), (66, 252, 36, "#9b5de5", -18), (160, 280, 22, "#5cc95c", 8)]:
        s.path(rounded_poly_path(star_points(x, y, r, r * 0.45, turn=-90 + a), r * 0.12), fill=s.linear([(0, lighten(c, 0.4)), (1, c)]), stroke=INK, stroke_width=6, stroke_linejoin="round")


def fx_go(s):
    """A fat arrow pointing down at the thing to touch; the game bounces it."""
    ink_stroke(s, "M60,28 L60,44 M100,14 L100,34 M140,28 L140,44", 6, "#ffffff")
    pts = [(70, 60), (130, 60), (130, 130), (170, 130), (100, 220), (30, 130), (70, 130)]
    s.path(rounded_poly_path(pts, 14), fill=s.linear([(0, "#ffe066"), (1, "#ff9f1c")]), stroke=INK, stroke_width=10, stroke_linejoin="round")
    s.rect(84, 72, 14, 60, rx=7, fill="#ffffff", opacity=0.55)


def fx_correct(s):
    s.circle(100, 100, 92, fill=INK)
    s.circle(100, 100, 82, fill=s.radial([(0, "#8ff08a"), (1, "#2fae3c")], cx=0.38, cy=0.32, r=0.75))
    s.ellipse(72, 58, 30, 14, fill="#ffffff", opacity=0.45, transform="rotate(-28 72 58)")
    ink_stroke(s, "M58,102 L88,132 L144,72", 22)


def fx_success(s):
    rng = random.Random(5)
    colours = ["#ff5a5f", "#ffd23f", "#3a86ff", "#5cc95c", "#9b5de5", "#ff9f1c", "#f15bb5", "#2ec4b6"]
    for i in range(26):  # confetti all round
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(150, 190)
        x, y = 200 + r * math.cos(a), 190 + r * math.sin(a)
        c = colours[i % len(colours)]
        if i % 3 == 0:
            s.circle(x, y, 8, fill=c, stroke=INK, stroke_width=3)
        else:
            s.rect(x - 6, y - 12, 12, 24, rx=4, fill=c, stroke=INK, stroke_width=3, transform=f"rotate({n(rng.uniform(0, 180))} {n(x)} {n(y)})")
    # ribbons
    s.path("M160,240 L120,370 L150,352 L168,380 L200,260 Z", fill="#3a86ff", stroke=INK, stroke_width=7, stroke_linejoin="round")
    s.path("M240,240 L280,370 L250,352 L232,380 L200,260 Z", fill="#3a86ff", stroke=INK, stroke_width=7, stroke_linejoin="round")
    # the rosette
    for i in range(14):
        a = 2 * math.pi * i / 14
        s.circle(200 + 98 * math.cos(a), 180 + 98 * math.sin(a), 30, fill=INK)
    s.circle(200, 180, 100, fill=INK)
    for i in range(14):
        a = 2 * math.pi * i / 14
        s.circle(200 + 98 * math.cos(a), 180 + 98 * math.sin(a), 23, fill="#ffb81c")
    s.circle(200, 180, 96, fill="#ffb81c")
    s.circle(200, 180, 74, fill=s.radial([(0, "#ff8a8e"), (1, "#e8303a")], cx=0.4, cy=0.35), stroke=INK, stroke_width=7)
    s.path(rounded_poly_path(star_points(200, 182, 50, 22), 5), fill=s.linear([(0, "#fff6a8"), (1, "#ffd23f")]), stroke=INK, stroke_width=6, stroke_linejoin="round")


def fx_ring(s):
    s.circle(100, 100, 84, fill="none", stroke=INK, stroke_width=26)
    s.circle(100, 100, 84, fill="none", stroke="#ff5a5f", stroke_width=14)
    s.path("M50,52 A70,70 0 0 1 100,30", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.7)


def fx_ripple(s):
    s.circle(100, 100, 98, fill=s.radial([(0, ("#ffffff", 0)), (0.55, ("#ffffff", 0.12)), (0.82, ("#ffffff", 0.7)), (0.92, ("#ffffff", 0.45)), (1, ("#ffffff", 0))]))


# ---------------------------------------------------------------- the list

PICTURES = [
    ("bg_title.svg", W, H, "background: title screen (sunny sky, rainbow, hills, clouds, sun)", bg_title),
    ("bg_menu.svg", W, H, "background: main menu (sky and hills)", bg_menu),
    ("bg_classroom.svg", W, H, "background: class rooms (wall with bunting, windows, floor)", bg_classroom),
    ("bg_stage.svg", W, H, "background: song stage (curtains, spot lights, stage floor)", bg_stage),
    ("bg_table.svg", W, H, "background: table top for memory cards (wood planks)", bg_table),
    ("bg_meadow.svg", W, H, "background: meadow for drag and hit (grass, flowers, bushes)", bg_meadow),
    ("bg_puzzle.svg", W, H, "background: puzzle room (wall, shelves with blocks, rug)", bg_puzzle),
    ("bg_book.svg", W, H, "background: picture book page (paper)", bg_book),
    ("bg_numbers.svg", W, H, "background: numbers activities (pastel blue, dice pips)", bg_pastel("#f2f8ff", "#bcdcff", m_dots, 21)),
    ("bg_counting.svg", W, H, "background: counting board (pastel mint, stars)", bg_pastel("#f1fff6", "#b8efcf", m_star, 22)),
    ("bg_letters.svg", W, H, "background: letters activities (pastel peach, letter blocks)", bg_pastel("#fff7f0", "#ffd2b3", m_block, 23)),
    ("bg_words.svg", W, H, "background: words activities (pastel lavender, speech bubbles)", bg_pastel("#faf6ff", "#d9c8ff", m_bubble, 24)),
    ("bg_typing.svg", W, H, "background: typing board (pastel lemon, key caps)", bg_pastel("#fffef0", "#fff0a3", m_key, 25)),
    ("bg_find.svg", W, H, "background: find the object (pastel pink, magnifying glasses)", bg_pastel("#fff6fa", "#ffc9df", m_glass, 26)),

    ("btn_back.svg", 180, 180, "round button icon: back (curved arrow)", round_button("#ff9f1c", icon_back)),
    ("btn_home.svg", 180, 180, "round button icon: home (house)", round_button("#3a86ff", icon_home)),
    ("btn_sound_on.svg", 180, 180, "round button icon: sound on (speaker with waves)", round_button("#2ec4b6", icon_sound_on)),
    ("btn_sound_off.svg", 180, 180, "round button icon: sound off, muted (the speaker struck through by a red bar)", round_button("#8a94b8", icon_sound_off)),
    ("btn_play.svg", 180, 180, "round button icon: play (triangle)", round_button("#5cc95c", icon_play)),
    ("btn_stop.svg", 180, 180, "round button icon: stop (square)", round_button("#ff5a5f", icon_stop)),
    ("btn_next.svg", 180, 180, "round button icon: next (arrow right)", round_button("#9b5de5", icon_next)),
    ("btn_prev.svg", 180, 180, "round button icon: previous (arrow left)", round_button("#9b5de5", icon_prev)),
    ("btn_exit.svg", 180, 180, "round button icon: exit (door with arrow out)", round_button("#ff7043", icon_exit)),
    ("btn_grownups.svg", 180, 180, "round button icon: grown-ups (padlock)", round_button("#6c7bd9", icon_grownups)),
    ("btn_close.svg", 180, 180, "round button icon: close (x)", round_button("#f15bb5", icon_cross)),
    ("btn_yes.svg", 180, 180, "round button icon: yes (green with a tick)", round_button(GREEN, icon_tick)),
    ("btn_no.svg", 180, 180, "round button icon: no (red with a cross)", round_button(RED, icon_cross)),
    ("btn_backspace.svg", 180, 180, "round button icon: backspace (key arrow with x)", round_button("#ff9f1c", icon_backspace)),
    ("btn_next_big.svg", 320, 220, "big next arrow button (the arrow is the button)", next_big),
] + [
    (f"tile_{name}.svg", 200, 200, f"letter/number tile, {name} (the game draws the glyph over it)", plate(200, 200, 44, c))
    for name, c in TILE_COLOURS
] + [
    ("card_back.svg", 240, 320, "memory card back (star)", card_back),
    ("card_front.svg", 240, 320, "memory card front (cream, the picture goes on top)", card_front),
    ("slot.svg", 200, 200, "jigsaw slot (dashed outline)", slot),
    ("frame.svg", 240, 240, "picture frame for the alphabet strip slots (opening 160x160 at 40,40)", picture_frame),
    ("key_cap.svg", 140, 140, "on-screen keyboard key cap", key_cap),
    ("panel.svg", 1000, 640, "dialog panel (exit panel, grown-ups panel)", panel),
    ("backdrop.svg", W, H, "dimming backdrop behind panels (black, 60%)", backdrop),
] + [
    (f"plate_{name}.svg", 360, 300, f"menu button plate, {name} (activity picture goes on top)", plate(360, 300, 56, c, rim=14))
    for name, c in TILE_COLOURS
] + [
    ("progress_ring.svg", 200, 200, "hold-to-press progress ring, one colour (filled radially by the game)", progress_ring),
    ("progress_arc.svg", 200, 200, "waiting spinner: a three-quarter ring the game turns", progress_arc),
    ("coming_soon.svg", 400, 400, "placeholder picture: coming soon (wrapped gift box with a bow)", coming_soon),
    ("logo_plate.svg", 1100, 380, "title logo plate (cloud; the game writes the title on it)", logo_plate),
    ("tick.svg", 120, 120, "tick mark (green)", tick_mark),
    ("fx_stars.svg", 320, 320, "effect: star burst", fx_stars),
    ("fx_go.svg", 200, 240, "effect: go marker (arrow pointing down; the game bounces it)", fx_go),
    ("fx_correct.svg", 200, 200, "effect: correct marker (green tick in a circle)", fx_correct),
    ("fx_success.svg", 400, 400, "effect: success (rosette with confetti)", fx_success),
    ("fx_ring.svg", 200, 200, "effect: circle marker (ring)", fx_ring),
    ("fx_ripple.svg", 200, 200, "effect: click ripple (soft white ring for the touch effect)", fx_ripple),
]


def render(draw, w, h):
    """The SVG text of one picture."""
    s = Svg(w, h)
    draw(s)
    return s.text()
