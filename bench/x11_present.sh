#!/bin/bash
# What the savers cost on an X display, run by hand (not by scripts/test):
#   bench/x11_present.sh [-t SECONDS] [-g WxH,...] [-n] [SAVER...]
# For each screen size (default 1920x1080,3840x2160) a private Xvfb shows a picture of noisy
# gradients on its root window; each saver (default: those on the build's list savers.txt
# and caret_idle, bench/caret_idle.cpp, an idle window with a blinking caret; one whose Linux
# program is not built is skipped) runs full screen with its defaults for SECONDS (default 10)
# natively, then its .scr under Wine on the same server (-n leaves Wine out). Each line says
# the CPU time per second of running (in cores) of the saver and of the X server; for the
# native run the bytes pushed to the server and the bytes that changed of them, per second
# (PLATFORM_PRESENT_STATS), their ratio, apart from them the bytes of whole pictures (the
# first, and after an exposure) over the whole run, and the bytes per second that the server
# moved itself for large scrolls; for the Wine run the CPU time of the program and wineserver
# together.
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
        *) sed -n '2,14p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
savers=("$@")
if [ ${#savers[@]} -eq 0 ]; then
    if [ ! -f "$BUILD/savers.txt" ]; then
        echo "x11_present: no $BUILD/savers.txt: configure the linux preset" >&2
        exit 1
    fi
    savers=($(cut -f1 "$BUILD/savers.txt") caret_idle)
fi

# The peer checks' helpers: wine_fail, wine_wait_for (a condition, for at most 30 s) and
# xvfb_ready (WORK and XVFB_PID).
source tests/wine/wine_env.sh
fail() { wine_fail "x11_present: $*"; }
command -v Xvfb >/dev/null || fail "Xvfb is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"
[ -x "$BUILD/x11_root_picture" ] || fail "no $BUILD/x11_root_picture: build the linux preset"
if [ "$wine" = yes ]; then
    command -v wine >/dev/null || fail "wine is not installed (or run with -n)"
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/x11-present.XXXXXX")
XVFB_PID=
WINESERVER_PID=
# wine_stop ends the prefix's wineserver with every program of it, then Xvfb, and removes WORK;
# the prefix is only ever the run's own.
unset WINEPREFIX
trap wine_stop EXIT

# The CPU time of a process so far, in clock ticks (user + system).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}
TICKS=$(getconf CLK_TCK)

# A PNG of WxH: a vertical gradient under coloured noise, so that a moved pixel seldom keeps its
# value (on a flat desktop most of what a saver moves does not change).
write_desktop() {
    python3 - "$1" "$2" "$3" <<'EOF'
import random, struct, sys, zlib
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
noise = random.randbytes(3 * width * height)
rows = []
for y in range(height):
    base = y * 180 // height
    table = bytes((b & 0x3F) + base for b in range(256))
    rows.append(b"\0" + noise[3 * width * y:3 * width * (y + 1)].translate(table))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(b"".join(rows), 1)) + chunk(b"IEND", b""))
EOF
}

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

# Runs a command that shows a full-screen saver window, measures SECONDS of it from the window's
# appearance, then ends it. finder prints the pids whose CPU time counts, given the command's;
# ender ends the run, given them. Sets RUN_CPU and X_CPU (in cores) and ELAPSED (seconds).
#   measure <finder> <ender> command [args...]
measure() {
    local finder=$1 ender=$2
    shift 2
    "$@" 2>"$WORK/run.err" &
    local launcher=$!
    wine_wait_for "no saver window appeared for: $*" saver_window
    RUN_PID=$($finder "$launcher")
    local pids=($RUN_PID) xs0 xs1 p0=0 p1=0 t0 t1
    xs0=$(cpu_ticks "$XVFB_PID")
    for p in "${pids[@]}"; do p0=$((p0 + $(cpu_ticks "$p"))); done
    t0=$(date +%s.%N)
    sleep "$seconds"
    xs1=$(cpu_ticks "$XVFB_PID")
    for p in "${pids[@]}"; do p1=$((p1 + $(cpu_ticks "$p"))); done
    t1=$(date +%s.%N)
    ELAPSED=$(echo "$t1 - $t0" | bc -l)
    RUN_CPU=$(echo "($p1 - $p0) / $TICKS / $ELAPSED" | bc -l)
    X_CPU=$(echo "($xs1 - $xs0) / $TICKS / $ELAPSED" | bc -l)
    $ender "${pids[@]}"
    wait "$launcher" 2>/dev/null
}

