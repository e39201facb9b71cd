# `cmake --install` into a fresh prefix as Debian lays out games (prefix/games/tapland, the
# content in prefix/share/games/tapland, the manual page in section 6): the installed game,
# started from an unrelated folder without --content, finds its content and reaches the menu;
# the menu entry and icon are in place. Needs no root: nothing outside the prefix is touched.
# Usage: bash tests/package/install.sh BUILD_DIR
set -uo pipefail
BUILD=$(cd "${1:?usage: bash $0 BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib.bash"
command -v desktop-file-validate >/dev/null || die "desktop-file-validate is missing; run scripts/setup"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

prefix=$WORK/prefix
cmake --install "$BUILD" --prefix "$prefix" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; die "cmake --install failed"; }
check_installed_files "$prefix"
play_to_menu "$prefix/games/tapland" "$WORK/elsewhere"
LAST_LOG=$WORK/elsewhere/log.txt
# Moved as a whole, the installation still finds its content: the lookup is relative.
mv "$prefix" "$WORK/moved"
play_to_menu "$WORK/moved/games/tapland" "$WORK/elsewhere2"
LAST_LOG=$WORK/elsewhere2/log.txt
finish
