#!/bin/bash
# terminal.scr run for real under the peer, on a virtual X server, with a prefix of its own.
#   terminal_checks.sh <wine_env.sh> <prefix state file> <windows build folder> <check>
# Checks: fullscreen, caret, configure, configure-escape, configure-values, configure-font,
# configure-browse, preview.
set -u
source "$1"
source "$(dirname "${BASH_SOURCE[0]}")/saver_checks.sh"
check=$4
saver_checks_start "$2" "$3" terminal.scr preview_host.exe set_cursor.exe count_colour.exe wait_foreground.exe window_texts.exe

white=ffffff
dark_blue=000080
settings=$WINDIR_UNIX/control.ini
# The saver's colours and script, as the profile holds them on Windows: keys above any header
# are the section with the empty name.
use_script() {
    printf '%s\r\n' "$@" >"$WINDIR_UNIX/script.txt"
    printf 'File Name=C:\\windows\\script.txt\r\nForeground=16777215\r\nBackground=8388608\r\n' \
        >"$settings"
}

window_gone() { ! find_window "$1"; }

# The number of pixels of a colour in a rectangle of the screen: left top right bottom rrggbb.
count_colour() {
    (cd "$app" && wine ./count_colour.exe "$@" 2>/dev/null) | tr -d '\r'
}

# True when the rectangle holds more pixels of the colour than given.
more_of() {
    local than=$1
    shift
    [ "$(count_colour "$@")" -gt "$than" ] 2>/dev/null
}

# True when the rectangle holds no pixel of the colour.
no_colour() { [ "$(count_colour "$@")" = 0 ]; }

# Waits until the window of this title is enabled and in front, as it is again a moment after a
# chooser over it has closed; keys sent before then are lost.
wait_front() {
    (cd "$app" && wine ./wait_foreground.exe "$1") || wine_fail "the window titled '$1' did not come to the front"
}

# Gives the window in $window the keyboard focus until it has it: without a window manager a
# chooser that the peer maps does not always get the focus it asks for.
take_focus() {
    has_focus && return 0
    xdotool windowfocus "$window" 2>/dev/null
    return 1
}

# Waits for a chooser of this title and for it to take the keys; sets window to its X id.
wait_chooser() {
    wine_wait_for "no window titled '$1' appeared" find_window "$1"
    wine_wait_for "the window titled '$1' did not take the keyboard focus" take_focus
    wait_front "$1"
}

# Opens the font chooser from the dialog (the fifth tab stop) and takes its font with Enter.
choose_font() {
    xdotool key --window "$window" Tab Tab Tab Tab space
    wait_chooser Font
    xdotool key Return
    wine_wait_for "the font chooser did not close on Enter" window_gone Font
    wait_front Configlarion
}

# The texts of the controls of the window of this title, one a line.
window_texts() { (cd "$app" && wine ./window_texts.exe "$1" 2>/dev/null) | tr -d '\r'; }

# The value of a key in control.ini.
stored() { tr -d '\r' <"$settings" | sed -n "s/^$1=//p"; }

