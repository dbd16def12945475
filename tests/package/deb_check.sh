#!/usr/bin/env bash
# tests/package/deb_check.sh BUILD WORK: makes the Debian package of the build folder BUILD with
# CPack in the folder WORK and checks it with lintian_check.sh.
set -euo pipefail

build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { tail -20 "$work/cpack.log"; exit 1; }
debs=("$work"/*.deb)
[[ -f ${debs[0]} ]] || { echo "deb_check: CPack made no .deb in $work" >&2; exit 1; }
bash "$(dirname "${BASH_SOURCE[0]}")/lintian_check.sh" "${debs[0]}"
