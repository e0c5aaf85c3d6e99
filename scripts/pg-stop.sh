#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the server that pg-start.sh started and removes its folder.
#
#   pg-stop.sh STATEFILE
set -euo pipefail

state=${1:?usage: pg-stop.sh STATEFILE}
[ -f "$state" ] || exit 0
dir=$(sed -n 's/^dir=//p' "$state")
rm -f "$state"
case "$dir" in
    /tmp/tkv-pg.*) ;;
    *) echo "pg-stop.sh: unexpected folder '$dir'" >&2; exit 1 ;;
esac
[ -d "$dir/data" ] || { rm -rf "$dir"; exit 0; }

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$d/pg_ctl" ]; then bindir=$d; break; fi
done
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi
"${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
rm -rf "$dir"
