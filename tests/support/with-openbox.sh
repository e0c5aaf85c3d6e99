#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on the current X display with openbox managing its windows:
# dialogs then get decorations, placement and focus as on a desktop, which a
# bare Xvfb does not give. Usage (inside xvfb-run): with-openbox.sh COMMAND...
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    echo "with-openbox.sh: no DISPLAY (run it inside xvfb-run)" >&2
    exit 2
fi
for tool in openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "with-openbox.sh: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 2
    fi
done

# A private configuration home: the user's own openbox settings stay out.
wmhome=$(mktemp -d)
XDG_CONFIG_HOME="$wmhome" openbox --sm-disable >"$wmhome/openbox.log" 2>&1 &
wm=$!
cleanup() {
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$wmhome"
}
trap cleanup EXIT

# The window manager is ready once it names its check window on the root.
for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "with-openbox.sh: openbox did not start:" >&2
        cat "$wmhome/openbox.log" >&2
        exit 2
    fi
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "with-openbox.sh: openbox did not answer within 10 s" >&2
    exit 2
fi

# GTK reports a control given less room than its content needs (a button
# squashed to a blank strip) only as a warning: that fails the run too.
status=0
TKV_TEST_WINDOW_MANAGER=openbox "$@" 2>"$wmhome/stderr" || status=$?
cat "$wmhome/stderr" >&2
if grep -q "Negative content" "$wmhome/stderr"; then
    echo "with-openbox.sh: GTK squashed a control (\"Negative content ...\" above)" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
