# The Debian package as a family gets it: built by CPack from this build, free of lintian
# errors, installed with apt-get (its dependencies from the archive), the installed game run
# from an unrelated folder until it reaches the menu, its menu entry and icon where the desktop
# looks for them, then purged, leaving the machine as it was.
#
# It installs into the real system, so it needs root (else it is skipped, status 77) and holds
# a machine-wide lock: two checkouts' suites never install at once.
# Usage: bash tests/package/deb.sh BUILD_DIR
set -uo pipefail
BUILD=$(cd "${1:?usage: bash $0 BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib.bash"
SKIP=77

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: the package test installs into the system and needs root (run the suite as root)"
    exit $SKIP
fi
command -v apt-get >/dev/null || { echo "SKIP: no apt-get: not a Debian system"; exit $SKIP; }
for tool in cpack lintian dpkg-deb desktop-file-validate flock; do
    command -v "$tool" >/dev/null || die "$tool is missing; run scripts/setup"
done

exec 9>/var/lock/tapland-package-test.lock
flock -w 600 9 || die "another package test held /var/lock/tapland-package-test.lock for 10 minutes"

if dpkg-query -W -f='${Status}' tapland 2>/dev/null | grep -q "install ok installed"; then
    echo "SKIP: a tapland package is installed already; this test leaves it alone (apt-get purge tapland to run it)"
    exit $SKIP
fi

WORK=$(mktemp -d)
installed_by_us=0
cleanup() {
    ((installed_by_us)) && apt-get purge -y -q -o DPkg::Lock::Timeout=300 tapland >/dev/null 2>&1
    rm -rf "$WORK"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive

# --- the package ---
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; die "cpack failed"; }
deb=$(ls "$WORK"/pkg/tapland_*.deb 2>/dev/null | head -1)
[[ -s $deb ]] || die "cpack made no tapland_*.deb"
lintian_out=$(lintian --fail-on error "$deb" 2>/dev/null) || fail "lintian reports errors:
$lintian_out"

# Dependencies by package name; SDL_mixer is opened by name at run time, so nothing but this
# line makes apt-get bring it.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libvorbisfile3; do
    [[ ", $depends," =~ ,\ $dep[\ ,] ]] || fail "the package does not depend on $dep (Depends: $depends)"
done

# --- what the machine holds before ---
# The folders the package writes into. The desktop's caches (mimeinfo.cache, icon-theme.cache)
# are the system's, rebuilt by its triggers for every package, and are left out.
WATCHED=(/usr/games /usr/share/games /usr/share/applications /usr/share/icons/hicolor /usr/share/metainfo
         /usr/share/man/man6 /usr/share/doc/tapland)
snapshot() {
    find "${WATCHED[@]}" -xdev ! -name mimeinfo.cache ! -name icon-theme.cache 2>/dev/null | sort
    find /var/lib/dpkg/info -name 'tapland.*' | sort
}
installed_packages() { dpkg-query -W -f='${Status} ${Package}\n' | awk '$3 == "installed" { print $4 }' | sort; }
snapshot >"$WORK/files.before"
installed_packages >"$WORK/packages.before"

# --- install ---
(cd "$WORK/pkg" && apt-get install -y -q -o DPkg::Lock::Timeout=300 "./$(basename "$deb")") >"$WORK/apt.log" 2>&1 \
    || { cat "$WORK/apt.log"; die "apt-get install failed"; }
installed_by_us=1

play_to_menu /usr/games/tapland "$WORK/elsewhere"
LAST_LOG=$WORK/elsewhere/log.txt
check_installed_files /usr
# The desktop runs the entry's program through the PATH, which holds /usr/games.
exec_program=$(sed -n 's/^Exec=//p' /usr/share/applications/$ID.desktop | awk '{print $1}')
[[ $(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v "$exec_program") == /usr/games/tapland ]] \
    || fail "the menu entry runs \"$exec_program\", which is not the installed game"

# The figures for the README: what a family downloads and what it installs.
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes; installed size $(dpkg-deb -f "$deb" Installed-Size) KiB;" \
     "$(dpkg-deb -c "$deb" | grep -vc '/$') files"

# --- remove ---
apt-get purge -y -q -o DPkg::Lock::Timeout=300 tapland >"$WORK/purge.log" 2>&1 || { cat "$WORK/purge.log"; fail "apt-get purge failed"; }
installed_by_us=0
# Dependencies that were not on the machine before go again (only those: nothing else is touched).
brought=$(comm -13 "$WORK/packages.before" <(installed_packages))
if [[ -n $brought ]]; then
    # shellcheck disable=SC2086
    apt-get purge -y -q -o DPkg::Lock::Timeout=300 $brought >>"$WORK/purge.log" 2>&1 || fail "could not purge what the install brought: $brought"
fi
dpkg-query -W -f='${Status}' tapland 2>/dev/null | grep -q "installed" && fail "tapland is still installed after the purge"
snapshot >"$WORK/files.after"
left=$(diff "$WORK/files.before" "$WORK/files.after")
[[ -z $left ]] || fail "the purge did not leave the machine as it was:
$left"
left=$(diff "$WORK/packages.before" <(installed_packages))
[[ -z $left ]] || fail "the installed packages differ from before:
$left"

finish
