#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts TKV-Dodivi in this folder
# (whose "Database" folder holds the material catalogue).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/prepare-db.sh
bash scripts/build.sh
if [ -x build/src/app/tkv-dodivi ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "tkv-dodivi: no display - start it in a desktop session (or under xvfb-run)." >&2
        exit 1
    fi
    exec build/src/app/tkv-dodivi "$@"
fi
exec build/src/cli/tkv-calc examples/aussenwand-tauwasser.tkv
