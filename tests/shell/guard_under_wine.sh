#!/bin/bash
# Runs the Windows build of the exception guard's probe under the peer.
#   guard_under_wine.sh <wine_env.sh> <prefix state file> <guard_probe.exe>
set -u
source "$1"
state=$2
probe=$3

[ -f "$probe" ] || wine_fail "no Windows build of the guard probe: $probe"
wine_start "$state" "$(dirname "$probe")"
wine "$probe" || wine_fail "the guard probe failed under the peer"
