#!/bin/sh
# Starts or stops a throw-away PostgreSQL 15 server for the tests:
# loopback only, a free port, everything inside DIR.
#   pg-server.sh start DIR   writes DIR/info (host, port, user)
#   pg-server.sh stop DIR
# With "keep" after DIR the data stays: start uses a server made there before, and
# stop leaves it (benchmarks whose stores take minutes to make).
# QUORVEL_PG_MAX_CONNECTIONS sets the server's connections (200 unless set).
set -eu
action=$1
dir=$2
keep=${3:-}
pgbin=/usr/lib/postgresql/15/bin
here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer-lib.sh"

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
        # Kept data is stopped cleanly: the server runs without fsync.
        mode=immediate
        [ "$keep" = keep ] && mode=fast
        as_owner "$pgbin/pg_ctl" -D "$dir/data" -m $mode -w stop >/dev/null 2>&1 || true
    fi
    if [ "$keep" != keep ] || [ ! -f "$dir/data/PG_VERSION" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        if [ "$(id -u)" = 0 ]; then
            chown postgres "$dir"
        fi
        as_owner "$pgbin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
            { cat "$dir/initdb.log"; exit 1; }
    fi
    port=$(free_port)
    as_owner "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=${QUORVEL_PG_MAX_CONNECTIONS:-200}" \
        start >/dev/null || { cat "$dir/server.log"; exit 1; }
    printf 'host=127.0.0.1\nport=%s\nuser=postgres\n' "$port" >"$dir/info"
    echo "PostgreSQL test server on 127.0.0.1:$port"
    ;;
stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
        as_owner "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    fi
    if [ "$keep" != keep ]; then
        rm -rf "$dir"
    fi
    ;;
*)
    echo "usage: $0 start|stop DIR [keep]" >&2
    exit 2
    ;;
esac
