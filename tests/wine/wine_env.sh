# Sourced by the checks that run Windows programs under the peer: each check gets its own copy
# of the prefix that the fixture made, its own X server and its own temporary folder, all removed
# when the check ends. A missing peer is a failure, never a skip.
#
#   wine_start <file naming the fixture's prefix> <windows build folder>
# sets WORK (a temporary folder), WINEPREFIX, WINDIR_UNIX (the prefix's Windows directory),
# DISPLAY, and the peer's environment, and starts hold_desktop.exe of the build folder, which
# keeps the peer's desktop until the check ends.

wine_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits for a condition, never for a fixed time: runs the command until it succeeds, for at most
# 30 s, and otherwise fails with the message, which says what never happened.
#   wine_wait_for "<what never happened>" <command> [args...]
wine_wait_for() {
    local what=$1 deadline=$((SECONDS + 30))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || wine_fail "$what (waited 30 s)"
        sleep 0.1
    done
}

wine_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "${DESKTOP_PID:-}" ]; then
        wait "$DESKTOP_PID" 2>/dev/null || true
    fi
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${WORK:-}" ]; then
        rm -rf "$WORK"
    fi
}

# Xvfb writes its display number once it takes connections.
xvfb_ready() {
    [ -s "$WORK/display" ] && return 0
    kill -0 "$XVFB_PID" 2>/dev/null || wine_fail "Xvfb ended at its start: $(cat "$WORK/xvfb.log")"
    return 1
}

# hold_desktop.exe says "ready" once the desktop stands.
desktop_ready() {
    grep -q '^ready' "$WORK/desktop.out" 2>/dev/null && return 0
    [ ! -f "$WORK/desktop.exit" ] ||
        wine_fail "hold_desktop.exe ended with $(cat "$WORK/desktop.exit"): $(cat "$WORK/desktop.out")"
    return 1
}

wine_start() {
    local state=$1 holder=$2/hold_desktop.exe
    [ -f "$holder" ] || wine_fail "no hold_desktop.exe in the Windows build: $2"
    command -v wine >/dev/null || wine_fail "wine is not installed (apt-get install wine wine32)"
    command -v Xvfb >/dev/null || wine_fail "Xvfb is not installed (apt-get install xvfb)"
    [ -f "$state" ] || wine_fail "no prefix: the wine_prefix fixture did not run ($state)"
    local base
    base=$(cat "$state")
    [ -d "$base/drive_c/windows" ] || wine_fail "the fixture's prefix is broken: $base"

    WORK=$(mktemp -d "${TMPDIR:-/tmp}/wine-check.XXXXXX")
    trap wine_stop EXIT
    cp -a "$base" "$WORK/prefix"
    export WINEPREFIX=$WORK/prefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    WINDIR_UNIX=$WINEPREFIX/drive_c/windows

    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    wine_wait_for "Xvfb did not take connections" xvfb_ready
    export DISPLAY=:$(head -n1 "$WORK/display")

    (wine "$holder" >"$WORK/desktop.out" 2>&1; echo $? >"$WORK/desktop.exit") &
    DESKTOP_PID=$!
    wine_wait_for "the peer's desktop did not come up" desktop_ready
}

# Sets a value in the prefix's registry: wine_reg KEY NAME TYPE DATA
wine_reg() {
    wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 || wine_fail "reg add $1 $2"
}
