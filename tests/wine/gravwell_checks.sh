#!/bin/bash
# gravwell.scr run for real under the peer, on a virtual X server, with a prefix of its own.
#   gravwell_checks.sh <wine_env.sh> <prefix state file> <windows build folder> <check>
# Checks: fullscreen, desktop, second-instance, mouse-threshold, preview, configure, password-9x,
# change-password-9x.
set -u
source "$1"
source "$(dirname "${BASH_SOURCE[0]}")/saver_checks.sh"
check=$4
saver_checks_start "$2" "$3" gravwell.scr preview_host.exe set_cursor.exe saver_idle.exe PASSWORD.CPL \
    desktop_picture.exe saver_ticks.exe

# The verifier's file: one line per call, "space down" or "space up" and what it saw (with DOS
# line ends).
verifier_calls() { grep -c . "$app/verify_calls.txt" 2>/dev/null; }
verifier_line() { sed -n "$1p" "$app/verify_calls.txt" | tr -d '\r'; }
verifier_call() { verifier_line "$1" | cut -d' ' -f1-2; }

# True once the verifier has been asked at least n times.
verifier_asked() { [ "$(verifier_calls)" -ge "$1" ] 2>/dev/null; }

expect_call() {
    local n=$1 line=$2 what=$3
    wine_wait_for "$what: the verifier was not asked (call $n)" verifier_asked "$n"
    [ "$(verifier_call "$n")" = "$line" ] ||
        wine_fail "$what: call $n of the verifier came with $(verifier_line "$n"), expected $line"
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

# Windows 98 with the password check on: the saver loads the verifier beside it, which refuses
# the first call and accepts the later ones.
use_password() {
    use_windows_98
    wine_reg 'HKCU\Control Panel\Desktop' ScreenSaveUsePassword REG_DWORD 1
}

# Census test: the desktop has drained into the holes, and every pixel is still one of its
# colours.
drained() {
    [ "$equal" -lt $((screen_pixels / 2)) ] && [ "$black" -eq 0 ] && [ "$foreign" -eq 0 ]
}

case "$check" in
    fullscreen)
        set_cursor 500 400
        start_saver /s
        full_screen_window
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        ;;
    desktop)
        # Both timers an hour away: the picture changes only by the ticks that the check sends.
        printf '%s\r\n' Interval=3600000 Cycle=3600000 Circlation=1 Clear=1 Size=3 Location=2 \
            Number=4 >"$WINDIR_UNIX/control.ini"
        show_known_desktop
        set_cursor 500 400
        start_saver /s
        full_screen_window
        expect_census "the desktop in gravwell's first picture" shows_the_known_desktop
        (cd "$app" && wine ./saver_ticks.exe 1 100) || wine_fail "the drift ticks were not handled"
        expect_census "the desktop drained after 100 drift ticks" drained
        # A circulation puts back the snapshot taken at creation: the desktop again.
        (cd "$app" && wine ./saver_ticks.exe 2 1) || wine_fail "the circulation was not handled"
        expect_census "the desktop put back by the circulation" shows_the_known_desktop
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        ;;
    second-instance)
        check_second_instance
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
        check_preview
        ;;
    configure)
        start_saver /c
        wait_window CONFIGURE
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
