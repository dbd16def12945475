#!/bin/bash
# What the savers cost on a Wayland compositor beside an X server, run by hand (not by
# scripts/test):
#   bench/wayland_cpu.sh [-t SECONDS] [-g WxH] [SAVER...]
# A headless sway (pixman renderer, one output of WxH, default 1920x1080) shows a picture of
# noisy gradients as its wallpaper, and a private Xvfb of the same size shows it on its root
# window. Each saver (default: those on the build's list savers.txt) runs full screen with its
# defaults for SECONDS (default 10) on sway, then on Xvfb. Each line says the CPU time per
# second of running (in cores) of the saver and of the compositor or X server. sway refuses to
# run as root: run as root, the session runs as the user nobody. BUILD (default build/linux)
# names the build folder.
set -u
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build/linux}
seconds=10
size=1920x1080
while getopts t:g: option; do
    case $option in
        t) seconds=$OPTARG ;;
        g) size=$OPTARG ;;
        *) sed -n '2,11p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
savers=("$@")
if [ ${#savers[@]} -eq 0 ]; then
    [ -f "$BUILD/savers.txt" ] || { echo "wayland_cpu: no $BUILD/savers.txt" >&2; exit 1; }
    savers=($(cut -f1 "$BUILD/savers.txt"))
fi
BUILD=$(cd "$BUILD" && pwd)

# wine_fail, wine_wait_for (a condition, for at most 30 s) and xvfb_ready; cpu_ns, now_ns and
# write_desktop.
source tests/wine/wine_env.sh
source bench/measuring.sh
fail() { wine_fail "wayland_cpu: $*"; }
for tool in sway swaymsg Xvfb xdotool setpriv; do
    command -v $tool >/dev/null || fail "$tool is not installed"
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/wayland-cpu.XXXXXX")
chmod 755 "$WORK"
XVFB_PID=
SWAY_PID=
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
stop() {
    [ -z "$SWAY_PID" ] || kill "$SWAY_PID" 2>/dev/null
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap stop EXIT

write_desktop "$WORK/desktop.png" "${size%x*}" "${size#*x}"
chmod 644 "$WORK/desktop.png"
mkdir -m 700 "$WORK/runtime" && mkdir -m 755 "$WORK/home"
[ ${#as_user[@]} -eq 0 ] || chown nobody:nogroup "$WORK/runtime" "$WORK/home"
echo "output HEADLESS-1 mode $size position 0 0 bg $WORK/desktop.png stretch" >"$WORK/config"
user_env=(env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime")
"${as_user[@]}" "${user_env[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$WORK/config" >"$WORK/sway.log" 2>&1 &
SWAY_PID=$!
sway_ready() { ls "$WORK/runtime"/wayland-? >/dev/null 2>&1; }
wine_wait_for "sway made no socket" sway_ready
WAYLAND=$(basename "$(ls "$WORK/runtime"/wayland-?)")

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
wine_wait_for "Xvfb did not take connections" xvfb_ready
X_DISPLAY=:$(head -n1 "$WORK/display")
DISPLAY=$X_DISPLAY "$BUILD/x11_root_picture" "$WORK/desktop.png" || fail "no root picture"

# Shown on sway: the saver has registered its full-screen window. On Xvfb: the window is there.
wayland_shown() { grep -qs $'\tScreen Saver$' "$WORK/runtime"/savers/*.windows; }
x11_shown() { DISPLAY=$X_DISPLAY xdotool search --onlyvisible --name '^Screen Saver$' >/dev/null 2>&1; }

# Runs a saver until shown, measures SECONDS of it, then ends it with SIGTERM. Prints the
# CPU time per second of the saver and of the server (in cores).
#   measure <shown> <server pid> command [args...]
measure() {
    local shown=$1 server=$2
    shift 2
    "$@" 2>"$WORK/run.err" &
    local saver=$!
    wine_wait_for "the saver never showed: $*" "$shown"
    local s0 x0 t0 s1 x1 t1
    s0=$(cpu_ns "$saver"); x0=$(cpu_ns "$server"); t0=$(now_ns)
    sleep "$seconds"
    s1=$(cpu_ns "$saver"); x1=$(cpu_ns "$server"); t1=$(now_ns)
    kill -TERM "$saver" 2>/dev/null
    wait "$saver" 2>/dev/null
    printf '%8.4f %8.4f' "$(echo "($s1 - $s0) / ($t1 - $t0)" | bc -l)" \
        "$(echo "($x1 - $x0) / ($t1 - $t0)" | bc -l)"
}

printf '%-10s %-9s %-8s %8s %8s\n' saver size display cpu 'server'
for saver in "${savers[@]}"; do
    [ -x "$BUILD/$saver" ] || { echo "$saver: no Linux program in $BUILD, skipped"; continue; }
    mkdir -p "$WORK/windir.$saver" && chmod 777 "$WORK/windir.$saver"
    # nobody may not reach the build folder (a checkout under root's home): both displays run
    # the same copy in the work folder.
    program="$WORK/$saver"
    cp "$BUILD/$saver" "$program" && chmod 755 "$program"
    printf '%-10s %-9s %-8s %s\n' "$saver" "$size" wayland "$(measure wayland_shown "$SWAY_PID" \
        "${as_user[@]}" "${user_env[@]}" WAYLAND_DISPLAY="$WAYLAND" SAVER_TIME=1000000000 \
        SAVER_WINDIR="$WORK/windir.$saver" "$program" /s)"
    printf '%-10s %-9s %-8s %s\n' "$saver" "$size" x11 "$(measure x11_shown "$XVFB_PID" \
        env -u WAYLAND_DISPLAY DISPLAY="$X_DISPLAY" SAVER_TIME=1000000000 \
        SAVER_WINDIR="$WORK/windir.$saver" "$program" /s)"
done
