#!/usr/bin/env bash
# Draws every picture in content/pictures/things with SDL2_image (what the game uses) and with
# librsvg, fails if any pair differs, and leaves a labelled contact sheet in build/pictures.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pictures=$(cd "$here/../../content/pictures/things" && pwd)
build="$here/build"
font=/usr/share/fonts/truetype/andika/Andika-Regular.ttf
mkdir -p "$build/rsvg"
# shellcheck disable=SC2046 # pkg-config prints several flags on purpose
cc -O2 -Wall -Wextra -o "$build/render_check" "$here/render_check.c" $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
args=()
for svg in "$pictures"/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -w 128 -h 128 "$svg" -o "$build/rsvg/$name.png"
  args+=("$name" "$svg" "$build/rsvg/$name.png")
done
"$build/render_check" "$build/pictures.png" "$font" "${args[@]}"
