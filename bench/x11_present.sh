#!/bin/bash
# What the savers cost on an X display beside their .scr under Wine, run by hand (not by
# scripts/test):
#   bench/x11_present.sh [-t SECONDS] [-g WxH,...] [-n] [ROW...]
# For each screen size (default 1920x1080,3840x2160) a private Xvfb shows a picture of noisy
# gradients on its root window. Each row is a saver with settings (default: every row below
# whose Linux program is built); it runs full screen for SECONDS (default 10) natively and then
# as its .scr under Wine on the same server (-n leaves Wine out), one after the other, so that
# both meet the same load. CPU time comes from the scheduler's nanosecond counters
# (/proc/PID/schedstat), in cores: the saver alone, the X server, Wine's server (wineserver or
# wineserver32) and their sum. Both runs end on a key, and "end ms" is the time from the key
# to the end of the process. A third, native run per row counts what the presents send
# (PLATFORM_PRESENT_STATS, whose comparisons cost time, so never in a measured run): bytes
# pushed and bytes of them that changed, per second, and their ratio. The ratios of the
# native sums to Wine's come last.
# BUILD (default build/linux) and WINBUILD (default build/windows) name the build folders.
set -u
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/linux}
WINBUILD=${WINBUILD:-build/windows}
seconds=10
sizes=1920x1080,3840x2160
wine=yes
while getopts t:g:n option; do
    case $option in
        t) seconds=$OPTARG ;;
        g) sizes=$OPTARG ;;
        n) wine=no ;;
        *) sed -n '2,18p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# The rows: a name, the saver, and its settings as control.ini lines (panel's key is the
