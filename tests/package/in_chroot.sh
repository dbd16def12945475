#!/usr/bin/env bash
# Runs inside the fresh system of chroot_check.sh: in_chroot.sh DEB. Installs the package with
# its dependencies from the mirror, runs each installed saver headless (full screen, preview
# and dialog), then purges the package and what it brought in, and checks that nothing of it
# is left.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

deb=$1
programs=/usr/libexec/savers
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# A PNG file begins with these eight bytes.
is_png() {
    [[ -s $1 && $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]]
}

# run_saver NAME LABEL EXPECTED SWITCH...: one headless run of two seconds of virtual time
# with its own Windows folder (unless SAVER_WINDIR names one); the run must end with the
# EXPECTED exit code and write its picture.
run_saver() {
    local name=$1 label=$2 expected=$3 code=0
    shift 3
    local picture="/tmp/$name-$label.png"
    SAVER_VIDEO=headless SAVER_RUN_MS=2000 SAVER_TIME=86400 SAVER_SCREEN=640x480 \
        SAVER_WINDIR="${SAVER_WINDIR:-/tmp/windows-$name}" SAVER_SNAPSHOT="$picture" \
        "$programs/$name" "$@" || code=$?
    if [[ $code -ne $expected ]]; then
        fail "$name $label ($*) ended with $code, not $expected"
    elif ! is_png "$picture"; then
        fail "$name $label ($*) wrote no picture to $picture"
    else
        echo "$name $label: exit $code, $(stat -c %s "$picture") bytes of picture"
    fi
}

dpkg-query -W -f '${Package}\n' | sort >/tmp/packages-before

echo "--- apt-get install $deb"
apt-get update -q >/tmp/apt-update.log 2>&1 || { cat /tmp/apt-update.log; exit 1; }
apt-get install -y -q --no-install-recommends "$deb" >/tmp/apt-install.log 2>&1 ||
    { tail -30 /tmp/apt-install.log; exit 1; }
dpkg -L savers | sort >/tmp/package-files
echo "installed: $(grep -c "^$programs/" /tmp/package-files) programs, $(wc -l </tmp/package-files) paths"

names=()
for program in "$programs"/*; do
    names+=("$(basename "$program")")
done
if [[ ${#names[@]} -eq 0 ]]; then
    fail "no program in $programs"
fi

# fontconfig with no font at all: a dialog drawn so has no text, and so a dialog drawn with
# the fonts that the package depends on must look different.
mkdir -p /tmp/no-fonts
cat >/tmp/no-fonts/fonts.conf <<'EOF'
<?xml version="1.0"?>
<fontconfig><dir>/tmp/no-fonts/none</dir><cachedir>/tmp/no-fonts/cache</cachedir></fontconfig>
EOF

for name in "${names[@]}"; do
    echo "--- $name"
    [[ -f /usr/share/man/man6/$name.6.gz ]] || fail "$name has no manual page"
    # Where the XScreenSaver daemon and its settings tool find it.
    [[ $(realpath "/usr/libexec/xscreensaver/$name" 2>/dev/null) == "$programs/$name" ]] ||
        fail "/usr/libexec/xscreensaver/$name is no link to $programs/$name"
    [[ -s /usr/share/xscreensaver/config/$name.xml ]] ||
        fail "$name has no description for the settings tool"
    SAVER_VIDEO=headless "/usr/libexec/xscreensaver/$name" --help >"/tmp/$name-help.txt" ||
        fail "$name --help ended with $?"
    run_saver "$name" full-screen 0 /s
    SAVER_PREVIEW=152x112 run_saver "$name" preview 0 /p 1
    run_saver "$name" dialog 0 /c
    FONTCONFIG_FILE=/tmp/no-fonts/fonts.conf run_saver "$name" dialog-without-fonts 0 /c
    if cmp -s "/tmp/$name-dialog.png" "/tmp/$name-dialog-without-fonts.png"; then
        fail "$name's dialog shows no text: its fonts were not found"
    fi
done

# terminal types a file: in white, its picture differs from the one without a file.
if [[ -x $programs/terminal ]]; then
    echo "--- terminal with a script"
    printf '!typed in a minimal system\r\nand typed again\r\n' >/tmp/script.txt
    mkdir -p /tmp/windows-terminal-script
    printf '[]\r\nFile Name=/tmp/script.txt\r\nForeground=16777215\r\nType Speed=10\r\n' \
        >/tmp/windows-terminal-script/control.ini
    SAVER_WINDIR=/tmp/windows-terminal-script run_saver terminal script 0 /s
    if cmp -s /tmp/terminal-script.png /tmp/terminal-full-screen.png; then
        fail "terminal typed nothing of its script"
    fi
fi

# Each font package that the package depends on draws some saver's dialog: with its fonts
# hidden from fontconfig, at least one dialog looks different.
fonts_packages=$(dpkg-query -W -f '${Depends}' savers | tr ',' '\n' | sed 's/(.*//; s/ //g' |
    grep '^fonts-')
for fonts in $fonts_packages; do
    conf="/tmp/without-$fonts.conf"
    {
        echo '<?xml version="1.0"?>'
        echo '<fontconfig><include>/etc/fonts/fonts.conf</include><selectfont><rejectfont>'
        # Every name that fontconfig finds for the package's files, links included (a
        # package may also offer its face under another name through alternatives).
        dpkg -L "$fonts" | grep -E '\.(ttf|otf|ttc)$' | xargs -r realpath >"/tmp/$fonts.files"
        find /usr/share/fonts \( -type f -o -type l \) | while read -r file; do
            if grep -qxF "$(realpath "$file")" "/tmp/$fonts.files"; then
                echo "<glob>$file</glob>"
            fi
        done
        echo '</rejectfont></selectfont></fontconfig>'
    } >"$conf"
    differs=0
    for name in "${names[@]}"; do
        FONTCONFIG_FILE=$conf run_saver "$name" "dialog-without-$fonts" 0 /c
        cmp -s "/tmp/$name-dialog.png" "/tmp/$name-dialog-without-$fonts.png" || differs=1
    done
    [[ $differs -eq 1 ]] || fail "no dialog draws with $fonts, which the package depends on"
done

echo "--- apt-get purge savers, and autoremove what it brought in"
apt-get purge -y -q savers >/tmp/apt-purge.log 2>&1 || { tail -30 /tmp/apt-purge.log; exit 1; }
apt-get autoremove --purge -y -q >>/tmp/apt-purge.log 2>&1 || { tail -30 /tmp/apt-purge.log; exit 1; }
dpkg-query -W -f '${Package}\n' | sort >/tmp/packages-after
if ! diff /tmp/packages-before /tmp/packages-after; then
    fail "the packages after the purge are not those before the install"
fi
while read -r path; do
    if [[ -e $path && ! -d $path ]]; then
        fail "$path is left after the purge"
    fi
done </tmp/package-files
[[ ! -e $programs ]] || fail "$programs is left after the purge"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the package installs, runs ${#names[@]} savers and leaves nothing behind"
