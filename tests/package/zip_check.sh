#!/usr/bin/env bash
# tests/package/zip_check.sh ZIP BUILD: the Windows zip holds the .scr file of every saver on
# the list of the Windows build folder BUILD (its savers.txt), the text on installing them,
# which names each of them, and the licence, and nothing else.
set -euo pipefail

zip=$1
build=$2
list="$build/savers.txt"
if [[ ! -s $list ]]; then
    echo "zip_check: $list names no saver: configure the windows preset" >&2
    exit 1
fi
programs=()
while IFS=$'\t' read -r name _; do
    programs+=("$name.scr")
done <"$list"

# Entries lie in one folder named after the package; compare their names without it.
actual=$(cmake -E tar tf "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
wanted=$(printf '%s\n' "${programs[@]}" INSTALL.txt LICENSE.txt | sort)
if [[ "$actual" != "$wanted" ]]; then
    echo "zip_check: $zip holds" $actual "but should hold" $wanted >&2
    exit 1
fi

zip_path=$(realpath "$zip")
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip_path")
text=$(cat "$unpacked"/*/INSTALL.txt)
for program in "${programs[@]}"; do
    if ! grep -q "^${program//./\\.}  " <<<"$text"; then
        echo "zip_check: INSTALL.txt has no line for $program" >&2
        exit 1
    fi
done
echo "$(basename "$zip"): $(echo $actual)"
