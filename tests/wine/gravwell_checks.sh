#!/bin/bash
# gravwell.scr run for real under the peer, on a virtual X server, with a prefix of its own.
#   gravwell_checks.sh <wine_env.sh> <prefix state file> <windows build folder> <check>
# Checks: fullscreen, second-instance, mouse-threshold, preview, configure, password-9x,
# change-password-9x.
set -u
source "$1"
state=$2
windows=$(realpath -m "$3")
check=$4

for program in gravwell.scr preview_host.exe set_cursor.exe saver_idle.exe PASSWORD.CPL; do
    [ -f "$windows/$program" ] || wine_fail "no $program in the Windows build: $windows"
done
wine_start "$state"
command -v xdotool >/dev/null || wine_fail "xdotool is not installed"

app=$WORK/app
mkdir -p "$app"
cp "$windows/gravwell.scr" "$windows/preview_host.exe" "$windows/set_cursor.exe" \
    "$windows/saver_idle.exe" "$app/"
# One server for the whole check, so that what it knows (the cursor) lasts between programs.
wineserver -p

runs=0
# Starts gravwell.scr with the given switches in the background; its exit code lands in
# $WORK/exit.<n>, n being the value of $runs after the call.
start_saver() {
    runs=$((runs + 1))
    local out=$WORK/exit.$runs
    (cd "$app" && wine ./gravwell.scr "$@" >/dev/null 2>&1; echo $? >"$out.tmp" && mv "$out.tmp" "$out") &
}

exit_of() { cat "$WORK/exit.$1" 2>/dev/null; }

# Waits for the run to end and checks its exit code.
expect_exit() {
    local run=$1 code=$2 what=$3
    wine_wait_for "$what: the saver did not end" test -f "$WORK/exit.$run"
    [ "$(exit_of "$run")" = "$code" ] || wine_fail "$what: exit code $(exit_of "$run"), expected $code"
    echo "ok: $what (exit $code)"
}

expect_running() {
    [ ! -f "$WORK/exit.$1" ] || wine_fail "$2: the saver ended with $(exit_of "$1")"
    echo "ok: $2 (still running)"
}

# Sets window to the X id of a window with exactly this title; fails when there is none.
find_window() {
    window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$window" ]
}

# Waits for a window with exactly this title and sets window to its X id.
wait_window() {
    wine_wait_for "no window titled '$1' appeared" find_window "$1"
}

window_count() { xdotool search --name "^$1\$" 2>/dev/null | wc -l; }

