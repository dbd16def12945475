#!/usr/bin/env bash
# tests/package/lintian_check.sh DEB: lintian, Debian's package checker, finds no error and no
# warning in the Debian package DEB, and finds the copyright file and the changelog. Its
# informational tags are shown, not failed: they are the ones of a package that is not built
# with Debian's helpers (their strip of the .comment section and their hardening flags).
set -uo pipefail

deb=$1
if ! command -v lintian >/dev/null; then
    echo "lintian_check: lintian is not installed (scripts/common.sh installs it)" >&2
    exit 1
fi
# Root or not, lintian checks the same; as root it only says that it runs as root. It ends
# with 1 on an error or a warning, with 2 when it could not check the package at all.
report=$(lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb" 2>&1 |
    grep -v '^running with root privileges is not recommended!$')
status=${PIPESTATUS[0]}
[[ -z $report ]] || echo "$report"
if [[ $status -ne 0 ]] || grep -qE '^[EW]: ' <<<"$report"; then
    echo "lintian_check: lintian finds $(basename "$deb") faulty (exit $status)" >&2
    exit 1
fi
documents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep '^\./usr/share/doc/savers/' | sort)
for document in copyright changelog.gz; do
    if ! grep -qx "./usr/share/doc/savers/$document" <<<"$documents"; then
        echo "lintian_check: $(basename "$deb") has no /usr/share/doc/savers/$document" >&2
        exit 1
    fi
done
echo "$(basename "$deb"): no error or warning of lintian"
