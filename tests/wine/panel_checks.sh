#!/bin/bash
# panel.scr run for real under the peer, on a virtual X server, with a prefix of its own.
#   panel_checks.sh <wine_env.sh> <prefix state file> <windows build folder> <check>
# Checks: fullscreen, keys-stand, saved-meanwhile, second-instance, preview, configure.
set -u
source "$1"
state=$2
windows=$(realpath -m "$3")
check=$4

for program in panel.scr preview_host.exe set_cursor.exe; do
    [ -f "$windows/$program" ] || wine_fail "no $program in the Windows build: $windows"
done
wine_start "$state"
command -v xdotool >/dev/null || wine_fail "xdotool is not installed"

app=$WORK/app
mkdir -p "$app"
cp "$windows/panel.scr" "$windows/preview_host.exe" "$windows/set_cursor.exe" "$app/"
# One server for the whole check, so that what it knows (the cursor) lasts between programs.
wineserver -p

ini=$WINDIR_UNIX/control.ini
# The two keys as the file holds them: "size" and "speed" in code page 932.
size_key=$(printf '\x83\x54\x83\x43\x83\x59')
speed_key=$(printf '\x83\x58\x83\x73\x81\x5B\x83\x68')

runs=0
# Starts panel.scr with the given switches in the background; its exit code lands in
# $WORK/exit.<n>, n being the value of $runs after the call. PANEL_LOCALE, when set, is the
# locale of that run.
start_saver() {
    runs=$((runs + 1))
    local out=$WORK/exit.$runs locale=${PANEL_LOCALE:-$LANG}
    (cd "$app" && LANG=$locale LC_ALL=$locale wine ./panel.scr "$@" >/dev/null 2>&1
     echo $? >"$out.tmp" && mv "$out.tmp" "$out") &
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

# Sets window to the X id of a window with exactly this title; fails when there is none. The
# titles are compared whole as UTF-8, the form of the window's _NET_WM_NAME (a search by name
# also looks at the 8-bit WM_NAME, where Japanese comes out as question marks).
find_window() {
    local candidate
    for candidate in $(xdotool search --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = "$1" ]; then
            window=$candidate
            return 0
        fi
    done
    return 1
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

# Waits for a window with exactly this title to appear and to have the keyboard focus, so
# that the keys go to it; sets window to its X id.
wait_window() {
    wine_wait_for "no window titled '$1' appeared" find_window "$1"
    wine_wait_for "the window titled '$1' did not get the keyboard focus" has_focus
}

window_count() { xdotool search --name "^$1\$" 2>/dev/null | wc -l; }

set_cursor() {
    (cd "$app" && wine ./set_cursor.exe "$1" "$2") || wine_fail "could not put the cursor at $1,$2"
}

full_screen_window() {
    local geometry
    wait_window "Screen Saver"
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Position: 0,0 " || wine_fail "the saver window is not at 0,0: $geometry"
    echo "$geometry" | grep -q "Geometry: 1024x768" ||
        wine_fail "the saver window does not cover the 1024x768 screen: $geometry"
    echo "ok: /s covers the screen"
}

# control.ini with both keys, as the system's profile functions lay out the unnamed section.
write_keys() { printf '%s=%s\r\n%s=%s\r\n' "$size_key" "$1" "$speed_key" "$2" >"$ini"; }

# Checks that control.ini holds the key with exactly this value, as bytes.
expect_key() {
    local key=$1 value=$2 what=$3
    grep -qaxF "$key=$value"$'\r' "$ini" 2>/dev/null ||
        wine_fail "$what: control.ini lacks the line for $value: $(od -c "$ini" 2>&1 | head -n 5)"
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
    preview)
        (cd "$app" && wine ./preview_host.exe "$(winepath -w "$app/panel.scr")" "$(winepath -w "$WORK")") ||
            wine_fail "the preview host reported a failure"
        [ -s "$WORK/before.bmp" ] && [ -s "$WORK/during.bmp" ] || wine_fail "no pictures of the host"
        echo "ok: /p runs in the host's window and ends with 0 when it is destroyed"
        ;;
    configure)
        # On a Japanese system the dialog's caption is "settings" in Japanese.
        export PANEL_LOCALE=ja_JP.UTF-8
        start_saver /c
        wait_window 設定
        xdotool key --window "$window" Escape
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
