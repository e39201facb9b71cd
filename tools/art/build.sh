#!/usr/bin/env bash
# Rebuilds all of Tapland's own art from tools/art/: the UI pictures (SVG, and the window's first
# picture as a PNG), the music (OGG), the sound effects (OGG), the Andika font copy, the desktop
# icon (packaging/icons/) and content/catalog/art.json.
#
#   tools/art/build.sh                 build everything
#   tools/art/build.sh --preview DIR   also keep PNG renders (librsvg and nanosvg) in DIR to look at
#
# Needs the asset tools: scripts/setup --tools (python3, sox with Vorbis, abcmidi, fluidsynth,
# fluid-soundfont-gm, librsvg2-bin, fonts-sil-andika; cc and libsdl2-image-dev for the nanosvg check).
#
# Reproducible: SVGs, the catalogue and the font copy are byte-identical on every run. The OGG
# files are byte-identical between runs on the same machine (sox -R fixes the noise seed and the
# Ogg stream serial), but not across different versions of libvorbis, sox, fluidsynth, abcmidi or
# the soundfont: the encoder and synthesiser may round differently, so expect the same sound but
# different bytes there. Durations in the catalogue do not depend on those versions.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
content="$root/content"

preview=""
if [[ "${1:-}" == "--preview" ]]; then
  preview=${2:?"--preview needs a directory"}
  mkdir -p "$preview"
  preview=$(cd "$preview" && pwd)
elif [[ $# -gt 0 ]]; then
  echo "usage: $0 [--preview DIR]" >&2
  exit 2
fi

missing=()
for tool in python3 sox soxi abc2midi fluidsynth rsvg-convert; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -f /usr/share/sounds/sf2/FluidR3_GM.sf2 ]] || missing+=("fluid-soundfont-gm")
if ((${#missing[@]})); then
  echo "build.sh: missing ${missing[*]}; run scripts/setup --tools" >&2
  exit 1
fi
if ! sox -h 2>/dev/null | grep -qw vorbis; then
  echo "build.sh: this sox cannot write OGG Vorbis; install libsox-fmt-all" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C PYTHONDONTWRITEBYTECODE=1

# Start from empty output folders so a renamed or dropped item leaves nothing stale behind.
rm -f "$content"/pictures/ui/*.svg "$content"/sounds/music/*.ogg "$content"/sounds/sfx/*.ogg
rm -f "$content"/fonts/Andika-*.ttf "$content"/fonts/OFL.txt

python3 -m unittest discover -s "$here" -q  # the pipeline's own checks first
python3 "$here/make_pictures.py" "$content/pictures/ui"
python3 "$here/check_pictures.py" "$content/pictures/ui" "${preview:-$work/preview}"
# The window's first picture: the title's background as a small PNG, read at once at start-up.
cc -O1 -o "$work/first_picture" "$here/first_picture.c" $(pkg-config --cflags --libs SDL2_image)
"$work/first_picture" "$content/pictures/ui/bg_title.svg" 320 180 "$content/pictures/ui/first_title.png"
python3 "$here/jigsaw.py" "$content"  # needs the things' pictures (tools/things/build.sh)
python3 "$here/music.py" "$content/sounds/music" "$work/music"
python3 "$here/sfx.py" "$content/sounds/sfx" "$work/sfx"
python3 "$here/font.py" "$content/fonts"
python3 "$here/catalog.py" "$content"
# The desktop icon (the installed game's menu entry), from the ball of the things' pictures.
python3 "$here/desktop_icon.py" "$content" "$root/packaging/icons"
echo "build.sh: done"