set_cursor() {
    local code
    (cd "$app" && wine ./set_cursor.exe "$1" "$2")
    code=$?
    [ $code -eq 0 ] || wine_fail "could not put the cursor at $1,$2 (set_cursor.exe ended with $code)"
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Waits for the window in $window to have the keyboard focus, so that the keys go to it.
wait_focus() {
    wine_wait_for "the window titled '$1' did not get the keyboard focus" has_focus "$window"
}

# Waits for the full-screen window, checks that it covers the screen and waits for its focus.
full_screen_window() {
    local geometry
    wait_window "Screen Saver"
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Position: 0,0 " || wine_fail "the saver window is not at 0,0: $geometry"
    echo "$geometry" | grep -q "Geometry: 1024x768" ||
        wine_fail "the saver window does not cover the 1024x768 screen: $geometry"
    wait_focus "Screen Saver"
}

# The verifier's file: one line per call, "space down" or "space up" (with DOS line ends).
verifier_calls() { grep -c . "$app/verify_calls.txt" 2>/dev/null; }
verifier_call() { sed -n "$1p" "$app/verify_calls.txt" | tr -d '\r'; }

# True once the verifier has been asked at least n times.
verifier_asked() { [ "$(verifier_calls)" -ge "$1" ] 2>/dev/null; }

expect_call() {
    local n=$1 line=$2 what=$3
    wine_wait_for "$what: the verifier was not asked (call $n)" verifier_asked "$n"
    [ "$(verifier_call "$n")" = "$line" ] ||
        wine_fail "$what: call $n of the verifier came with $(verifier_call "$n"), expected $line"
    echo "ok: $what (call $n of the verifier, $line)"
}

# After a refused close: waits for the saver to take its messages again (so the refusal is over
# and the saver runs on), then lets the 200 ms pass in which it refuses every close without
# asking. That wait is for the saver's own clock, started before the saver answered.
after_refusal() {
    (cd "$app" && wine ./saver_idle.exe) ||
        wine_fail "$1: the saver did not come back to its messages after the refused close"
    sleep 0.3
}

use_windows_98() {
    wine_reg 'HKCU\Software\Wine' Version REG_SZ win98
}

# Windows 98 with the password check on and the verifier beside the saver, which refuses the
# first call and accepts the later ones.
use_password() {
    use_windows_98
    wine_reg 'HKCU\Control Panel\Desktop' ScreenSaveUsePassword REG_DWORD 1
    cp "$windows/PASSWORD.CPL" "$app/"
}

case "$check" in
    fullscreen)
        set_cursor 500 400
        start_saver /s
        full_screen_window
        echo "ok: /s covers the screen"
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        ;;
    second-instance)
        set_cursor 500 400
        start_saver /s
        full_screen_window
        start_saver /s
        expect_exit 2 0 "a second /s"
        [ "$(window_count "Screen Saver")" -eq 1 ] || wine_fail "a second saver window appeared"
        expect_running 1 "the first saver after the second /s"
        xdotool key space
        expect_exit 1 0 "a key ends the first /s"
        ;;
    mouse-threshold)
        # The verifier tells which input made the saver ask it: the key or the mouse.
        use_password
        set_cursor 500 400
        start_saver /s
        full_screen_window
        # 3 right and 1 down: 4 pixels from the anchor in total. The key comes after the moves,
        # so the first close is the key's unless the moves closed the saver.
        xdotool mousemove 502 400 mousemove 503 401 key space
        expect_call 1 "space down" "mouse moves totalling 4 pixels, then a key"
        after_refusal "the key's close"
        # The refused close took the anchor to 503,401.
        xdotool mousemove 508 401
        expect_call 2 "space up" "5 pixels of mouse movement from the new anchor"
        expect_exit 1 0 "5 pixels of mouse movement, accepted by the verifier"
        ;;
    preview)
        # The peer blocks a process that scrolls a child window of another process's window,
        # so the drift waits: the first step comes after an hour.
        printf 'Interval=3600000\r\nCirclation=0\r\n' >"$WINDIR_UNIX/control.ini"
        (cd "$app" && wine ./preview_host.exe "$(winepath -w "$app/gravwell.scr")" "$(winepath -w "$WORK")") ||
            wine_fail "the preview host reported a failure"
        [ -s "$WORK/before.bmp" ] && [ -s "$WORK/during.bmp" ] || wine_fail "no pictures of the host"
        echo "ok: /p runs in the host's window and ends with 0 when it is destroyed"
        ;;
    configure)
        start_saver /c
        wait_window CONFIGURE
        wait_focus CONFIGURE
        xdotool key --window "$window" Escape
        expect_exit 1 0 "Escape ends /c"
        ;;
    password-9x)
        use_password
        set_cursor 500 400
        start_saver /s
        full_screen_window
        xdotool key space
        expect_call 1 "space down" "the first key"
        after_refusal "the first key, refused by the verifier"
        [ "$(verifier_calls)" = 1 ] ||
            wine_fail "the verifier was asked $(verifier_calls) times for one key, expected once"
        expect_running 1 "the first key, refused by the verifier"
        xdotool key space
        expect_call 2 "space down" "a later key"
        expect_exit 1 0 "a later key, accepted by the verifier"
        [ "$(verifier_calls)" = 2 ] ||
            wine_fail "the verifier was asked $(verifier_calls) times, expected twice"
        echo "ok: exactly two calls of the verifier"
        ;;
    change-password-9x)
        use_windows_98
        start_saver /a
        expect_exit 1 0 "/a with the peer's MPR.DLL"
        export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mpr=d"
        start_saver /a
        expect_exit 2 0 "/a with MPR.DLL disabled"
        ;;
    *)
        wine_fail "unknown check: $check"
        ;;
esac
