#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the layering of src/: every #include "folder/..." points to a folder
# that the including folder may use, the architecture page states the same,
# and the window-free programs load no window library. What a folder may use
# is what its targets link (cmake/TkvLayers.cmake writes LAYERS).
#
#   check_layers.sh SRCDIR LAYERS ARCHITECTURE.md [PROGRAM...]
set -uo pipefail

src=${1:?usage: check_layers.sh SRCDIR LAYERS ARCHITECTURE.md [PROGRAM...]}
layers=${2:?usage: check_layers.sh SRCDIR LAYERS ARCHITECTURE.md [PROGRAM...]}
page=${3:?usage: check_layers.sh SRCDIR LAYERS ARCHITECTURE.md [PROGRAM...]}
shift 3

# Folder: the folders its files may include (itself included).
declare -A allowed=()
while IFS=: read -r folder uses; do
    [ -n "$folder" ] && allowed[$folder]=$(echo $uses)
done <"$layers"

failures=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    # Not built in this configuration (the window-free build).
    [ -n "${allowed[$folder]+x}" ] || continue
    while IFS=: read -r file line text; do
        target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$text")
        [ -n "$target" ] || continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "${file#"$src"/}:$line: $folder may not include $target ($text)"
            failures=$((failures + 1))
        fi
    done < <(grep -n '#[[:space:]]*include[[:space:]]*"' -r "$dir" --include='*.h' --include='*.cpp' || true)
done

# The architecture page's table names the same folders in its "may include"
# column: | `folder` | target | may include | ...
for folder in "${!allowed[@]}"; do
    row=$(grep -E "^\| \`$folder\` \|" "$page" | head -1)
    if [ -z "$row" ]; then
        echo "$page: no row for $folder"
        failures=$((failures + 1))
        continue
    fi
    stated=$(awk -F'|' '{print $4}' <<<"$row" | tr ',' ' ' | xargs -n1 | sort | xargs)
    linked=$(xargs -n1 <<<"${allowed[$folder]}" | sort | xargs)
    if [ "$stated" != "$linked" ]; then
        echo "$page: $folder may include \"$stated\" by the page but \"$linked\" by its links"
        failures=$((failures + 1))
    fi
done

# Programs that must run without a display: no GTK, GDK or wx window library.
for program in "$@"; do
    if [ ! -x "$program" ]; then
        echo "$program: missing"
        failures=$((failures + 1))
        continue
    fi
    window_libs=$(ldd "$program" | grep -E 'libgtk|libgdk|libwx_gtk' || true)
    if [ -n "$window_libs" ]; then
        echo "$(basename "$program") loads window libraries:"
        echo "$window_libs"
        failures=$((failures + 1))
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "layering: $failures fault(s)"
    exit 1
fi
echo "layering: includes point down; $# window-free program(s) load no window library"
