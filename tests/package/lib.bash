# Shared by the package tests: failures, and the checks an installed game must pass wherever
# it was installed (a prefix of cmake --install, or / for the Debian package).
ID=com.tapland.kids
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; exit 1; }

# play_to_menu PROGRAM FOLDER: runs the installed game headless for 8 s from FOLDER, which holds
# a stray, broken "content" folder: the game must take its own installed content, with no
# --content, and reach the menu. The log stays in FOLDER/log.txt.
play_to_menu() {
    local program=$1 folder=$2 status
    mkdir -p "$folder/content"
    echo "not a scene list" >"$folder/content/scenes.json"
    (cd "$folder" && timeout 120 "$program" --headless --seconds 8 --log log.txt --trace 2>stderr.txt)
    status=$?
    [[ $status == 0 ]] || fail "the installed game ended with status $status: $(head -c 300 "$folder/stderr.txt")"
    # The title's fanfare and the menu's music start together when the menu opens (6.2 s).
    local line
    for line in "trace: sound play Title_play" "trace: sound play bg"; do
        grep -qE "^\[ *[0-9.]+\] $line\$" "$folder/log.txt" 2>/dev/null || fail "the installed game did not reach the menu: no \"$line\""
    done
    if grep -q "error:" "$folder/log.txt" 2>/dev/null; then
        fail "the installed game logged errors: $(grep "error:" "$folder/log.txt" | head -3)"
    fi
}

# check_installed_files PREFIX: the menu entry, its icon in every hicolor size, the metadata,
# the manual page, the copyright file and the content under PREFIX (/usr for the package).
check_installed_files() {
    local prefix=$1 entry=$1/share/applications/$ID.desktop icon size f
    if [[ -f $entry ]]; then
        local out
        out=$(desktop-file-validate "$entry" 2>&1) || fail "the installed menu entry does not validate: $out"
        icon=$(sed -n 's/^Icon=//p' "$entry")
        for size in 48 64 128 256 512; do
            [[ -s $prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png ]] || fail "no ${size}x${size} icon \"$icon\" in the hicolor theme under $prefix"
        done
        [[ -s $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon \"$icon\" in the hicolor theme under $prefix"
    else
        fail "no menu entry $entry"
    fi
    for f in share/metainfo/$ID.metainfo.xml share/man/man6/tapland.6.gz share/doc/tapland/copyright \
             share/doc/tapland/changelog.gz share/games/tapland/scenes.json games/tapland; do
        [[ -s $prefix/$f ]] || fail "nothing installed at $prefix/$f"
    done
}

finish() {
    if ((failures)); then
        echo "--- the installed game's last log lines:"; tail -30 "${LAST_LOG:-/dev/null}" 2>/dev/null
        exit 1
    fi
    echo PASS
}
