#!/bin/bash
# The fixture of the peer checks: makes one fresh prefix in a temporary folder (it takes a few
# seconds, so every check of a ctest run copies this one), or removes it.
#   wine_prefix.sh setup <state file>    writes the prefix's path into the state file
#   wine_prefix.sh cleanup <state file>
set -u
action=$1
state=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Removes the prefix that the state file names, if it is one of ours.
remove_prefix() {
    if [ -f "$state" ]; then
        local prefix
        prefix=$(cat "$state")
        case "$prefix" in
            */wine-prefix.*) WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1; rm -rf "$prefix" ;;
        esac
        rm -f "$state"
    fi
}

if [ "$action" = cleanup ]; then
    remove_prefix
    exit 0
fi

command -v wine >/dev/null || fail "wine is not installed (apt-get install wine wine32)"
command -v Xvfb >/dev/null || fail "Xvfb is not installed (apt-get install xvfb)"
# A prefix left by a run that was stopped before its cleanup.
remove_prefix
prefix=$(mktemp -d "${TMPDIR:-/tmp}/wine-prefix.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
# No display while the prefix is made: nothing is shown.
unset DISPLAY
wineboot -i >"$prefix.log" 2>&1 || fail "wineboot failed: $(cat "$prefix.log")"
# Without a window manager the peer waits for one on every window it destroys: let it manage
# its windows itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$prefix.log" 2>&1 ||
    fail "could not set the X11 driver's options"
wineserver -w
rm -f "$prefix.log"
[ -d "$prefix/drive_c/windows" ] || fail "wineboot made no Windows directory"
echo "$prefix" >"$state"
