#!/bin/bash
# panel.scr run for real under the peer, on a virtual X server, with a prefix of its own.
#   panel_checks.sh <wine_env.sh> <prefix state file> <windows build folder> <check>
# Checks: fullscreen, desktop, keys-stand, saved-meanwhile, second-instance, preview, configure.
set -u
source "$1"
source "$(dirname "${BASH_SOURCE[0]}")/saver_checks.sh"
check=$4
saver_checks_start "$2" "$3" panel.scr preview_host.exe set_cursor.exe desktop_picture.exe \
    saver_ticks.exe

ini=$WINDIR_UNIX/control.ini
# The two keys as the file holds them: "size" and "speed" in code page 932.
size_key=$(printf '\x83\x54\x83\x43\x83\x59')
speed_key=$(printf '\x83\x58\x83\x73\x81\x5B\x83\x68')

# control.ini with both keys, as the system's profile functions lay out the unnamed section.
write_keys() { printf '%s=%s\r\n%s=%s\r\n' "$size_key" "$1" "$speed_key" "$2" >"$ini"; }

# Checks that control.ini holds the key with exactly this value, as bytes.
expect_key() {
    local key=$1 value=$2 what=$3
    grep -qaxF "$key=$value"$'\r' "$ini" 2>/dev/null ||
        wine_fail "$what: control.ini lacks the line for $value: $(od -c "$ini" 2>&1 | head -n 5)"
}

# Census test: turned tiles show pieces of the desktop mirrored, away from where they stood,
# within their black outlines; every pixel is black or one of the desktop's colours.
turned_pieces() {
    [ "$foreign" -eq 0 ] && [ "$black" -lt $((screen_pixels / 4)) ] &&
        [ $((screen_pixels - equal - black)) -gt $((screen_pixels / 20)) ]
}

case "$check" in
    fullscreen)
        # No file: the saver runs with the defaults and writes both keys when it closes.
        set_cursor 500 400
        start_saver /s
        full_screen_window
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        expect_key "$size_key" 50 "the size written back"
        expect_key "$speed_key" 1000 "the speed written back"
        echo "ok: both keys written back as Shift-JIS bytes"
        ;;
    desktop)
        # The first turn an hour away: the picture changes only by the ticks that the check sends.
        write_keys 50 3600000
        show_known_desktop
        set_cursor 500 400
        start_saver /s
        full_screen_window
        expect_census "the desktop in panel's first picture" shows_the_known_desktop
        (cd "$app" && wine ./saver_ticks.exe 1 40) || wine_fail "the turns were not handled"
        expect_census "pieces of the desktop in 40 turned tiles" turned_pieces
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        ;;
    keys-stand)
        # Keys that stand in the file are left as they are, to the byte.
        printf '; kept\r\n%s = 0x20\r\n%s=5\r\n' "$size_key" "$speed_key" >"$ini"
        cp "$ini" "$WORK/before.ini"
        set_cursor 500 400
        start_saver /s
        full_screen_window
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        cmp -s "$ini" "$WORK/before.ini" ||
            wine_fail "control.ini changed: $(od -c "$ini" | head -n 5)"
        echo "ok: standing keys left as they are"
        ;;
    saved-meanwhile)
        # Another process saves while the saver runs; the saver's close keeps those values.
        write_keys 50 1000
        set_cursor 500 400
        start_saver /s
        full_screen_window
        write_keys 20 300
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        expect_key "$size_key" 20 "the size saved meanwhile"
        expect_key "$speed_key" 300 "the speed saved meanwhile"
        echo "ok: the values saved meanwhile survive the saver's close"
        ;;
    second-instance)
        check_second_instance
        ;;
    preview)
        check_preview
        ;;
    configure)
        # On a Japanese system the dialog's caption is "settings" in Japanese.
        run_locale=ja_JP.UTF-8
        start_saver /c
        wait_window 設定
        # A second dialog follows: the Escape is typed, never sent (escape_until_ended).
        wine_wait_for "Escape did not end /c" escape_until_ended "$window" "$runs"
        expect_exit 1 0 "Escape ends /c"
        [ ! -e "$ini" ] || wine_fail "Escape wrote control.ini: $(od -c "$ini" | head -n 5)"
        start_saver /c
        wait_window 設定
        xdotool key --window "$window" Return
        expect_exit 2 1 "Enter ends /c"
        expect_key "$size_key" 50 "the size saved by OK"
        expect_key "$speed_key" 1000 "the speed saved by OK"
        echo "ok: OK leaves both keys as Shift-JIS bytes"
        ;;
    *)
        wine_fail "unknown check: $check"
        ;;
esac
