"""Writes content/catalog/art.json: every file the art pipeline makes, with what it is for.

Pictures carry their pixel size; sounds their name (the file name without .ogg, as the game asks
for it), duration in seconds (soxi -D), channels and rate; loops say so.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jigsaw import files as jigsaw_files  # noqa: E402
from music import PIECES  # noqa: E402
from pictures import PICTURES  # noqa: E402
from sfx import SOUNDS  # noqa: E402

FONTS = [
    ("fonts/Andika-Regular.ttf", "font: Andika regular, all text of the game"),
    ("fonts/Andika-Bold.ttf", "font: Andika bold, titles and big labels"),
    ("fonts/OFL.txt", "licence text of the Andika font (SIL Open Font License 1.1)"),
]


def soxi(path, flag):
    return subprocess.run(["soxi", flag, path], check=True, capture_output=True, text=True).stdout.strip()


def sound_entry(content, rel, name, kind, purpose, loops=False):
    path = os.path.join(content, rel)
    if not os.path.exists(path):
        raise SystemExit(f"catalog: {rel} is missing; build it first")
    entry = {"file": rel, "kind": kind, "sound": name, "purpose": purpose,
             "seconds": round(float(soxi(path, "-D")), 3),
             "channels": int(soxi(path, "-c")), "rate": int(soxi(path, "-r"))}
    if loops:
        entry["loops"] = True
    return entry


def main(content):
    items = []
    for name, w, h, purpose, _draw in PICTURES:
        rel = f"pictures/ui/{name}"
        if not os.path.exists(os.path.join(content, rel)):
            raise SystemExit(f"catalog: {rel} is missing; build it first")
        items.append({"file": rel, "kind": "picture", "purpose": purpose, "width": w, "height": h})
    for rel, w, h, purpose in jigsaw_files():
        if not os.path.exists(os.path.join(content, rel)):
            raise SystemExit(f"catalog: {rel} is missing; build it first")
        items.append({"file": rel, "kind": "picture", "purpose": purpose, "width": w, "height": h})
    for name, purpose, cut in PIECES:
        items.append(sound_entry(content, f"sounds/music/{name}.ogg", name, "music", purpose, loops=cut[0] == "loop"))
    for name, purpose, _layers, _total in SOUNDS:
        items.append(sound_entry(content, f"sounds/sfx/{name}.ogg", name, "effect", purpose))
    for rel, purpose in FONTS:
        if not os.path.exists(os.path.join(content, rel)):
            raise SystemExit(f"catalog: {rel} is missing; build it first")
        items.append({"file": rel, "kind": "font" if rel.endswith(".ttf") else "licence", "purpose": purpose})
    catalog = {"about": "Tapland's own art, music, effects and font; made by tools/art/build.sh. "
                        "Licences: licenses/art.md.",
               "items": items}
    out = os.path.join(content, "catalog", "art.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        json.dump(catalog, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(f"catalog: {len(items)} entries in {out}")


if __name__ == "__main__":
    main(sys.argv[1])
