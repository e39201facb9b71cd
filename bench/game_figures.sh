#!/usr/bin/env bash
# The whole game's figures, measured from outside under Xvfb at each window size asked for
# (1280x720 and 2560x1600, a tablet's, by default): when the window is mapped, when the first
# non-blank frame shows, the peak resident memory of the first 10 s, resident memory at the menu
# and after every activity, CPU while the title animates (1 to 6 s; alone and under the app-open
# test ad), while an animated board shows (the song board) and on a still menu over 20 s, and
# the installed size; optionally resident memory over many open/close round trips of every
# activity (headless, frames as fast as they come).
#
#   bench/game_figures.sh [--runs N] [--renderer default|software|opengl|both|none] [--round-trips N]
#                         [--cores LIST] [--sizes WxH,WxH...] [--short] [path/to/tapland]
#
# --short leaves out the still menu without sound and the activity visits (the screens that
# animate, the still menu and the memory figures stay).
# `both` (the default) measures the renderer the game picks itself and the OpenGL one. Times are
# medians of N runs (default 3); each run starts a fresh Xvfb. The game is pinned to
# the cores in LIST (default 0-2) so runs on a shared machine compare. Sound goes to SDL's dummy
# audio device, which plays in real time like a sound card, so the memory figures include the
# sounds as a tablet holds them (SDL_AUDIODRIVER in the environment overrides it). Needs Xvfb,
# python3 and taskset (scripts/setup installs them). The simulated ad network is off, so no test
# ad covers the screens measured, but in the run of the title under its app-open ad.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/lib/proc_sample.bash

RUNS=3
RENDERERS=(default opengl)
RENDERER_ARG=both
ROUNDS=0
CORES=0-2
SIZES=(1280x720 2560x1600)
SHORT=0
TAPLAND=build/tapland
while (($#)); do
    case $1 in
        --runs) RUNS=${2:?--runs needs a number}; shift 2 ;;
        --renderer)
            RENDERER_ARG=${2:-}
            case ${2:-} in
                default|software|opengl) RENDERERS=("$2") ;;
                both) RENDERERS=(default opengl) ;;
                none) RENDERERS=() ;;  # only the installed size and the round trips
                *) echo "game_figures.sh: --renderer: expected default, software, opengl, both or none, got \"${2:-}\"" >&2; exit 2 ;;
            esac
            shift 2 ;;
        --round-trips) ROUNDS=${2:?--round-trips needs a number}; shift 2 ;;
        --cores) CORES=${2:?--cores needs a core list}; shift 2 ;;
        --sizes) IFS=, read -r -a SIZES <<< "${2:?--sizes needs window sizes, WxH,WxH...}"; shift 2 ;;
        --short) SHORT=1; shift ;;
        -h|--help) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "game_figures.sh: unknown option \"$1\" (see --help)" >&2; exit 2 ;;
        *) TAPLAND=$1; shift ;;
    esac
done
[[ $RUNS =~ ^[1-9][0-9]*$ ]] || { echo "game_figures.sh: --runs: expected a whole number above 0, got \"$RUNS\"" >&2; exit 2; }
[[ $ROUNDS =~ ^[0-9]+$ ]] || { echo "game_figures.sh: --round-trips: expected a whole number, got \"$ROUNDS\"" >&2; exit 2; }
for size in "${SIZES[@]}"; do
    [[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "game_figures.sh: --sizes: expected WxH, got \"$size\"" >&2; exit 2; }
done
[[ -x $TAPLAND ]] || { echo "game_figures.sh: no executable \"$TAPLAND\" (build it first)" >&2; exit 2; }
for tool in Xvfb python3 taskset; do
    command -v $tool > /dev/null || { echo "game_figures.sh: $tool is missing (scripts/setup installs it)" >&2; exit 2; }
done

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2> /dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
ACTIVITIES=16
MENU_AT=6.2   # the title hands over to the menu

# A free display number and an Xvfb on it with a black root (so a blank screen is one colour).
start_xvfb() {
    local n=90
    while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${WINDOW}x24" -br -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 200); do [[ -e /tmp/.X11-unix/X$n ]] && return; sleep 0.02; done
    echo "game_figures.sh: Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2
    exit 1
}
stop_xvfb() {
    kill "$XVFB_PID" 2> /dev/null || true
    wait "$XVFB_PID" 2> /dev/null || true
    XVFB_PID=
}

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# default: what the game chooses itself (SDL's software renderer on a machine without a GPU).
renderer_env() {
    case $1 in
        software|opengl) echo "SDL_RENDER_DRIVER=$1" ;;
        *) echo "TAPLAND_FIGURES=1" ;;
    esac
}

