#!/usr/bin/env bash
# area_calls.sh <areas file>
# Each line of the file names an area, its static library and the areas it uses. Fails,
# naming the symbols, when a library refers to a function or variable that only an area it
# does not use (directly or through the areas it uses) defines: a call that runs up or
# across the layer's direction, which an include of a public Win32 header would hide.
set -euo pipefail

declare -A library uses
while read -r name lib used; do
    [[ -n "$name" ]] || continue
    library[$name]=$lib
    uses[$name]=$used
done <"$1"

# The areas that name reaches, itself included.
reach() {
    local seen=" $1 " queue=($1) area next
    while ((${#queue[@]} > 0)); do
        area=${queue[0]}
        queue=("${queue[@]:1}")
        for next in ${uses[$area]:-}; do
            if [[ $seen != *" $next "* ]]; then
                seen+="$next "
                queue+=("$next")
            fi
        done
    done
    echo "$seen"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for area in "${!library[@]}"; do
    # Strong definitions only: inline functions and templates (weak) stand in many libraries.
    nm -g --defined-only "${library[$area]}" 2>/dev/null |
        awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u >"$work/$area.defined"
    nm -u "${library[$area]}" 2>/dev/null | awk '{ print $NF }' | sort -u >"$work/$area.needed"
done

status=0
for area in "${!library[@]}"; do
    reached=$(reach "$area")
    for other in "${!library[@]}"; do
        [[ $reached == *" $other "* ]] && continue
        calls=$(comm -12 "$work/$area.needed" "$work/$other.defined")
        if [[ -n "$calls" ]]; then
            echo "$area refers to $other, which it does not use:"
            c++filt <<<"$calls" | sed 's/^/    /'
            status=1
        fi
    done
done
if ((status == 0)); then
    echo "${#library[@]} areas: each refers only to the areas it uses"
fi
exit $status
