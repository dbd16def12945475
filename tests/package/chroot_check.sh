#!/usr/bin/env bash
# tests/package/chroot_check.sh DEB CACHE: installs the Debian package DEB in a fresh minimal
# Debian 12 (debootstrap, variant minbase), runs every saver that it installed headless from
# there, and removes it again. Shows that the package's declared dependencies are all that the
# programs need, that each comes with its manual page, and that a purge leaves the system as
# it was. Runs as root. CACHE is a folder of the build: it keeps the minimal system as a
# tarball and the downloaded packages, so that a second run fetches only the package lists.
set -euo pipefail

deb=$(realpath "$1")
cache=$(realpath -m "$2")
mirror=${SAVERS_DEBIAN_MIRROR:-http://deb.debian.org/debian}
tarball="$cache/bookworm-minbase.tar.gz"
root="$cache/root"

if [[ $(id -u) -ne 0 ]]; then
    echo "chroot_check: must run as root (debootstrap and chroot)" >&2
    exit 1
fi

step() { echo "--- $*"; }

mkdir -p "$cache/archives/partial"
if [[ ! -f "$tarball" ]]; then
    step "debootstrap bookworm (minbase) from $mirror"
    rm -rf "$cache/bootstrap"
    debootstrap --variant=minbase bookworm "$cache/bootstrap" "$mirror" >"$cache/debootstrap.log" ||
        { tail -20 "$cache/debootstrap.log"; exit 1; }
    rm -f "$cache/bootstrap"/var/cache/apt/archives/*.deb
    tar -C "$cache/bootstrap" -czf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf "$cache/bootstrap"
fi

step "a fresh system from $(basename "$tarball")"
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xzf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/package.deb"
cp "$(dirname "${BASH_SOURCE[0]}")/in_chroot.sh" "$root/tmp/in_chroot.sh"

# Mounts the system's /proc and the package cache into the fresh system and runs the check
# there: run_inside ROOT ARCHIVES.
run_inside='
    set -e
    root=$1
    mount -t proc proc "$root/proc"
    mount --bind "$2" "$root/var/cache/apt/archives"
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        bash /tmp/in_chroot.sh /tmp/package.deb
'

# The mounts live in a mount namespace of their own and end with it, whatever happens inside.
# Where / is no mount point (this script itself run in a chroot), no namespace can make its
# mounts private; there they are taken down again by hand.
status=0
if unshare --mount --propagation private -- true 2>/dev/null; then
    unshare --mount --propagation private -- bash -c "$run_inside" chroot_check "$root" \
        "$cache/archives" || status=$?
else
    take_down() {
        umount "$root/var/cache/apt/archives" 2>/dev/null || true
        umount "$root/proc" 2>/dev/null || true
    }
    trap take_down EXIT
    bash -c "$run_inside" chroot_check "$root" "$cache/archives" || status=$?
    take_down
    if mountpoint -q "$root/proc" || mountpoint -q "$root/var/cache/apt/archives"; then
        echo "chroot_check: the fresh system's mounts could not be taken down" >&2
        exit 1
    fi
fi
rm -rf "$root"
exit $status
