"""The jigsaw and swap-puzzle pictures: a bright little scene around one big thing, 600 x 600.

Each picture is a sky, a ground that suits the thing (meadow, sea or road), a sun or clouds and
the thing itself, copied in from the game's own picture of it (content/pictures/things), inside a
thick dark frame. The boards cut the pieces out of these with crop rectangles, so the corners
and edges differ (sky above, ground below) and a child can tell where a piece goes.

    python3 tools/art/jigsaw.py content          writes content/pictures/jigsaw/*.svg
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import INK, Svg, lighten, n  # noqa: E402

SIZE = 600

# (picture name, thing, ground, sky top, sky bottom)
SCENES = [
    ("lion", "lion", "meadow", "#7fd3ff", "#d8f3ff"),
    ("elephant", "elephant", "meadow", "#8ec9ff", "#e3f1ff"),
    ("giraffe", "giraffe", "meadow", "#ffc46b", "#fff0c2"),
    ("cat", "cat", "meadow", "#b7a4ff", "#ece6ff"),
    ("dog", "dog", "meadow", "#7fd3ff", "#e0f7ff"),
    ("cow", "cow", "meadow", "#9be7c4", "#e8fff4"),
    ("pig", "pig", "meadow", "#ffb3d1", "#ffe8f1"),
    ("frog", "frog", "pond", "#8fe0ff", "#e6fbff"),
    ("panda", "panda", "meadow", "#a8e6a1", "#effff0"),
    ("monkey", "monkey", "meadow", "#ffd27f", "#fff4d8"),
    ("rabbit", "rabbit", "meadow", "#ffc2e0", "#fff0f7"),
    ("turtle", "turtle", "sea", "#84d8ff", "#dcf6ff"),
    ("whale", "whale", "sea", "#6fc3ff", "#d2efff"),
    ("car", "car", "road", "#ff9f9f", "#ffe3e3"),
    ("bus", "bus", "road", "#7fd3ff", "#e0f7ff"),
    ("train", "train", "road", "#c6a4ff", "#f0e8ff"),
    ("boat", "boat", "sea", "#ffcf7f", "#fff3dc"),
    ("airplane", "airplane", "clouds", "#5fb7ff", "#cfeaff"),
    ("house", "house", "meadow", "#ff9fcf", "#ffe4f2"),
    ("tree", "tree", "meadow", "#8fd7ff", "#e7f8ff"),
    ("unicorn", "unicorn", "meadow", "#d3a4ff", "#f6ebff"),
]


def files():
    """(file under content/, width, height, purpose) of every picture this makes, for the catalogue."""
    out = [(f"pictures/jigsaw/{name}.svg", SIZE, SIZE, f"jigsaw picture: {thing} on a {kind}, cut into pieces by crops")
           for name, thing, kind, _top, _bottom in SCENES]
    out += [("pictures/jigsaw/icon_four.svg", 240, 240, "jigsaw picker: the four-piece board"),
            ("pictures/jigsaw/icon_nine.svg", 240, 240, "jigsaw picker: the nine-piece board"),
            ("pictures/jigsaw/tray.svg", 200, 200, "jigsaw and swap puzzle: the dark board under the pieces")]
    return out


def thing_body(things_dir, name):
    """The shapes of a thing's picture and its view box; the pictures chosen use no ids."""
    text = open(os.path.join(things_dir, name + ".svg"), encoding="utf-8").read()
    if "id=" in text:
        raise SystemExit(f"jigsaw.py: {name}.svg uses ids; choose a thing drawn without them")
    box = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
    body = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    body = re.sub(r"</svg>\s*$", "", body)
    return body, box


def ground(s, kind):
    if kind == "meadow":
        s.path(f"M0,420 Q150,360 300,410 T600,400 L600,600 L0,600 Z",
               fill=s.linear([(0, "#7edc5a"), (1, "#3fae3a")]), stroke=INK, stroke_width=6)
        for x, y, c in [(70, 520, "#ff5a5f"), (520, 540, "#ffd23f"), (140, 470, "#ffffff"), (460, 470, "#ff9fcf")]:
            s.circle(x, y, 14, fill=c, stroke=INK, stroke_width=3)
            s.circle(x, y, 5, fill="#ffb020")
    elif kind == "pond":
        s.rect(0, 400, SIZE, 200, fill=s.linear([(0, "#7edc5a"), (1, "#3fae3a")]))
        s.ellipse(300, 500, 270, 80, fill=s.linear([(0, "#6ad2ff"), (1, "#2f8fe0")]), stroke=INK, stroke_width=6)
        s.ellipse(120, 520, 40, 14, fill="#4cc94c", stroke=INK, stroke_width=3)
    elif kind == "sea":
        s.rect(0, 380, SIZE, 220, fill=s.linear([(0, "#4fc3ff"), (1, "#1f6fd0")]))
        for y in (410, 470, 530):
            s.path(f"M0,{y} q37,-18 75,0 t75,0 t75,0 t75,0 t75,0 t75,0 t75,0 t75,0",
                   fill="none", stroke="#ffffff", stroke_width=6, opacity=0.7, stroke_linecap="round")
    elif kind == "road":
        s.rect(0, 400, SIZE, 200, fill=s.linear([(0, "#7edc5a"), (1, "#3fae3a")]))
        s.rect(0, 470, SIZE, 110, fill="#5a5a6e", stroke=INK, stroke_width=6)
        for x in range(20, SIZE, 120):
            s.rect(x, 518, 70, 14, rx=7, fill="#ffffff")
    elif kind == "clouds":
        for cx, cy, r in [(90, 520, 90), (250, 560, 110), (430, 530, 100), (560, 560, 80)]:
            s.circle(cx, cy, r, fill="#ffffff", stroke="#a9c8f0", stroke_width=6)


