"""Writes the desktop icon: the title's ball on a rounded tile of the title's sky and meadow, as
a scalable SVG and as PNGs in the hicolor theme's sizes. The PNGs are rendered from the SVG by
rsvg-convert, so every size is the same picture.

    python3 tools/art/desktop_icon.py CONTENT_DIR OUT_DIR

writes OUT_DIR/scalable/apps/NAME.svg and OUT_DIR/SIZExSIZE/apps/NAME.png.
"""

import os
import re
import subprocess
import sys

NAME = "com.tapland.kids"  # the application's id: the desktop entry and AppStream name it so
SIZES = (48, 64, 128, 256, 512)


def icon_svg(ball_svg):
    # The ball keeps its own viewBox, nested in the middle; its ids are its own (no clash).
    ball = re.sub(r'<svg [^>]*viewBox="([^"]*)"[^>]*>',
                  r'<svg x="124" y="88" width="264" height="264" viewBox="\1">', ball_svg, count=1)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'viewBox="0 0 512 512" width="512" height="512">'
        '<defs>'
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#4fb3ff"/><stop offset="0.6" stop-color="#9ad8ff"/>'
        '<stop offset="1" stop-color="#e6f7ff"/></linearGradient>'
        '<linearGradient id="meadow" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7ed957"/><stop offset="1" stop-color="#3fa535"/></linearGradient>'
        '<clipPath id="tile"><rect x="24" y="24" width="464" height="464" rx="104"/></clipPath>'
        '</defs>'
        '<g clip-path="url(#tile)">'
        '<rect x="24" y="24" width="464" height="464" fill="url(#sky)"/>'
        '<path d="M0 392 C120 340 220 352 300 372 C380 392 440 372 512 350 L512 512 L0 512 Z" fill="url(#meadow)"/>'
        '<ellipse cx="256" cy="380" rx="112" ry="18" fill="#1d5a1a" opacity="0.3"/>'
        + ball +
        '</g>'
        '<rect x="34" y="34" width="444" height="444" rx="96" fill="none" stroke="#1d3557" stroke-width="20"/>'
        '</svg>\n'
    )


def main(content_dir, out_dir):
    with open(os.path.join(content_dir, "pictures", "things", "ball.svg"), encoding="utf-8") as f:
        svg = icon_svg(f.read())
    scalable = os.path.join(out_dir, "scalable", "apps", NAME + ".svg")
    os.makedirs(os.path.dirname(scalable), exist_ok=True)
    with open(scalable, "w", encoding="utf-8", newline="\n") as f:
        f.write(svg)
    for size in SIZES:
        png = os.path.join(out_dir, f"{size}x{size}", "apps", NAME + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), scalable, "-o", png], check=True)
    print(f"desktop_icon: {NAME} in {len(SIZES)} sizes and scalable, in {out_dir}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
