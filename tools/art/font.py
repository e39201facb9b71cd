"""Copies the Andika font (regular and bold) from the system package, with its OFL licence text.

The licence is taken from the package's copyright file (its OFL-1.1-RFN paragraph), so the text
shipped is the one the copied font files came with.
"""

import os
import shutil
import sys

FONT_DIR = "/usr/share/fonts/truetype/andika"
COPYRIGHT = "/usr/share/doc/fonts-sil-andika/copyright"
FILES = ("Andika-Regular.ttf", "Andika-Bold.ttf")


def licence_text(copyright_path):
    """The OFL paragraph of a Debian copyright file, unfolded back to plain text."""
    with open(copyright_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    starts = [i for i, l in enumerate(lines) if l.strip() == "License: OFL-1.1-RFN"]
    if not starts:
        raise SystemExit(f"font: no OFL-1.1-RFN licence paragraph in {copyright_path}")
    out = []
    for line in lines[starts[-1] + 1:]:
        if not line.startswith(" "):
            break
        out.append("" if line.strip() == "." else line[1:])
    text = "\n".join(out).strip() + "\n"
    if "SIL OPEN FONT LICENSE Version 1.1" not in text:
        raise SystemExit(f"font: the licence paragraph in {copyright_path} is not the OFL 1.1")
    return text


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name in FILES:
        src = os.path.join(FONT_DIR, name)
        if not os.path.exists(src):
            raise SystemExit(f"font: {src} is missing; install fonts-sil-andika (scripts/setup)")
        shutil.copyfile(src, os.path.join(out_dir, name))
    with open(os.path.join(out_dir, "OFL.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(licence_text(COPYRIGHT))
    print(f"font: {', '.join(FILES)} and OFL.txt written to {out_dir}")


if __name__ == "__main__":
    main(sys.argv[1])
