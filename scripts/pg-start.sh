#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a throw-away PostgreSQL server on 127.0.0.1 for the material
# database tests and loads SQL files into it.
#
#   pg-start.sh STATEFILE [DBNAME=FILE.sql ...]
#
# The server lives in a new folder under /tmp (the postgres user must reach
# it when we run as root). STATEFILE receives the lines "dir=..." and
# "port=..."; pg-stop.sh STATEFILE stops the server and removes the folder.
# Every database is owned by the role "Administrator" (password "VRAX"), the
# program's default connection user.
set -euo pipefail

state=${1:?usage: pg-start.sh STATEFILE [DBNAME=FILE.sql ...]}
shift

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then bindir=$d; break; fi
done
if [ -z "$bindir" ]; then
    echo "pg-start.sh: PostgreSQL server not installed (apt-get install postgresql)" >&2
    exit 1
fi
psql=$(command -v psql || echo "$bindir/psql")

# initdb refuses to run as root.
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

dir=$(mktemp -d /tmp/tkv-pg.XXXXXX)
chmod 755 "$dir"
if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir"; fi

"${as_owner[@]}" "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    exit 1
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

port=""
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    candidate=$((20000 + RANDOM % 20000))
    port_in_use "$candidate" && continue
    if "${as_owner[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $candidate -k $dir -c fsync=off" start >/dev/null; then
        port=$candidate
        break
    fi
done
if [ -z "$port" ]; then
    echo "pg-start.sh: the server did not start" >&2
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1
fi
printf 'dir=%s\nport=%s\n' "$dir" "$port" >"$state"

run_psql() {
    "$psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" "$@"
}
run_psql -U postgres -d postgres -c "CREATE ROLE \"Administrator\" LOGIN PASSWORD 'VRAX'" >/dev/null
for spec in "$@"; do
    db=${spec%%=*}
    file=${spec#*=}
    run_psql -U postgres -d postgres -c "CREATE DATABASE \"$db\" OWNER \"Administrator\" ENCODING 'UTF8'" >/dev/null
    PGCLIENTENCODING=UTF8 PGOPTIONS="-c client_min_messages=warning" run_psql -U Administrator -d "$db" -f "$file" >/dev/null
done
echo "PostgreSQL on 127.0.0.1:$port ($dir)"
