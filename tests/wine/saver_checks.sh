# Sourced, after wine_env.sh, by the checks that run one saver program of the Windows build
# under the peer: the set-up, runs of the saver in the background, its windows, the cursor.
#
#   saver_checks_start <prefix state file> <windows build folder> <saver> [helpers...]
# checks that the saver and the helper programs are in the build folder, starts the peer
# (wine_start) and copies them into app, the folder that the checks run them from.

saver_checks_start() {
    local state=$1 windows program
    windows=$(realpath -m "$2")
    saver=$3
    shift 2
    for program in "$@"; do
        [ -f "$windows/$program" ] || wine_fail "no $program in the Windows build: $windows"
    done
    wine_start "$state" "$windows"
    command -v xdotool >/dev/null || wine_fail "xdotool is not installed"
    app=$WORK/app
    mkdir -p "$app"
    for program in "$@"; do
        cp "$windows/$program" "$app/"
    done
    # One server for the whole check, so that what it knows (the cursor) lasts between programs.
    wineserver -p
}

runs=0
# Starts the saver with the given switches in the background; its exit code lands in
# $WORK/exit.<n>, n being the value of $runs after the call. run_locale, when set, is the
# locale of the run.
start_saver() {
    runs=$((runs + 1))
    local out=$WORK/exit.$runs locale=${run_locale:-$LANG}
    (cd "$app" && LANG=$locale LC_ALL=$locale wine "./$saver" "$@" >/dev/null 2>&1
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

# The X ids of the shown windows with exactly this title. The titles are compared whole as UTF-8,
# the form of the window's _NET_WM_NAME (a search by name also looks at the 8-bit WM_NAME,
# where Japanese comes out as question marks).
windows_titled() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = "$1" ]; then
            echo "$candidate"
        fi
    done
}

# Sets window to the X id of a shown window with exactly this title; fails when there is none.
find_window() {
    window=$(windows_titled "$1" | head -n1)
    [ -n "$window" ]
}

window_count() { windows_titled "$1" | wc -l; }

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

# Waits for a window with exactly this title to appear and to have the keyboard focus, so
# that the keys go to it; sets window to its X id.
wait_window() {
    wine_wait_for "no window titled '$1' appeared" find_window "$1"
    wine_wait_for "the window titled '$1' did not get the keyboard focus" has_focus
}

# Presses Escape at the dialog (X window $1) until run n ($2) has ended: a key that comes while
# the program is not yet back in its dialog's loop is lost. The key is typed at the dialog while
# it has the focus, not sent to its window: after a run that a sent Escape had ended, the next
# program's dialog often closed by itself with Cancel as soon as it was shown (a third of the
# runs on a busy machine).
escape_until_ended() {
    [ -f "$WORK/exit.$2" ] && return 0
    if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then
        xdotool key Escape
    else
        xdotool windowfocus "$1" 2>/dev/null
    fi
    return 1
}

# Waits for the full-screen window and checks that it covers the screen.
full_screen_window() {
    local geometry
    wait_window "Screen Saver"
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Position: 0,0 " || wine_fail "the saver window is not at 0,0: $geometry"
    echo "$geometry" | grep -q "Geometry: 1024x768" ||
        wine_fail "the saver window does not cover the 1024x768 screen: $geometry"
    echo "ok: /s covers the screen"
}

# True once the display has the pointer at x,y; otherwise moves it there on the display.
pointer_at() {
    [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "x:$1 y:$2" ] && return 0
    xdotool mousemove "$1" "$2" 2>/dev/null
    return 1
}

# Puts the cursor at x,y before a saver starts, so that it takes its mouse anchor there. The peer
# takes the position at once, but now and then a program that sets it and ends leaves the
# display's pointer where it was (about one call in eight on a busy machine), and the saver then
# takes the display's position: so the display's pointer is brought there too.
set_cursor() {
    local code
    (cd "$app" && wine ./set_cursor.exe "$1" "$2")
    code=$?
    [ $code -eq 0 ] || wine_fail "could not put the cursor at $1,$2 (set_cursor.exe ended with $code)"
    wine_wait_for "the display's pointer did not come to $1,$2" pointer_at "$1" "$2"
}

# Runs the preview host with the saver: /p in the host's window until the host destroys it.
check_preview() {
    (cd "$app" && wine ./preview_host.exe "$(winepath -w "$app/$saver")" "$(winepath -w "$WORK")") ||
        wine_fail "the preview host reported a failure"
    [ -s "$WORK/before.bmp" ] && [ -s "$WORK/during.bmp" ] || wine_fail "no pictures of the host"
    echo "ok: /p runs in the host's window and ends with 0 when it is destroyed"
}

# The known desktop (desktop_picture.exe, which the check copies into app): a picture over the
# whole screen, under the saver, until the check ends.
show_known_desktop() {
    (cd "$app" && wine ./desktop_picture.exe show >"$WORK/picture.out" 2>&1
     echo $? >"$WORK/picture.exit") &
    wine_wait_for "the known desktop did not come up" known_desktop_ready
}

known_desktop_ready() {
    grep -q '^ready' "$WORK/picture.out" 2>/dev/null && return 0
    [ ! -f "$WORK/picture.exit" ] ||
        wine_fail "desktop_picture.exe ended with $(cat "$WORK/picture.exit"): $(cat "$WORK/picture.out")"
    return 1
}

screen_pixels=$((1024 * 768))

# Takes the screen's census against the known desktop into equal (pixels equal to the desktop's
# where they stand), black, and foreign (of a colour that the desktop has nowhere), then runs the
# test given, a command that reads them.
census_passes() {
    local census
    census=$( (cd "$app" && wine ./desktop_picture.exe count 2>/dev/null) | tr -d '\r')
    echo "$census" >"$WORK/census"
    read -r equal black foreign <<<"$(echo "$census" | sed 's/[a-z]*=//g')"
    [ -n "$foreign" ] && "$@"
}

# Waits until the screen's census passes the test; fails with the last census otherwise.
#   expect_census "<what the screen shows>" <test> [args...]
expect_census() {
    local what=$1
    shift
    (wine_wait_for "" census_passes "$@" 2>/dev/null) ||
        wine_fail "the screen never showed $what within 30 s (last seen: $(cat "$WORK/census"))"
    echo "ok: the screen shows $what ($(cat "$WORK/census"))"
}

# Census tests: nearly every pixel is the known desktop's, where it stands.
shows_the_known_desktop() { [ "$equal" -ge $((screen_pixels * 99 / 100)) ]; }

# A second /s while one runs: it only brings the first to the front and ends with 0.
check_second_instance() {
    set_cursor 500 400
    start_saver /s
    full_screen_window
    start_saver /s
    expect_exit 2 0 "a second /s"
    [ "$(window_count "Screen Saver")" -eq 1 ] || wine_fail "a second saver window appeared"
    expect_running 1 "the first saver after the second /s"
    xdotool key space
    expect_exit 1 0 "a key ends the first /s"
}
