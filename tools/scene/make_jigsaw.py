#!/usr/bin/env python3
"""Writes content/scenes/level6.json: the jigsaw picker and the two jigsaw boards with their 20
picture sets each, every piece a crop rectangle of one of tools/art/jigsaw.py's pictures.

Layout rules that the drop depends on (the boards lock a piece only when the last overlap event
before the release was the piece entering its own slot):
- a slot's collider is small, so that a held piece overlaps at most one slot at a time: the
  held piece's box plus the slot's box is narrower than the distance between two slots. A
  piece let go with its centre anywhere in its own cell locks; in the next cell it goes back.
- the tray lies apart from the grid, so nothing else is entered or left at the slots.
"""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]
out = root / "content/scenes/level6.json"

# The twenty pictures of the sets (the swap puzzle has its own, the unicorn).
PICTURES = ["lion", "elephant", "giraffe", "cat", "dog", "cow", "pig", "frog", "panda", "monkey",
            "rabbit", "turtle", "whale", "car", "bus", "train", "boat", "airplane", "house", "tree"]
PICTURE_PX = 600
WIN_PICTURES = ["star", "rainbow", "balloon", "cake", "ice_cream", "sun", "teddy_bear", "lollipop"]
WIN_INDEXES = 256  # the win counter goes up by one per set shown; past the list the picture stays

FOUR = {
    "board": "match_puz1", "type": "match_puz", "piece": "Drag_puzzle", "grid": 2,
    "units_px": 150,            # the board's scale: one board unit is 150 reference pixels
    "rest": 1.0, "locked": 1.0, "bg_rest": 0.6595211,
    "piece_size": 2.0, "slot_collider": 0.25,
    "centre": (-2.0, -0.2),
    # The loose pieces' places in the tray, as (column, row) from its top left, for b2..b5; b5's
    # place never moves. The tray's pieces stand tray_gap apart around tray_centre, the gap wide
    # enough that a piece the reminder pulses (1.12 times its size) does not touch the next one.
    "tray": [(1, 1), (0, 0), (1, 0), (0, 1)],
    "tray_centre": (3.5, -0.55), "tray_gap": 0.24,
    "win": "win1", "win_list": "win_image", "win_index": "win_arr_val", "next": "next_level",
    "win_picture": 1.8, "next_at": (4.3, -2.2), "next_size": 1.6,
    "first_set": 0,
}
NINE = {
    "board": "match_puz2", "type": "match_puz1", "piece": "Drag_puzzle1", "grid": 3,
    "units_px": 120,
    "rest": 0.6178901, "locked": 0.8827, "bg_rest": 0.8827,
    "piece_size": 2.0, "slot_collider": 0.35,
    "centre": (-2.4, -0.3),
    "tray": [(1, 2), (0, 0), (2, 1), (0, 2), (1, 0), (2, 2), (0, 1), (2, 0), (1, 1)],
    "tray_centre": (4.55, -0.15), "tray_gap": 0.28,
    "win": "win2", "win_list": "win2_imgae", "win_index": "win2_arr_val", "next": "next2_level",
    "win_picture": 2.25, "next_at": (5.4, -2.75), "next_size": 2.0,
    "first_set": 10,  # the second board starts its round of pictures half-way, to differ
}


# The board under the grid, as many times the grid's side: the grid's square corners then lie
# inside the rounded corners of the board's inner face (tray.svg: face 12..188 of 200, corner
# radius 12, so a square corner within 15.5 of the edge would poke out), so neither the faded
# guide nor a locked piece pokes past the rounded frame.
TRAY_PER_GRID = 200 / 166

# The panel under the loose pieces (pictures/ui/panel.svg, 1000 x 640) draws a dotted border whose
# inner edge runs 43..957 across and 43..587 down (the shadow below makes the bottom wider): as
# fractions of its size, the left, top, right and bottom bands outside the part the pieces may use.
PANEL_BORDER = (43 / 1000, 43 / 640, 43 / 1000, 53 / 640)
# Reference pixels left clear between the border and the pieces nearest it, so that no piece
# seems cut by the tray's edge, not even while the reminder pulses it (a four-set piece grows by
# 18 on each side).
TRAY_MARGIN_PX = 30


def r(v):
    return round(v, 5)


def crop(name, part, grid):
    side = PICTURE_PX // grid
    col, row = (part - 1) % grid, (part - 1) // grid
    return {"picture": f"pictures/jigsaw/{name}.svg", "crop": [col * side, row * side, side, side]}


def sets(b):
    grid = b["grid"]
    order = PICTURES[b["first_set"]:] + PICTURES[:b["first_set"]]
    images, firsts = [], [0]
    for name in order:
        firsts.append(len(images))
        images.append(f"pictures/jigsaw/{name}.svg")
        images += [crop(name, p, grid) for p in range(1, grid * grid + 1)]
    return images, firsts, order


def cell_centre(b, part):
    grid, cx, cy = b["grid"], *b["centre"]
    cell = b["piece_size"] * b["locked"]
    col, row = (part - 1) % grid, (part - 1) // grid
    return (r(cx + (col - (grid - 1) / 2) * cell), r(cy + ((grid - 1) / 2 - row) * cell))


def tray_place(b, part):
    """Where a loose piece rests: its column and row of the tray's grid of resting pieces."""
    grid, (cx, cy) = b["grid"], b["tray_centre"]
    step = b["piece_size"] * b["rest"] + b["tray_gap"]
    col, row = b["tray"][part - 1]
    return (r(cx + (col - (grid - 1) / 2) * step), r(cy + ((grid - 1) / 2 - row) * step))