# run_window RENDERER OUT_PREFIX [game options...]: one windowed run; leaves OUT.watch (the X
# watcher's lines), OUT.samples (proc_sample lines), OUT.log, and OUT.t0 (the start time).
run_window() {
    local renderer=$1 out=$2
    shift 2
    start_xvfb
    python3 bench/lib/x_watch.py 20 > "$out.watch" &
    local watch=$!
    for _ in $(seq 500); do grep -q ready "$out.watch" 2> /dev/null && break; sleep 0.01; done
    echo "$EPOCHREALTIME" > "$out.t0"
    env $(renderer_env "$renderer") taskset -c "$CORES" "$TAPLAND" $ADS --window "$WINDOW" --log "$out.log" --trace "$@" \
        2> "$out.stderr" &
    local pid=$!
    proc_sample "$pid" "$out.samples" 0.1 "$out.log" &
    local sampler=$!
    wait "$pid" || { echo "game_figures.sh: the game failed: $(head -c 400 "$out.stderr")" >&2; exit 1; }
    wait "$sampler" 2> /dev/null || true
    wait "$watch" 2> /dev/null || true
    stop_xvfb
}

# cpu_between OUT FROM TO: CPU of the run OUT from FROM s to TO s of wall time after its start,
# in % of one core.
cpu_between() {
    local t0 a b
    t0=$(cat "$1.t0")
    a=$(sample_at "$1.samples" "$(awk -v t="$t0" -v s="$2" 'BEGIN { printf "%.4f", t + s }')" 6)
    b=$(sample_at "$1.samples" "$(awk -v t="$t0" -v s="$3" 'BEGIN { printf "%.4f", t + s }')" 6)
    awk -v a="$a" -v b="$b" -v d="$(($3 - $2))" 'BEGIN { printf "%.2f\n", (b - a) / 1e9 / d * 100 }'
}
# still_cpu OUT: the still menu, from 9 s to 29 s, nothing touched then.
still_cpu() { cpu_between "$1" 9 29; }
ADS="--ads off"
# The title's app-open test ad: the ads the general audience is shown, where the game has that
# setting.
AD_ARGS="--ads fill"
"$TAPLAND" --help 2> /dev/null | grep -q -- --ads-audience && AD_ARGS="--ads fill --ads-audience general"

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mib() { awk -v k="$1" 'BEGIN { if (k == "") print "-"; else printf "%.1f", k / 1024 }'; }

# The activity round: every activity opened from its menu button and closed with the back
# control, as a child would go through them; a dump of the menu marks the end of each visit,
# and the driver logs the resident memory at the end of each round. A visit lasts 0.3 s, but the
# memory cards' (button 14): their deal holds the input lock, back included, for about 15 s.
STAYS='BEGIN { split("0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3 0.3 16 0.3 0.3", stay, " ") }'
activity_script() {
    awk -v rounds="$1" -v n="$ACTIVITIES" "$STAYS"' END {
        t = 7.0
        for (r = 1; r <= rounds; r++) {
            for (k = 1; k <= n; k++) {
                printf "%.2f tap Category1/m%d\n%.2f tap back\n%.2f dump Category1\n", t, k, t + stay[k], t + stay[k] + 0.6
                t += stay[k] + 0.9
            }
            printf "%.2f memory\n", t - 0.25
        }
    }' < /dev/null
}
# The game time at which visit K ends (its dump, 0.6 s after the back control).
visit_end() {
    awk -v k="$1" "$STAYS"' END { t = 7.0; for (j = 1; j < k; j++) t += stay[j] + 0.9; printf "%g", t + stay[k] + 0.6 }' < /dev/null
}

