#!/usr/bin/env bash
# Rebuilds everything made from tools/things/things.json: the pictures of things
# (content/pictures/things/), every voice clip (content/sounds/voice/), the scene authors' catalog
# (content/catalog/things.json) and the licence list (content/licenses/things.md).
# Needs the asset tools: run scripts/setup --tools once. Safe to run again; stale files are removed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
started=$SECONDS

missing=()
for tool in node npm festival text2wave sox soxi rsvg-convert cc pkg-config; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ! dpkg-query -W -f='${Status}' festvox-us-slt-hts 2>/dev/null | grep -q "install ok installed"; then
  missing+=("festvox-us-slt-hts")
fi
if ((${#missing[@]})); then
  echo "build: missing ${missing[*]}; run scripts/setup --tools first" >&2
  exit 1
fi

mkdir -p "$here/build"
npm ci --no-audit --no-fund --silent
node --test test/ >"$here/build/test.log" 2>&1 || { cat "$here/build/test.log" >&2; exit 1; }
echo "tests: $(grep -c '^ok ' "$here/build/test.log") passed"
node extract.mjs
./check_pictures.sh
node phonemes.mjs
node voices.mjs
node catalog.mjs
echo "build: done in $((SECONDS - started)) s (contact sheet: tools/things/build/pictures.png)"
