#!/usr/bin/env bash
# tests/package/zip_check.sh ZIP BUILD: the Windows zip holds the .scr file of every saver that
# the Windows build folder BUILD has, and the text on installing them, and nothing else.
set -euo pipefail

zip=$1
build=$2
expected=()
for name in gravwell panel terminal; do
    if [[ -f "$build/$name.scr" ]]; then
        expected+=("$name.scr")
    fi
done
expected+=(INSTALL.txt)

# Entries lie in one folder named after the package; compare their names without it.
actual=$(cmake -E tar tf "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ "$actual" != "$wanted" ]]; then
    echo "zip_check: $zip holds" $actual "but should hold" $wanted >&2
    exit 1
fi
echo "$(basename "$zip"): $(echo $actual)"
