#!/usr/bin/env python3
"""Writes content/scenes/sounds.json: the sound registry's entries, one per sound name, from the
asset catalogs (voices from tools/things, music and effects from tools/art).

Music loops and sits lower than the voices so that a spoken word always reads over it."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]
content = root / "content"
things = json.loads((content / "catalog/things.json").read_text())
art = json.loads((content / "catalog/art.json").read_text())

LOOPING = {"bg", "bg1"}
VOLUME = {"bg": 0.45, "bg1": 0.35, "Song": 0.8, "Song2": 0.8, "play_ball": 0.8, "Title_play": 0.8}

entries, seen = [], set()


durations = {v["voice"]: v["duration_s"] for v in things["voices"]}
durations.update({i["file"]: i["seconds"] for i in art["items"] if "seconds" in i})


def add(name, clip, volume=1.0):
    if name in seen:
        return
    seen.add(name)
    entry = {"name": name, "clip": clip, "volume": volume}
    if name in LOOPING:
        entry["loop"] = True
    entries.append(entry)


for item in art["items"]:
    if item.get("kind") in ("music", "effect") and item.get("sound"):
        name = item["sound"]
        add(name, item["file"], VOLUME.get(name, 0.85 if item.get("kind") != "music" else 0.6))
for voice in things["voices"]:
    add(voice["sound"], voice["voice"])

out = {"tables": {"sound_entries": entries}}
header = "// Made by tools/scene/make_sound_registry.py from content/catalog/*.json; do not edit.\n"
(content / "scenes/sounds.json").write_text(header + json.dumps(out, indent=1) + "\n")
rows = ["| sound name | clip | seconds | volume | loops |", "|---|---|---|---|---|"]
for e in entries:
    rows.append(f"| \"{e['name']}\" | `{e['clip']}` | {durations[e['clip']]} | {e['volume']} | {'yes' if e.get('loop') else ''} |")
(root / "docs/sounds.md").write_text(
    "# The sound registry\n\nEvery name the game can play, its clip under content/ and its length. "
    "Made by tools/scene/make_sound_registry.py; do not edit.\n\n" + "\n".join(rows) + "\n")
print(f"{len(entries)} sound entries")