# The song board: opened from the menu at 7 s; it animates from then on.
echo "7.0 tap Category1/m2" > "$WORK/song.script"
for WINDOW in "${SIZES[@]}"; do
RUNS_DIR=$WORK/$WINDOW  # each size's runs apart: the samplers append to their files
mkdir -p "$RUNS_DIR"
for renderer in "${RENDERERS[@]+"${RENDERERS[@]}"}"; do
    : > "$WORK/mapped" ; : > "$WORK/first" ; : > "$WORK/menu_hwm" ; : > "$WORK/menu_rss" ; : > "$WORK/cpu"
    : > "$WORK/maps" ; : > "$WORK/title_cpu" ; : > "$WORK/title_ad_cpu" ; : > "$WORK/song_cpu"
    for run in $(seq 1 "$RUNS"); do
        # The title animates from its first frame until it hands over to the menu at 6.2 s.
        out=$RUNS_DIR/title-$renderer-$run
        run_window "$renderer" "$out" --seconds 7
        cpu_between "$out" 1 6 >> "$WORK/title_cpu"
        out=$RUNS_DIR/title-ad-$renderer-$run
        ADS=$AD_ARGS run_window "$renderer" "$out" --seconds 7
        grep -q "trace: ad app-open show" "$out.log" || echo "game_figures.sh: warning: no app-open ad was logged in $out.log" >&2
        cpu_between "$out" 1 6 >> "$WORK/title_ad_cpu"
        out=$RUNS_DIR/song-$renderer-$run
        run_window "$renderer" "$out" --seconds 15 --script "$WORK/song.script"
        cpu_between "$out" 9 14 >> "$WORK/song_cpu"
        out=$RUNS_DIR/still-$renderer-$run
        # Still menu: from 9 s to 29 s of wall time nothing is touched.
        run_window "$renderer" "$out" --seconds 30
        t0=$(cat "$out.t0")
        mapped=$(awk '$1 == "mapped" { print $2 }' "$out.watch")
        first=$(awk '$1 == "first_frame" { print $2 }' "$out.watch")
        awk -v a="$mapped" -v t="$t0" 'BEGIN { if (a != "-") printf "%.4f\n", a - t }' >> "$WORK/mapped"
        awk -v a="$first" -v t="$t0" 'BEGIN { if (a != "-") printf "%.4f\n", a - t }' >> "$WORK/first"
        awk '$1 == "maps" { m = $2 } $1 == "unmaps" { u = $2 } END { print m "/" u }' "$out.watch" >> "$WORK/maps"
        at=$(awk -v a="$first" -v t="$t0" 'BEGIN { printf "%.4f", (a == "-" ? t : a) + 10 }')
        sample_at "$out.samples" "$at" 3 >> "$WORK/menu_hwm"
        sample_at "$out.samples" "$at" 2 >> "$WORK/menu_rss"
        still_cpu "$out" >> "$WORK/cpu"
    done
    # The same still menu with the sound toggled off (tapped once the menu shows), and with no
    # sound device at all (as this machine runs the game unless told otherwise).
    : > "$WORK/cpu_sound_off" ; : > "$WORK/cpu_no_device"
    echo "6.5 tap sound" > "$WORK/sound_off.script"
    for run in $(seq 1 "$((SHORT ? 0 : RUNS))"); do
        out=$RUNS_DIR/still-$renderer-$run-sound-off
        run_window "$renderer" "$out" --seconds 30 --script "$WORK/sound_off.script"
        grep -q "trace: audio pause on" "$out.log" || { echo "game_figures.sh: the sound toggle was not tapped (see $out.log)" >&2; exit 1; }
        still_cpu "$out" >> "$WORK/cpu_sound_off"
        out=$RUNS_DIR/still-$renderer-$run-no-device
        SDL_AUDIODRIVER=none run_window "$renderer" "$out" --seconds 30
        still_cpu "$out" >> "$WORK/cpu_no_device"
    done
    per_visit=("-") last_rss="" settled_rss="" peak=""
    # After the activities: one visit of each, the resident memory once back on the menu.
    ((SHORT)) || {
        out=$RUNS_DIR/visits-$renderer
        activity_script 1 > "$out.script"
        # A line in the log 5 s after the last visit: the samples take their game time from the log,
        # and a still menu logs nothing (without it the sample would be the last, at the exit).
        awk -v e="$(visit_end $ACTIVITIES)" 'BEGIN { printf "%.2f dump Exit\n", e + 5 }' >> "$out.script"
        # The last visit is followed by 6 s on the menu, still: what is kept once the activities
        # have let go of their pictures.
        run_window "$renderer" "$out" --script "$out.script" --seconds "$(awk -v e="$(visit_end $ACTIVITIES)" 'BEGIN { print e + 6 }')"
        grep -q "error:" "$out.log" && { echo "game_figures.sh: the activity run logged errors:" >&2; grep "error:" "$out.log" | head -3 >&2; exit 1; }
        back=$(grep -c "dump Category1 active=true" "$out.log" || true)
        ((back == ACTIVITIES)) || { echo "game_figures.sh: only $back of $ACTIVITIES visits came back to the menu (see $out.log)" >&2; exit 1; }
        per_visit=()
        for n in $(seq 1 $ACTIVITIES); do per_visit+=("$(mib "$(sample_at_game "$out.samples" "$(visit_end "$n")" 2)")"); done
        last_rss=$(sample_at_game "$out.samples" "$(visit_end $ACTIVITIES)" 2)
        settled_rss=$(sample_at_game "$out.samples" "$(awk -v e="$(visit_end $ACTIVITIES)" 'BEGIN { print e + 5 }')" 2)
        peak=$(awk '{ if ($3 > m) m = $3 } END { print m }' "$out.samples")
    }

    echo "== Tapland at $WINDOW, renderer: $renderer, audio: $SDL_AUDIODRIVER ($RUNS runs, medians; pinned to cores $CORES)"
    printf '%-52s %s\n' "window mapped (s after start)" "$(median < "$WORK/mapped")"
    printf '%-52s %s\n' "maps/unmaps of windows before the first frame" "$(sort "$WORK/maps" | uniq -c | awk '{ printf "%s%s (%d runs)", sep, $2, $1; sep = ", " }')"
    printf '%-52s %s\n' "first non-blank frame (s after start)" "$(median < "$WORK/first")"
    printf '%-52s %s\n' "peak resident 10 s after the first frame (MiB)" "$(mib "$(median < "$WORK/menu_hwm")")"
    printf '%-52s %s\n' "resident at the menu then (MiB)" "$(mib "$(median < "$WORK/menu_rss")")"
    printf '%-52s %s\n' "CPU on the still menu, 9-29 s (% of one core)" "$(median < "$WORK/cpu")"
    printf '%-52s %s\n' "  the same with the sound toggled off" "$(median < "$WORK/cpu_sound_off")"
    printf '%-52s %s\n' "  the same with no sound device" "$(median < "$WORK/cpu_no_device")"
    printf '%-52s %s\n' "CPU while the title animates, 1-6 s (% of one core)" "$(median < "$WORK/title_cpu")"
    printf '%-52s %s\n' "  the same under the app-open test ad" "$(median < "$WORK/title_ad_cpu")"
    printf '%-52s %s\n' "CPU on the song board, 9-14 s (% of one core)" "$(median < "$WORK/song_cpu")"
    printf '%-52s %s\n' "resident after each activity, back on the menu (MiB)" "${per_visit[*]}"
    printf '%-52s %s\n' "resident after all $ACTIVITIES activities (MiB)" "$(mib "$last_rss")"
    printf '%-52s %s\n' "resident on the still menu 5 s later (MiB)" "$(mib "$settled_rss")"
    printf '%-52s %s\n' "peak resident over the activities (MiB)" "$(mib "$peak")"
