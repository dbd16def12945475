#!/usr/bin/env bash
# tests/package/install_check.sh BUILD PREFIX SAVER...: cmake --install of BUILD into PREFIX
# puts each SAVER in PREFIX/libexec/savers, where it runs headless, with a link to it in
# PREFIX/libexec/xscreensaver and its description for the XScreenSaver settings tool in
# PREFIX/share/xscreensaver/config, and its manual page in section 6, which renders without a
# warning (but for lines that cannot be filled to the margin, the long installed paths) and
# names the installed program in its XScreenSaver line; the copyright file and the changelog
# in share/doc/savers; and installs nothing else.
set -uo pipefail

build=$1
prefix=$2
shift 2
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }

expected=()
for saver in "$@"; do
    program="$prefix/libexec/savers/$saver"
    manual="$prefix/share/man/man6/$saver.6.gz"
    description="$prefix/share/xscreensaver/config/$saver.xml"
    expected+=("$program" "$manual" "$description")
    link="$prefix/libexec/xscreensaver/$saver"
    [[ -L $link && $(realpath "$link") == "$(realpath "$program")" ]] ||
        fail "$link is no link to $program"
    if [[ ! -x $program ]]; then
        fail "$program is not installed"
        continue
    fi
    code=0
    SAVER_VIDEO=headless SAVER_RUN_MS=500 SAVER_WINDIR="$prefix/windows-$saver" \
        SAVER_SNAPSHOT="$prefix/$saver.png" "$program" /s || code=$?
    [[ $code -eq 0 && -s "$prefix/$saver.png" ]] ||
        fail "$program /s ended with $code and wrote no picture"
    if [[ ! -f $manual ]]; then
        fail "$manual is not installed"
        continue
    fi
    warnings=$(gzip -dc "$manual" | preconv | groff -man -ww -Wbreak -z -Tutf8 2>&1)
    [[ -z $warnings ]] || fail "$manual renders with warnings: $warnings"
    grep -qF "$program \-\-root" <(gzip -dc "$manual") ||
        fail "$manual has no XScreenSaver line for $program"
    # Every option of the usage text, in roff's spelling.
    for option in $("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
        grep -qF -- "${option//-/\\-}" <(gzip -dc "$manual") || fail "$manual does not list $option"
    done
done

# The copyright file says what LICENSE says; the changelog is a Debian changelog of savers.
license="$(dirname "${BASH_SOURCE[0]}")/../../LICENSE"
copyright="$prefix/share/doc/savers/copyright"
changelog="$prefix/share/doc/savers/changelog.gz"
expected+=("$copyright" "$changelog")
if [[ ! -f $copyright ]] ||
    ! diff <(sed -n '/^Permission/,$p' "$license") \
        <(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//') >/dev/null; then
    fail "$copyright does not hold the licence of $license"
fi
[[ $(gzip -dc "$changelog" 2>/dev/null | head -1) == "savers ("* ]] ||
    fail "$changelog is no Debian changelog of savers"

# The pictures and Windows folders of the runs above are the test's own.
installed=$(find "$prefix" -type f ! -name '*.png' ! -path "$prefix/windows-*" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$installed" == "$wanted" ]] || fail "installed:
$installed
but expected:
$wanted"

[[ $failures -eq 0 ]] || exit 1
echo "installed and ran: $*"