# Shift-JIS bytes of its name, as the program reads it). terminal's script comes with it, in
# light green on dark blue, so that its typing changes pixels.
PANEL_SIZE_KEY=$'\x83\x54\x83\x43\x83\x59'
ROWS=(
    "gravwell-defaults|gravwell|"
    "gravwell-size4|gravwell|Size=4"
    "panel-size400|panel|$PANEL_SIZE_KEY=400"
    "terminal-speed10|terminal|Scroll Speed=10,Type Speed=10,Foreground=8453952,Background=4194304"
    "caret_idle|caret_idle|"
)
rows=()
for row in "${ROWS[@]}"; do
    if [ $# -eq 0 ]; then
        rows+=("$row")
        continue
    fi
    for wanted in "$@"; do
        [ "${row%%|*}" = "$wanted" ] && rows+=("$row")
    done
done
[ ${#rows[@]} -gt 0 ] || { echo "x11_present: no such row: $*" >&2; exit 2; }

# The peer checks' helpers: wine_fail, wine_wait_for (a condition, for at most 30 s) and
# xvfb_ready (WORK and XVFB_PID); the benchmarks' cpu_ns, now_ns and write_desktop.
source tests/wine/wine_env.sh
source bench/measuring.sh
fail() { wine_fail "x11_present: $*"; }
command -v Xvfb >/dev/null || fail "Xvfb is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
[ -x "$BUILD/x11_root_picture" ] || fail "no $BUILD/x11_root_picture: build the linux preset"
if [ "$wine" = yes ]; then
    command -v wine >/dev/null || fail "wine is not installed (or run with -n)"
fi
SCRIPT=$PWD/savers/terminal/pictures/script.txt

WORK=$(mktemp -d "${TMPDIR:-/tmp}/x11-present.XXXXXX")
XVFB_PID=
WINE_STARTED=
# wine_stop ends the prefix's wineserver with every program of it, then Xvfb, and removes WORK;
# the prefix is only ever the run's own.
unset WINEPREFIX
trap wine_stop EXIT

start_server() {
    local size=$1
    [ -z "$XVFB_PID" ] || { kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null; }
    : >"$WORK/display"
    # -noreset: the root picture outlives the last client, as a desktop does.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wine_wait_for "Xvfb did not take connections" xvfb_ready
    export DISPLAY=:$(head -n1 "$WORK/display")
    write_desktop "$WORK/desktop.png" "${size%x*}" "${size#*x}"
    "$BUILD/x11_root_picture" "$WORK/desktop.png" || fail "could not set the root picture"
}

saver_window() {
    xdotool search --onlyvisible --name '^Screen Saver$' >/dev/null 2>&1
}

# control.ini for a row's settings (comma-separated lines), with the terminal's script named
# as file (a path as the program sees it). The keys stand twice: above any header, where
# the Windows program reads the section with the empty name, and under [], where the Linux
# one does.
write_settings() {
    local path=$1 settings=$2 file=$3 lines=() line
    IFS=, read -r -a lines <<<"$settings"
    [ -z "$file" ] || lines+=("File Name=$file")
    {
        for line in "${lines[@]}"; do printf '%s\r\n' "$line"; done
        printf '[]\r\n'
        for line in "${lines[@]}"; do printf '%s\r\n' "$line"; done
    } >"$path"
}

# Runs a command that shows a full-screen saver window, measures SECONDS of it from the window's
# appearance, then presses a key and times the end. finder prints the pids whose CPU time
# counts as the saver's, given the command's pid (own_pid: a native run; else a run under
# Wine, whose wineserver counts apart). Sets SAVER_CPU, X_CPU, SERVER_CPU (cores) and END_MS.
#   measure <finder> command [args...]
measure() {
    local finder=$1
    shift
    "$@" 2>"$WORK/run.err" &
    local launcher=$!
    wine_wait_for "no saver window appeared for: $*" saver_window
    local pids=($($finder "$launcher")) server=() s0 s1 x0 x1 w0=0 w1=0 t0 t1 k0 k1
    [ "$finder" = own_pid ] || server=($(prefix_wineserver))
    s0=$(cpu_ns "${pids[@]}")
    x0=$(cpu_ns "$XVFB_PID")
    w0=$(cpu_ns "${server[@]}")
    t0=$(now_ns)
    sleep "$seconds"
    s1=$(cpu_ns "${pids[@]}")
    x1=$(cpu_ns "$XVFB_PID")
    w1=$(cpu_ns "${server[@]}")
    t1=$(now_ns)
    SAVER_CPU=$(echo "($s1 - $s0) / ($t1 - $t0)" | bc -l)
    X_CPU=$(echo "($x1 - $x0) / ($t1 - $t0)" | bc -l)
    SERVER_CPU=$(echo "($w1 - $w0) / ($t1 - $t0)" | bc -l)
    k0=$(now_ns)
    xdotool key space
    # The saver's process ends; a run that does not within 30 s is a failure.
    local deadline=$((SECONDS + 30))
    while [ -e "/proc/${pids[0]}" ] && [ "$(cut -d' ' -f3 "/proc/${pids[0]}/stat" 2>/dev/null)" != Z ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the saver did not end on a key: $*"
        sleep 0.001
    done
    k1=$(now_ns)
    END_MS=$(( (k1 - k0) / 1000000 ))
    wait "$launcher" 2>/dev/null
}

own_pid() { echo "$1"; }

# The Windows program's process under Wine (the one whose command line names the .scr, in
# this prefix).
wine_pids() {
    local scr=$1 pid
    for pid in $(pgrep -f "$scr"); do
        if grep -qz "^WINEPREFIX=$WINEPREFIX$" "/proc/$pid/environ" 2>/dev/null &&
            [ "$(cat "/proc/$pid/comm")" != wine ]; then
            echo "$pid"
            return
        fi
    done
    fail "no process of $scr under Wine"
}

# The prefix's wineserver that runs now (Debian names its process wineserver32, or
# wineserver64).
prefix_wineserver() {
    local pid
    for pid in $(pgrep -x 'wineserver(32|64)?'); do
        if grep -qz "^WINEPREFIX=$WINEPREFIX$" "/proc/$pid/environ" 2>/dev/null &&
            [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; then
            echo "$pid"
            return
        fi
    done
    fail "no wineserver of the prefix runs"
}

start_wine() {
    export WINEPREFIX=$WORK/prefix WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
    # A persistent wineserver for the whole run, so that every start finds it.
    wineserver -p >/dev/null 2>&1
    WINE_STARTED=yes
}

# Counting run: bytes pushed and changed per second. Sets PUSHED, CHANGED (B/s), WHOLE (B),
# MOVED (B/s).
count_presents() {
    local saver=$1 windir=$2 launcher stats t0 t1
    env SAVER_WINDIR="$windir" SAVER_TIME=1000000000 PLATFORM_PRESENT_STATS=1 \
        "$BUILD/$saver" /s 2>"$WORK/count.err" &
    launcher=$!
    wine_wait_for "no saver window appeared for the counting run of $saver" saver_window
    t0=$(now_ns)
    sleep "$seconds"
    kill -TERM "$launcher"
    wait "$launcher" 2>/dev/null
    t1=$(now_ns)
    stats=$(grep '^present:' "$WORK/count.err")
    [ -n "$stats" ] || fail "$saver printed no present counts: $(cat "$WORK/count.err")"
    read -r PUSHED CHANGED WHOLE MOVED < <(echo "$stats" | sed -E \
        's/.* ([0-9]+) bytes pushed, ([0-9]+) bytes changed, ([0-9]+) bytes of whole pictures, ([0-9]+) bytes moved.*/\1 \2 \3 \4/')
    local span
    span=$(echo "($t1 - $t0) / 1000000000" | bc -l)
    PUSHED=$(echo "$PUSHED / $span" | bc -l)
    CHANGED=$(echo "$CHANGED / $span" | bc -l)
    MOVED=$(echo "$MOVED / $span" | bc -l)
}

echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $seconds s per run"
printf '%-18s %-9s %-6s %8s %8s %8s %8s %7s\n' row size run saver 'X' 'wineserv' sum 'end ms'
ratios=()
counts=()
IFS=, read -r -a size_list <<<"$sizes"
for size in "${size_list[@]}"; do
    start_server "$size"
    [ "$wine" = no ] || [ -n "$WINE_STARTED" ] || start_wine
    for row in "${rows[@]}"; do
        IFS='|' read -r name saver settings <<<"$row"
        if [ ! -x "$BUILD/$saver" ]; then
            echo "$name: no Linux program $saver in $BUILD, skipped"
            continue
        fi
        windir=$WORK/windir.$name
        mkdir -p "$windir"
        file=
        [ "$saver" != terminal ] || file=$SCRIPT
        write_settings "$windir/control.ini" "$settings" "$file"
        measure own_pid env SAVER_WINDIR="$windir" SAVER_TIME=1000000000 "$BUILD/$saver" /s
        native_sum=$(echo "$SAVER_CPU + $X_CPU" | bc -l)
        printf '%-18s %-9s %-6s %8.4f %8.4f %8s %8.4f %7d\n' "$name" "$size" native \
            "$SAVER_CPU" "$X_CPU" - "$native_sum" "$END_MS"
        if [ "$wine" = yes ] && [ -f "$WINBUILD/$saver.scr" ]; then
            cp "$WINBUILD/$saver.scr" "$WORK/$saver.scr"
            [ -z "$file" ] || file="Z:${SCRIPT//\//\\}"
            write_settings "$WINEPREFIX/drive_c/windows/control.ini" "$settings" "$file"
            measure "wine_pids $saver.scr" wine "$WORK/$saver.scr" /s
            wine_sum=$(echo "$SAVER_CPU + $X_CPU + $SERVER_CPU" | bc -l)
            printf '%-18s %-9s %-6s %8.4f %8.4f %8.4f %8.4f %7d\n' "$name" "$size" wine \
                "$SAVER_CPU" "$X_CPU" "$SERVER_CPU" "$wine_sum" "$END_MS"
            ratios+=("$(printf '%-18s %-9s %6.2f' "$name" "$size" \
                "$(echo "$native_sum / $wine_sum" | bc -l)")")
        fi
        write_settings "$windir/control.ini" "$settings" "${file:+$SCRIPT}"
        count_presents "$saver" "$windir"
        counts+=("$(printf '%-18s %-9s %14.0f %14.0f %7.2f %12s %12.0f' "$name" "$size" \
            "$PUSHED" "$CHANGED" "$(echo "$PUSHED / ($CHANGED + 1)" | bc -l)" "$WHOLE" "$MOVED")")
    done
done
echo
echo "what the native presents send (a counting run of its own):"
printf '%-18s %-9s %14s %14s %7s %12s %12s\n' row size 'pushed B/s' 'changed B/s' 'ratio' \
    'whole B' 'moved B/s'
printf '%s\n' "${counts[@]}"
if [ ${#ratios[@]} -gt 0 ]; then
    echo
    echo "native sum / Wine sum:"
    printf '%s\n' "${ratios[@]}"
fi
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
