# The menu entry and the store metadata as the desktop and software centres read them: both
# validate, the icon the entry names exists in every hicolor size at that size, and every
# screenshot the metadata names is in packaging/screenshots/ at its stated size.
# Usage: bash tests/package/metadata.sh BUILD_DIR (run from the source folder)
set -uo pipefail
BUILD=${1:?usage: bash $0 BUILD_DIR}
ID=com.tapland.kids
DESKTOP=packaging/$ID.desktop
METAINFO=$BUILD/packaging/$ID.metainfo.xml
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run scripts/setup"; exit 1; }
done

out=$(desktop-file-validate "$DESKTOP" 2>&1) || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --pedantic "$METAINFO" 2>&1) || fail "appstreamcli validate: $out"

# The entry and the metadata name the same icon and the same program.
icon=$(sed -n 's/^Icon=//p' "$DESKTOP")
[[ $icon == "$ID" ]] || fail "the menu entry's icon is \"$icon\", not the application id $ID"
exec_line=$(sed -n 's/^Exec=//p' "$DESKTOP")
[[ ${exec_line%% *} == tapland ]] || fail "the menu entry runs \"$exec_line\", not tapland"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$METAINFO" || fail "the metadata does not launch $ID.desktop"

# PNG width and height from the header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

for size in 48 64 128 256 512; do
    png=packaging/icons/${size}x${size}/apps/$icon.png
    if [[ ! -s $png ]]; then fail "no icon $png"; continue; fi
    [[ $(png_size "$png") == "${size}x${size}" ]] || fail "$png is $(png_size "$png")"
done
svg=packaging/icons/scalable/apps/$icon.svg
grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable icon $svg"

# Screenshots: every <image> of the metadata is published from packaging/screenshots/.
shots=0
while read -r width height url; do
    shots=$((shots + 1))
    file=packaging/screenshots/${url##*/}
    if [[ ! -s $file ]]; then fail "the metadata names $url, but $file is missing"; continue; fi
    [[ $(png_size "$file") == "${width}x${height}" ]] || fail "$file is $(png_size "$file"), the metadata says ${width}x${height}"
done < <(python3 -c '
import sys, xml.etree.ElementTree as ET
for image in ET.parse(sys.argv[1]).getroot().iter("image"):
    print(image.get("width"), image.get("height"), image.text.strip())' "$METAINFO")
((shots)) || fail "the metadata has no screenshot"

if ((failures)); then exit 1; fi
echo PASS
