#!/usr/bin/env bash
# tests/package/refuses_faulty_deb.sh WORK: lintian_check.sh refuses a Debian package of one
# program and nothing else, made in WORK, and names what it lacks: the copyright file and the
# changelog.
set -euo pipefail

work=$1
rm -rf "$work"
mkdir -p "$work/tree/DEBIAN" "$work/tree/usr/libexec/faulty"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/usr/libexec/faulty/faulty"
chmod 755 "$work/tree/usr/libexec/faulty/faulty"
cat >"$work/tree/DEBIAN/control" <<'CONTROL'
Package: faulty
Version: 1.0.0
Architecture: all
Maintainer: The savers developers <savers@example.org>
Section: x11
Priority: optional
Description: a package without copyright file or changelog
 It holds one program and nothing else.
CONTROL
dpkg-deb --root-owner-group --build "$work/tree" "$work/faulty_1.0.0_all.deb" >/dev/null

code=0
report=$(bash "$(dirname "${BASH_SOURCE[0]}")/lintian_check.sh" "$work/faulty_1.0.0_all.deb" 2>&1) ||
    code=$?
echo "$report"
if [[ $code -eq 0 ]]; then
    echo "refuses_faulty_deb: lintian_check.sh passed a package without copyright file" >&2
    exit 1
fi
for tag in no-copyright-file no-changelog; do
    if ! grep -q "^E: faulty: $tag" <<<"$report"; then
        echo "refuses_faulty_deb: the report names no $tag" >&2
        exit 1
    fi
done
echo "lintian_check.sh refuses the faulty package"
