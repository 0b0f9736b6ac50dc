#!/bin/sh
# Starts or stops the tests' SMTP server (smtp-server.py) inside DIR.
#   smtp-server.sh start DIR   writes DIR/info (host, port, user, password, spool)
#   smtp-server.sh stop DIR
set -eu
action=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer-lib.sh"

stop_server() {
    stop_pid_file "$dir/pid"
}

case "$action" in
start)
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir"
    # Debian's interpreter: the python3 first on PATH may not see python3-aiosmtpd.
    nohup /usr/bin/python3 "$here/smtp-server.py" "$dir" >"$dir/server.log" 2>&1 &
    echo $! >"$dir/pid"
    i=0
    until [ -f "$dir/info" ]; do
        i=$((i + 1))
        if [ $i -ge 100 ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            cat "$dir/server.log"
            exit 1
        fi
        sleep 0.1
    done
    echo "SMTP test server on $(grep '^port=' "$dir/info")"
    ;;
stop)
    stop_server
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
