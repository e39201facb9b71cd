#!/usr/bin/env python3
"""The layers of the game, checked on every build: a source may include only the layers below it.

    app -> ads, boards/<family>, shell -> platform/core

platform/sdl and platform/physics are the bindings of platform/core; only app (and the tests and
benchmarks, which this check does not cover) use them. A board family never includes another
family, SDL headers belong to platform/sdl only and Box2D headers to platform/physics only.

Usage: check_layers.py ROOT [STAMP]. A breach prints one line per wrong include (file:line: what
and why) and exits 1, which stops the build; on success STAMP is touched.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
FOLDERS = ("platform", "shell", "boards", "ads", "app")


def layer_of(rel):
    """The layer of a project path ("" where no rule applies)."""
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2 and parts[1] in ("core", "sdl", "physics"):
        return "platform/" + parts[1]
    if parts[0] == "boards" and len(parts) > 2:
        return "boards/" + parts[1]
    if parts[0] in ("shell", "ads", "app") and len(parts) > 1:
        return parts[0]
    return ""


def may_include(src, dst):
    if src == dst or dst == "platform/core" or src == "app":
        return True
    return dst == "shell" and (src.startswith("boards/") or src == "ads")


def third_party_home(header):
    if header.startswith("box2d/"):
        return "platform/physics"
    if re.match(r"(SDL2/)?SDL[^/]*$", header) or re.match(r"emscripten(\.h$|/)", header):
        return "platform/sdl"
    return None


def breaches(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".hpp", ".cpp", ".h"):
                continue
            rel = path.relative_to(root).as_posix()
            src = layer_of(rel)
            if not src:
                continue
            for lineno, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                if m.group(1):
                    dst = layer_of(m.group(1))
                    if dst and not may_include(src, dst):
                        yield f'{rel}:{lineno}: includes "{m.group(1)}": {src} may not use {dst}'
                else:
                    home = third_party_home(m.group(2))
                    if home and src != home:
                        yield f"{rel}:{lineno}: includes <{m.group(2)}>: only {home} may"


def main(argv):
    if len(argv) < 2:
        print("usage: check_layers.py ROOT [STAMP]", file=sys.stderr)
        return 2
    found = list(breaches(pathlib.Path(argv[1])))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"layer check: {len(found)} wrong include(s)", file=sys.stderr)
        return 1
    if len(argv) > 2:
        pathlib.Path(argv[2]).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
