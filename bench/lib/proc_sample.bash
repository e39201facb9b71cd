# Samples a running process from /proc, for benchmark and soak scripts. Source this file.
#
# proc_sample PID OUT [INTERVAL_S] [LOG]: until PID ends, appends one line every INTERVAL_S
# (default 0.1) to OUT: "WALL_S RSS_KIB HWM_KIB CPU_TICKS GAME_S RUN_NS", where CPU_TICKS is user
# plus system time of all the process's threads (in clock ticks, getconf CLK_TCK a second),
# GAME_S is the time prefix of LOG's last line ("-" without a LOG) and RUN_NS the time its live
# threads have run, in nanoseconds (the scheduler's count: a tick is 10 ms, too coarse for a
# still screen's fraction of a per cent). Run it in the background.
proc_sample() {
    local pid=$1 out=$2 interval=${3:-0.1} log=${4:-} rss hwm stat ticks game line run_ns
    while [[ -r /proc/$pid/status ]]; do
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || break
        [[ -n $rss ]] || break
        # Fields after the command name's closing parenthesis: utime is the 12th, stime the 13th.
        read -r -a f <<< "${stat##*) }"
        ticks=$((f[11] + f[12]))
        game=-
        if [[ -n $log && -s $log ]]; then
            line=$(tail -n 1 "$log" 2>/dev/null)
            [[ $line =~ ^\[\ *([0-9.]+)\] ]] && game=${BASH_REMATCH[1]}
        fi
        run_ns=$(cat "/proc/$pid/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }')
        echo "$EPOCHREALTIME $rss $hwm $ticks $game ${run_ns:-0}" >> "$out"
        sleep "$interval"
    done
}

# sample_at OUT WALL_S COLUMN: the COLUMN (2 RSS, 3 HWM, 4 ticks, 6 run ns) of the last sample
# at or before WALL_S.
sample_at() {
    awk -v t="$2" -v c="$3" '$1 <= t { v = $c } END { print v }' "$1"
}

# sample_at_game OUT GAME_S COLUMN: the same for the first sample whose game time is at or
# after GAME_S; the last sample when the process ended before that.
sample_at_game() {
    awk -v t="$2" -v c="$3" '$5 != "-" && $5 + 0 >= t + 0 { print $c; found = 1; exit } { last = $c } END { if (!found) print last }' "$1"
}