def sky_things(s, kind):
    s.circle(500, 95, 55, fill=s.radial([(0, "#fff6b0"), (0.7, "#ffd93b"), (1, "#ffbe1a")]), stroke="#ffb020", stroke_width=6)
    for cx, cy, k in [(110, 110, 1.0), (330, 70, 0.7)]:
        for dx, dy, r in [(-40, 8, 30), (0, -12, 40), (40, 6, 32)]:
            s.circle(cx + dx * k, cy + dy * k, r * k, fill="#ffffff", opacity=0.95)


def scene(s, sky_top, sky_bottom, kind, body, box):
    s.rect(0, 0, SIZE, SIZE, fill=s.linear([(0, sky_top), (1, sky_bottom)]))
    sky_things(s, kind)
    ground(s, kind)
    # The thing, big, standing on the ground; a soft shadow under it.
    s.ellipse(300, 505, 190, 30, fill="#000000", opacity=0.15)
    bx, by, bw, bh = box
    k = 400 / max(bw, bh)
    s.add(f'<g transform="translate({n(300 - (bx + bw / 2) * k)} {n(310 - (by + bh / 2) * k)}) scale({n(k)})">{body}</g>')
    s.path(frame_path(14, 21), fill=INK, fill_rule="evenodd")


def frame_path(inset, radius):
    """The thick frame: the whole square less a rounded window, so that no sky or ground shows
    outside the rounding at the corners of the picture or of the pieces cut from them."""
    a, b, r = inset, SIZE - inset, radius
    window = (f"M{a + r},{a} H{b - r} A{r},{r} 0 0 1 {b},{a + r} V{b - r} A{r},{r} 0 0 1 {b - r},{b} "
              f"H{a + r} A{r},{r} 0 0 1 {a},{b - r} V{a + r} A{r},{r} 0 0 1 {a + r},{a} Z")
    return f"M0,0 H{SIZE} V{SIZE} H0 Z {window}"


def tray(s):
    """The dark board the pieces lie on, so that gaps and moving pieces read clearly."""
    s.rect(4, 4, 192, 192, rx=18, fill="#2b2240")
    s.rect(12, 12, 176, 176, rx=12, fill="#4a3f66")


def picker_icon(s, grid):
    """The jigsaw picker's picture: a square of grid x grid bright pieces, one lifted out."""
    colours = ["#ff5a5f", "#ffd23f", "#3a86ff", "#5cc95c", "#9b5de5", "#ff9f1c", "#2ec4b6", "#f15bb5", "#ffd23f"]
    side = 200 / grid
    for i in range(grid * grid):
        col, row = i % grid, i // grid
        lift = 18 if i == grid * grid - 1 else 0
        s.rect(20 + col * side + 4 + lift, 20 + row * side + 4 - lift, side - 8, side - 8, rx=14,
               fill=colours[i], stroke=INK, stroke_width=7)
        s.circle(20 + col * side + side / 2 + lift, 20 + row * side + side / 2 - lift, side / 6, fill="#ffffff", opacity=0.5)


def main(content):
    things = os.path.join(content, "pictures", "things")
    out = os.path.join(content, "pictures", "jigsaw")
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith(".svg"):
            os.remove(os.path.join(out, old))
    for name, thing, kind, top, bottom in SCENES:
        body, box = thing_body(things, thing)
        s = Svg(SIZE, SIZE)
        scene(s, top, bottom, kind, body, box)
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(s.text())
    for name, grid in (("icon_four", 2), ("icon_nine", 3)):
        s = Svg(240, 240)
        picker_icon(s, grid)
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(s.text())
    s = Svg(200, 200)
    tray(s)
    with open(os.path.join(out, "tray.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(s.text())
    print(f"jigsaw: {len(SCENES)} pictures written to {out}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content")
