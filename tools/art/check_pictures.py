"""Checks every picture the way the game will meet it, and renders previews to look at.

1. Lint: only what nanosvg draws (no <use>, <mask>, <clipPath>, <filter>, <text>, <style>,
   <image>, <pattern>, class or style attributes, dashed strokes), gradients in box units written as percentages
   (nanosvg reads bare numbers there as pixels), and the pixel size the catalogue promises.
2. librsvg (rsvg-convert) must render it.
3. If a C compiler and SDL2_image are present, SDL2_image's own nanosvg must load it too.
Previews land in PREVIEW_DIR/rsvg and PREVIEW_DIR/nanosvg. Exit status 1 on any fault.
"""

import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictures import PICTURES  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
FORBIDDEN = {"use", "mask", "clipPath", "filter", "text", "style", "image", "pattern", "symbol", "foreignObject"}
ALLOWED = {"svg", "defs", "g", "rect", "circle", "ellipse", "path", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}
BOX_COORDS = {"linearGradient": ("x1", "y1", "x2", "y2"), "radialGradient": ("cx", "cy", "r", "fx", "fy")}


def lint(path, width, height):
    """The faults of one SVG file, as messages (empty when it is fine)."""
    faults = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"not well-formed XML: {e}"]
    if root.get("width") != str(width) or root.get("height") != str(height) or root.get("viewBox") != f"0 0 {width} {height}":
        faults.append(f"size is {root.get('width')}x{root.get('height')} viewBox {root.get('viewBox')}, want {width}x{height}")
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, "")
        if tag in FORBIDDEN or tag not in ALLOWED:
            faults.append(f"<{tag}> is not drawn by nanosvg")
        for attr in ("class", "style"):
            if attr in el.attrib:
                faults.append(f"<{tag}> has a {attr} attribute")
        # nanosvg's dashing leaves slivers and bars at some sizes, differently from run to run:
        # dashes are drawn as pieces of a path (svgkit's dashed_rect).
        if "stroke-dasharray" in el.attrib:
            faults.append(f"<{tag}> has a stroke-dasharray, which nanosvg draws with stray strokes")
        if tag in BOX_COORDS and el.get("gradientUnits") != "userSpaceOnUse":
            for a in BOX_COORDS[tag]:
                v = el.get(a)
                if v is not None and not v.endswith("%"):
                    faults.append(f"<{tag} id={el.get('id')}> {a}={v} in box units must be a percentage")
    return faults


def build_nanosvg_checker(work):
    """Compiles the SDL2_image loader, or returns None when the toolchain is not there."""
    cc = shutil.which("cc")
    if not cc or not shutil.which("pkg-config"):
        return None
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_image"], capture_output=True, text=True)
    if flags.returncode != 0:
        return None
    exe = os.path.join(work, "nanosvg_check")
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nanosvg_check.c")
    subprocess.run([cc, "-O1", "-o", exe, src] + flags.stdout.split(), check=True)
    return exe


def main(pictures_dir, preview_dir):
    rsvg_dir = os.path.join(preview_dir, "rsvg")
    nano_dir = os.path.join(preview_dir, "nanosvg")
    os.makedirs(rsvg_dir, exist_ok=True)
    os.makedirs(nano_dir, exist_ok=True)
    faults = []
    files = []
    for name, w, h, _purpose, _draw in PICTURES:
        path = os.path.join(pictures_dir, name)
        files.append(path)
        faults += [f"{name}: {m}" for m in lint(path, w, h)]
        r = subprocess.run(["rsvg-convert", "-o", os.path.join(rsvg_dir, name[:-4] + ".png"), path], capture_output=True, text=True)
        if r.returncode != 0:
            faults.append(f"{name}: rsvg-convert failed: {r.stderr.strip()}")
    checker = build_nanosvg_checker(preview_dir)
    if checker:
        r = subprocess.run([checker, nano_dir] + files, capture_output=True, text=True)
        if r.returncode != 0:
            faults.append(r.stderr.strip())
    else:
        print("pictures: no C compiler or SDL2_image here, nanosvg load not checked")
    for f in faults:
        print("pictures:", f, file=sys.stderr)
    if faults:
        sys.exit(1)
    print(f"pictures: {len(files)} checked, previews in {preview_dir}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