def tray_panel(b):
    """The panel's centre and size: the resting pieces inside its dotted border with
    TRAY_MARGIN_PX to spare on every side."""
    grid, (cx, cy) = b["grid"], b["tray_centre"]
    side = grid * b["piece_size"] * b["rest"] + (grid - 1) * b["tray_gap"] + 2 * TRAY_MARGIN_PX / b["units_px"]
    left, top, right, bottom = PANEL_BORDER
    w, h = side / (1 - left - right), side / (1 - top - bottom)
    # The border's opening is not centred on the panel: move the panel so that it is on the pieces.
    return (cx - (left - right) * w / 2, cy - (bottom - top) * h / 2), (w, h)


def board(b):
    grid, rest = b["grid"], b["rest"]
    images, firsts, order = sets(b)
    cell = b["piece_size"] * b["locked"]
    bg = b["bg_rest"]
    path = f"level6/{b['board']}"
    panel_at, panel_size = tray_panel(b)
    children = [
        # The tray hangs under "bg", so that it vanishes with the board at a win.
        {"name": "bg", "position": [*b["centre"], 0], "scale": b["bg_rest"],
         "components": [{"type": "SpriteRenderer", "sprite": "pictures/jigsaw/tray.svg", "sorting_order": -30,
                         "size": [r(grid * cell * TRAY_PER_GRID / b["bg_rest"])] * 2}],
         "children": [{"name": "Tray", "position": [r((t - c) / bg) for t, c in zip(panel_at, b["centre"])] + [0],
                       "components": [{"type": "SpriteRenderer", "sprite": "pictures/ui/panel.svg", "sorting_order": -40,
                                       "size": [r(v / bg) for v in panel_size]}]}]},
        {"name": "b1", "position": [*b["centre"], 0], "scale": rest,
         "components": [{"type": "SpriteRenderer", "sprite": images[0], "sorting_order": -20,
                         "size": [r(grid * cell / rest)] * 2, "tint": [1, 1, 1, 0.4]}]},
    ]
    for part in range(1, grid * grid + 1):
        k = part + 1
        children.append(
            {"name": f"a{k}", "position": [*cell_centre(b, part), 0], "scale": rest,
             "components": [{"type": "SpriteRenderer", "sprite": "pictures/ui/slot.svg", "sorting_order": -10,
                             "size": [r(cell / rest)] * 2},
                            {"type": "BoxCollider2D", "size": [b["slot_collider"]] * 2},
                            {"type": "Property"}]})
    for part in range(1, grid * grid + 1):
        k = part + 1
        children.append(
            {"name": f"b{k}", "position": [*tray_place(b, part), 0], "scale": rest,
             "components": [{"type": "SpriteRenderer", "sprite": images[part], "sorting_order": 10,
                             "size": [b["piece_size"]] * 2},
                            {"type": "BoxCollider2D", "size": [b["piece_size"]] * 2},
                            {"type": b["piece"]}]})
    nx, ny = b["next_at"]
    children.append(
        {"name": b["win"], "active": False, "children": [
            {"name": "success", "components": [
                {"type": "SpriteRenderer", "sprite": f"pictures/things/{WIN_PICTURES[0]}.svg", "sorting_order": 950,
                 "size": [b["win_picture"]] * 2},
                # The win cheers as the swap puzzle's does.
                {"type": "AudioSource", "clip": "sounds/voice/praise_well_done.ogg", "play_on_enable": True},
                {"type": "Animation", "loop": True, "play_automatically": True,
                 "clip": [{"t": 0, "rotation": [0, 0, -8]}, {"t": 0.6, "rotation": [0, 0, 8]}, {"t": 1.2, "rotation": [0, 0, -8]}]}]},
            {"name": "Next", "position": [nx, ny, 0], "components": [
                {"type": "Image", "picture": "pictures/ui/btn_next_big.svg", "size": [b["next_size"]] * 2},
                {"type": "Button", "on_click": [{"target": path, "component": b["type"], "op": b["next"]}]}]},
        ]})
    component = {
        "type": b["type"],
        "images_arr": images,
        "arr_val": firsts,
        b["win_list"]: [f"pictures/things/{w}.svg" for w in WIN_PICTURES],
        b["win_index"]: [c % len(WIN_PICTURES) for c in range(WIN_INDEXES)],
    }
    # Said on opening and once after an idle spell; the pulse shows a piece still in the tray.
    instruction = {"type": "instruction", "sound": "say jigsaw",
                   "pulse": [f"{path}/b{part + 1}" for part in range(1, grid * grid + 1)]}
    return {"name": b["board"], "active": False, "scale": b["units_px"], "components": [component, instruction],
            "children": children}


def main():
    picker = {"name": "jigsaw",
              "components": [{"type": "instruction", "sound": "say choose puzzle", "pulse": ["level6/jigsaw/puzzle1"]}],
              "children": [
        {"use": "plate_button", "with": {"op": "jigsaw_puzzle", "w": 420, "h": 350, "icon_size": 240}, "for_each": [
            {"name": "puzzle1", "arg": 1, "icon": "pictures/jigsaw/icon_four.svg", "plate": "orange", "x": -300, "y": 0},
            {"name": "puzzle2", "arg": 2, "icon": "pictures/jigsaw/icon_nine.svg", "plate": "teal", "x": 300, "y": 0}]}]}
    level = {"name": "level6", "active": False, "children": [
        {"use": "background", "with": {"pic": "pictures/ui/bg_puzzle.svg"}},
        picker, board(FOUR), board(NINE)]}
    text = json.dumps(level, indent=1)
    header = ("// Activity 6: the jigsaw picker and the two jigsaw boards (four and nine pieces), 20 picture\n"
              "// sets each. Made by tools/scene/make_jigsaw.py; do not edit.\n")
    out.write_text(header + text + "\n")
    print(f"make_jigsaw: wrote {out.relative_to(root)}")


if __name__ == "__main__":
    main()