own_pid() { echo "$1"; }
# SIGTERM, as a screen-saver daemon ends its programs.
terminate() { kill -TERM "$1" 2>/dev/null; }
# A key, as a user ends a saver.
press_key() { xdotool key space; }

# The Windows program's process under Wine (the one whose command line names the .scr, in
# this prefix), and wineserver, which works for it.
wine_pids() {
    local scr=$1 pid
    for pid in $(pgrep -f "$scr"); do
        if grep -qz "^WINEPREFIX=$WINEPREFIX$" "/proc/$pid/environ" 2>/dev/null &&
            [ "$(cat "/proc/$pid/comm")" != wine ]; then
            echo "$pid $WINESERVER_PID"
            return
        fi
    done
    fail "no process of $scr under Wine"
}

start_wine() {
    export WINEPREFIX=$WORK/prefix WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
    # A persistent wineserver for the whole run, so that every start finds it.
    wineserver -p >/dev/null 2>&1
    local pid
    for pid in $(pgrep -x wineserver); do
        grep -qz "^WINEPREFIX=$WINEPREFIX$" "/proc/$pid/environ" 2>/dev/null && WINESERVER_PID=$pid
    done
}

printf '%-10s %-9s %-7s %8s %8s %14s %14s %7s %12s %12s\n' saver size run 'cpu' 'X cpu' \
    'pushed B/s' 'changed B/s' 'ratio' 'whole B' 'moved B/s'
IFS=, read -r -a size_list <<<"$sizes"
for size in "${size_list[@]}"; do
    start_server "$size"
    [ "$wine" = no ] || [ -n "$WINESERVER_PID" ] || start_wine
    for saver in "${savers[@]}"; do
        if [ ! -x "$BUILD/$saver" ]; then
            echo "$saver: no Linux program in $BUILD, skipped"
            continue
        fi
        mkdir -p "$WORK/windir.$saver"
        measure own_pid terminate env SAVER_WINDIR="$WORK/windir.$saver" SAVER_TIME=1000000000 \
            PLATFORM_PRESENT_STATS=1 "$BUILD/$saver" /s
        stats=$(grep '^present:' "$WORK/run.err")
        read -r pushed changed whole moved < <(echo "$stats" | sed -E \
            's/.* ([0-9]+) bytes pushed, ([0-9]+) bytes changed, ([0-9]+) bytes of whole pictures, ([0-9]+) bytes moved.*/\1 \2 \3 \4/')
        [ -n "$stats" ] || fail "$saver printed no present counts: $(cat "$WORK/run.err")"
        printf '%-10s %-9s %-7s %8.4f %8.4f %14.0f %14.0f %7.2f %12s %12.0f\n' "$saver" "$size" \
            native "$RUN_CPU" "$X_CPU" "$(echo "$pushed / $ELAPSED" | bc -l)" \
            "$(echo "$changed / $ELAPSED" | bc -l)" \
            "$(echo "$pushed / ($changed + 1)" | bc -l)" "$whole" "$(echo "$moved / $ELAPSED" | bc -l)"
        if [ "$wine" = yes ]; then
            [ -f "$WINBUILD/$saver.scr" ] || continue
            cp "$WINBUILD/$saver.scr" "$WORK/$saver.scr"
            measure "wine_pids $saver.scr" press_key wine "$WORK/$saver.scr" /s
            printf '%-10s %-9s %-7s %8.4f %8.4f\n' "$saver" "$size" wine "$RUN_CPU" "$X_CPU"
        fi
    done
done