# The key names of control.ini, in file order.
keys_in_settings() { tr -d '\r' <"$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p'; }

save_order="File Name
Scroll Speed
Type Speed
Prompt Wait
Font Name
Font Height
Font Width
Font Escapement
Font Orientation
Font Weight
Italic Font
Font CharSet
Font Out Precis
Font Clip Precis
Font Quality
Font Family
Background
Foreground
Clear Screen
Caret Style"

case "$check" in
    fullscreen)
        use_script '!terminal check' '?$ ' 'typing one byte per tick' '!done' ''
        printf 'Scroll Speed=300\r\nType Speed=40\r\n' >>"$settings"
        set_cursor 500 400
        start_saver /s
        full_screen_window
        # The window erases to its background; below the text rows nothing else is drawn.
        wine_wait_for "the saver window did not show its dark blue background" \
            more_of 200000 0 200 1024 768 "$dark_blue"
        echo "ok: /s covers the screen in dark blue"
        # The caret inverts the pixels under it and so never makes pure white: white pixels are
        # the text, and their number grows while the saver types.
        first=$(count_colour 0 0 1024 768 "$white")
        wine_wait_for "the text area did not change (white pixels stayed at $first)" \
            more_of "$first" 0 0 1024 768 "$white"
        second=$(count_colour 0 0 1024 768 "$white")
        wine_wait_for "the text did not grow (white pixels stayed at $second)" \
            more_of "$second" 0 0 1024 768 "$white"
        echo "ok: /s types its script in white ($first, $second, then more white pixels)"
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        ;;
    caret)
        # A block caret of 12 by 16 pixels starts at 0,0; the first line, shown at once, moves
        # it a row down, where it blinks until the next line a second later.
        use_script '!first line'
        printf 'Caret Style=2\r\nFont Height=16\r\nScroll Speed=1000\r\n' >>"$settings"
        set_cursor 500 400
        start_saver /s
        full_screen_window
        wine_wait_for "the first line was not shown" more_of 0 0 0 1024 16 "$white"
        # The caret inverts dark blue into light yellow. Once it has left 0,0 nothing is
        # inverted there any more.
        wine_wait_for "an inverted block stays at 0,0 after the caret left it" \
            no_colour 0 0 12 16 ffff7f
        echo "ok: the caret leaves nothing inverted behind at 0,0"
        xdotool key space
        expect_exit 1 0 "a key ends /s"
        ;;
    configure)
        start_saver /c
        wait_window Configlarion
        # The focus starts in the file-name edit, which lowers what is typed on Windows.
        xdotool type --window "$window" "Demo.TXT"
        xdotool key --window "$window" Return
        expect_exit 1 1 "Enter ends /c"
        [ "$(keys_in_settings)" = "$save_order" ] ||
            wine_fail "control.ini does not hold the twenty keys in their save order: $(keys_in_settings | tr '\n' ',')"
        echo "ok: OK writes the twenty keys in their save order"
        grep -q '^File Name=demo\.txt' "$settings" ||
            wine_fail "the typed file name was not stored in lower case: $(grep '^File Name' "$settings")"
        echo "ok: the file-name edit lowers a typed name"
        ;;
    configure-escape)
        start_saver /c
        wait_window Configlarion
        dialog=$window
        # Browse is the next tab stop after the edit.
        xdotool key --window "$dialog" Tab space
        wait_chooser Open
        xdotool key --window "$window" Escape 2>/dev/null
        wine_wait_for "the file chooser did not close on Escape" window_gone Open
        find_window Configlarion || wine_fail "the dialog closed with the file chooser"
        [ ! -f "$WORK/exit.$runs" ] || wine_fail "/c ended with the file chooser"
        echo "ok: Escape closes the file chooser and leaves the dialog"
        wine_wait_for "Escape did not end /c" escape_until_ended "$dialog" "$runs"
        expect_exit "$runs" 0 "Escape ends /c"
        [ ! -e "$settings" ] || wine_fail "Escape wrote control.ini: $(tr '\r\n' '  ' <"$settings")"
        echo "ok: Escape writes nothing"
        ;;
    configure-values)
        printf 'Caret Style=5\r\nClear Screen=1\r\nScroll Speed=250\r\n' >"$settings"
        start_saver /c
        wait_window Configlarion
        xdotool key --window "$window" Return
        expect_exit 1 1 "Enter ends /c"
        [ "$(stored 'Caret Style')" = 2 ] ||
            wine_fail "Caret Style 5 showed another button than Block: OK stored $(stored 'Caret Style')"
        [ "$(stored 'Clear Screen')" = 1 ] ||
            wine_fail "Clear Screen 1 was not shown checked: OK stored $(stored 'Clear Screen')"
        [ "$(stored 'Scroll Speed')" = 250 ] || wine_fail "Scroll Speed became $(stored 'Scroll Speed')"
        echo "ok: Caret Style 5 shows Block and OK stores 2; Clear Screen 1 stays checked"
        ;;
    configure-font)
        printf 'Font Name=System\r\nFont Height=0\r\n' >"$settings"
        cp "$settings" "$WORK/before.ini"
        start_saver /c
        wait_window Configlarion
        dialog=$window
        choose_font
        wine_wait_for "Escape did not end /c" escape_until_ended "$dialog" "$runs"
        expect_exit "$runs" 0 "Escape after a chosen font ends /c"
        cmp -s "$settings" "$WORK/before.ini" ||
            wine_fail "CANCEL after a chosen font changed control.ini: $(tr '\r\n' '  ' <"$settings")"
        echo "ok: a chosen font and CANCEL keep the old keys"
        start_saver /c
        wait_window Configlarion
        choose_font
        # From the next tab stop, an edit, Enter presses the default button, OK.
        xdotool key Tab Return
        expect_exit "$runs" 1 "Enter after a chosen font ends /c"
        # The two keys that stood keep their places; the others follow in the save order.
        [ "$(keys_in_settings | sort)" = "$(echo "$save_order" | sort)" ] ||
            wine_fail "control.ini does not hold the twenty keys: $(keys_in_settings | tr '\n' ',')"
        # The chooser gives the height negated; the key holds the character height.
        [ "$(stored 'Font Height')" -gt 0 ] 2>/dev/null ||
            wine_fail "the chosen font's height did not reach Font Height: $(stored 'Font Height')"
        [ -n "$(stored 'Font Name')" ] || wine_fail "the chosen font has no face name"
        echo "ok: a chosen font and OK write the font keys ($(stored 'Font Name'), height $(stored 'Font Height'))"
        ;;
    configure-browse)
        printf 'File Name=C:\\windows\\script.txt\r\n' >"$settings"
        printf '!x\r\n' >"$WINDIR_UNIX/script.txt"
        start_saver /c
        wait_window Configlarion
        dialog=$window
        # The edit takes the focus with its text selected: typing replaces the stored name.
        xdotool key --window "$dialog" ctrl+a
        xdotool type --window "$dialog" "other.txt"
        xdotool key --window "$dialog" Tab space
        wait_chooser Open
        window_texts Open >"$WORK/open-texts.txt"
        grep -qix 'script\.txt' "$WORK/open-texts.txt" ||
            wine_fail "the file chooser did not start from the stored name: $(tr '\n' '|' <"$WORK/open-texts.txt")"
        ! grep -qi 'other' "$WORK/open-texts.txt" ||
            wine_fail "the file chooser started from the typed name"
        echo "ok: Browse starts from the stored name, not from the typed one"
        xdotool key Escape
        wine_wait_for "the file chooser did not close on Escape" window_gone Open
        wait_front Configlarion
        # Back from Browse to the edit, where Enter presses the default button, OK.
        xdotool key shift+Tab Return
        expect_exit "$runs" 1 "Enter ends /c"
        [ "$(stored 'File Name')" = other.txt ] ||
            wine_fail "OK without Browse did not store the typed name: $(stored 'File Name')"
        echo "ok: OK without Browse stores the typed name"
        ;;
    preview)
        # The peer blocks a process that scrolls a child window of another process's window: a
        # script of three rows that starts over on a cleared window never scrolls the preview.
        use_script '!preview' 'ab' ''
        printf 'Scroll Speed=100\r\nType Speed=50\r\nClear Screen=1\r\n' >>"$settings"
        check_preview
        ;;
    *)
        wine_fail "unknown check: $check"
        ;;
esac
