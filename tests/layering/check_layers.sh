#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the layering of src/: every #include "folder/..." points to a folder
# that the including folder may use, and the window-free programs load no
# window library.
#
#   check_layers.sh SRCDIR [PROGRAM...]
set -uo pipefail

src=${1:?usage: check_layers.sh SRCDIR [PROGRAM...]}
shift

# Folder: the folders its files may include (itself included).
declare -A allowed=(
    [model]="model"
    [calc]="model calc"
    [format]="model calc format"
    [page]="model calc format page"
    [odbc]="model odbc"
    [cairo]="model calc format page cairo"
    [cli]="model calc format cairo cli"
    [document]="model calc document"
    [resources]="resources"
    [view]="model calc format page document view"
    [dialogs]="model calc document odbc resources dialogs"
    [app]="model calc format page odbc cairo document resources view dialogs app"
)

failures=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    if [ -z "${allowed[$folder]+x}" ]; then
        echo "src/$folder: a folder the layering does not know; add it to $0"
        failures=$((failures + 1))
        continue
    fi
    while IFS=: read -r file line text; do
        target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^/"]*\)\/.*/\1/p' <<<"$text")
        [ -n "$target" ] || continue
        if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
            echo "${file#"$src"/}:$line: $folder may not include $target ($text)"
            failures=$((failures + 1))
        fi
    done < <(grep -n '#[[:space:]]*include[[:space:]]*"' -r "$dir" --include='*.h' --include='*.cpp' || true)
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
