"""Writes every picture of pictures.PICTURES as an SVG file into the given folder."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import PICTURES, render  # noqa: E402


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, w, h, _purpose, draw in PICTURES:
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(render(draw, w, h))
    print(f"pictures: {len(PICTURES)} written to {out_dir}")


if __name__ == "__main__":
    main(sys.argv[1])
