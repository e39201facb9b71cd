#!/usr/bin/env bash
# Copies the store screenshots (packaging/screenshots/, named in the AppStream metadata) from
# the game's own screenshot test, which writes build/screens/: run `ctest -R driver.game_screens`
# first. Publish the folder at the homepage's /screenshots/ (the TAPLAND_HOMEPAGE setting).
set -euo pipefail
cd "$(dirname "$0")/.."
screens=${1:-build/screens}
mkdir -p packaging/screenshots
for pair in 01_menu:menu level04:numbers level15:find; do
  cp "$screens/${pair%%:*}.png" "packaging/screenshots/${pair#*:}.png"
done
echo "screenshots: packaging/screenshots/ from $screens"
