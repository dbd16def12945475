#!/bin/bash
# Runs the conformance program under the peer (its Windows build) and through the layer (its
# Linux build, headless), then compares the two outputs case by case. A case may differ only
# when the table of known differences names it; an entry that no longer differs is a failure
# too, so that the table stays true.
#   compare.sh <wine_env.sh> <prefix state file> <conformance.exe> <conformance> <known differences>
set -uo pipefail
source "$1"
state=$2
peer_program=$(realpath -m "$3")
layer_program=$(realpath -m "$4")
known=$5

[ -f "$peer_program" ] || wine_fail "no Windows build of the conformance program: $peer_program"
[ -x "$layer_program" ] || wine_fail "no Linux build of the conformance program: $layer_program"
[ -f "$known" ] || wine_fail "no table of known differences: $known"
wine_start "$state" "$(dirname "$peer_program")"

layer_windir=$WORK/layer-windir
mkdir -p "$layer_windir"
# The peer's console turns line ends into CR LF.
peer_run() { (cd "$WINDIR_UNIX" && wine "$peer_program" "$@" | tr -d '\r'); }
layer_run() { (cd "$layer_windir" && SAVER_WINDIR=$layer_windir SAVER_VIDEO=headless "$layer_program" "$@"); }

peer_run >"$WORK/peer.txt" || wine_fail "the conformance program failed under the peer"
layer_run >"$WORK/layer.txt" || wine_fail "the conformance program failed on the layer"
# Each side reads the profile file that the other wrote.
cp "$layer_windir/exchange.ini" "$WINDIR_UNIX/exchange-peer.ini" || wine_fail "layer wrote no exchange file"
cp "$WINDIR_UNIX/exchange.ini" "$layer_windir/exchange-peer.ini" || wine_fail "peer wrote no exchange file"
peer_run --exchange >"$WORK/peer-exchange.txt" || wine_fail "the exchange phase failed under the peer"
layer_run --exchange >"$WORK/layer-exchange.txt" || wine_fail "the exchange phase failed on the layer"

# Pairs to compare: "<case> <peer digest> <layer digest>". A file written by one side must read
# on the other as it reads on the side that wrote it.
{
    join -a1 -a2 -e missing -o 0,1.2,2.2 <(sort "$WORK/peer.txt") <(sort "$WORK/layer.txt")
    join -a2 -e missing -o 0,1.2,2.2 <(sort "$WORK/layer.txt") <(sort "$WORK/peer-exchange.txt") |
        sed 's/^/written-by-layer\//'
    join -a2 -e missing -o 0,1.2,2.2 <(sort "$WORK/peer.txt") <(sort "$WORK/layer-exchange.txt") |
        sed 's/^/written-by-peer\//'
} >"$WORK/pairs.txt"
[ -s "$WORK/pairs.txt" ] || wine_fail "no case ran"

mapfile -t patterns < <(grep -v '^[[:space:]]*\(#\|$\)' "$known" | awk '{print $1}')
declare -A used=()
failures=0
equal=0
while read -r name peer layer; do
    if [ "$peer" = "$layer" ]; then
        equal=$((equal + 1))
        continue
    fi
    matched=""
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053
        if [[ $name == $pattern ]]; then
            matched=$pattern
            break
        fi
    done
    if [ -n "$matched" ] && [ "$peer" != missing ] && [ "$layer" != missing ]; then
        used[$matched]=1
        echo "known difference: $name"
        continue
    fi
    failures=$((failures + 1))
    echo "DIFFERENT: $name (peer $peer, layer $layer)"
    # The records of the first few, to show how they differ.
    case "$name" in
        written-by-*) ;;
        *)
            [ $failures -le 12 ] || continue
            echo "  peer:  $(peer_run --detail "$name" | grep "^$name " | cut -d' ' -f3- | cut -c1-2000)"
            echo "  layer: $(layer_run --detail "$name" | grep "^$name " | cut -d' ' -f3- | cut -c1-2000)"
            ;;
    esac
done <"$WORK/pairs.txt"

for pattern in "${patterns[@]}"; do
    if [ -z "${used[$pattern]:-}" ]; then
        failures=$((failures + 1))
        echo "STALE: the known difference '$pattern' matches no differing case"
    fi
done

echo "$equal cases equal, ${#used[@]} known differences, $failures failures"
[ $failures -eq 0 ]