done
done

# Installed size: the stripped executable and the content it reads.
strip -o "$WORK/tapland.stripped" "$TAPLAND" 2> /dev/null || cp "$TAPLAND" "$WORK/tapland.stripped"
exe=$(stat -c %s "$WORK/tapland.stripped")
content=$(du -sb content | cut -f1)
echo "== installed size"
printf '%-52s %s\n' "executable, stripped (MiB)" "$(mib $((exe / 1024)))"
printf '%-52s %s\n' "content (MiB)" "$(mib $((content / 1024)))"
printf '%-52s %s\n' "together (MiB)" "$(mib $(((exe + content) / 1024)))"

if ((ROUNDS > 0)); then
    # Round trips run headless: the virtual clock runs frames as fast as they come, so 100
    # rounds take minutes rather than the better part of an hour.
    out=$WORK/rounds
    activity_script "$ROUNDS" > "$out.script"
    taskset -c "$CORES" "$TAPLAND" --ads off --headless --script "$out.script" --log "$out.log" --trace 2> "$out.stderr" &
    pid=$!
    proc_sample "$pid" "$out.samples" 0.25 "$out.log" &
    sampler=$!
    wait "$pid" || { echo "game_figures.sh: the round-trip run failed: $(head -c 400 "$out.stderr")" >&2; exit 1; }
    wait "$sampler" 2> /dev/null || true
    echo "== $ROUNDS round trips of every activity (headless)"
    mapfile -t rss < <(grep -o 'memory rss_kib=[0-9]*' "$out.log" | cut -d= -f2)
    for r in $(printf "%s\n" 1 2 5 10 20 50 100 200 500 "$ROUNDS" | sort -nu); do
        ((r <= ROUNDS)) || continue
        printf '%-52s %s\n' "resident after round $r (MiB)" "$(mib "${rss[r - 1]:-}")"
    done
    printf '%-52s %s\n' "resident at the end (MiB)" "$(mib "$(tail -n 1 "$out.samples" | cut -d' ' -f2)")"
fi
echo "== command: bench/game_figures.sh --runs $RUNS --renderer $RENDERER_ARG --round-trips $ROUNDS --cores $CORES --sizes $(IFS=,; echo "${SIZES[*]}")$( ((SHORT)) && echo " --short") $TAPLAND"
echo "== load: $(uptime)"
