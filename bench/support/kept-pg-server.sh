#!/bin/sh
# A PostgreSQL 15 server for benchmarks whose data stays between runs: loopback
# only, a free port, everything inside DIR.
#   kept-pg-server.sh start DIR   starts DIR's server (made on first use), writes DIR/info
#   kept-pg-server.sh stop DIR    stops it; the data stays (rm -rf DIR drops it)
set -eu
action=$1
dir=$2
pgbin=/usr/lib/postgresql/15/bin
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/support/peer-lib.sh"

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

case "$action" in
start)
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_owner "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    if [ ! -f "$dir/data/PG_VERSION" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        if [ "$(id -u)" = 0 ]; then
            chown postgres "$dir"
        fi
        as_owner "$pgbin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --no-sync \
            >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log"; exit 1; }
    fi
    port=$(free_port)
    as_owner "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 300 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" \
        start >/dev/null || { cat "$dir/server.log"; exit 1; }
    printf 'host=127.0.0.1\nport=%s\nuser=postgres\n' "$port" >"$dir/info"
    echo "PostgreSQL bench server on 127.0.0.1:$port (data kept in $dir)"
    ;;
stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_owner "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
