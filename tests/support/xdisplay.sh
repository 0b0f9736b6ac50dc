#!/bin/sh
# A virtual desktop for one desktop test: an X server of its own (Xvfb,
# 1280x800, on a display number it picks itself) with a real window manager
# (openbox), so that title bars, stacking and focus behave as on a desk.
#   xdisplay.sh start DIR   writes DIR/info (display=:N) once both are up
#   xdisplay.sh stop DIR    ends exactly the two processes it started
set -eu
action=$1
dir=$2

here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer-lib.sh"

stop_all() {
    stop_pid_file "$dir/openbox.pid"
    stop_pid_file "$dir/xvfb.pid"
    rm -f "$dir/openbox.pid" "$dir/xvfb.pid" "$dir/info"
}

# Waits up to ten seconds for command "$@" to succeed.
wait_for() {
    i=0
    until "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -lt 100 ] || return 1
        sleep 0.1
    done
}

case "$action" in
start)
    for tool in Xvfb openbox xdotool xprop import; do
        command -v "$tool" >/dev/null || {
            echo "xdisplay.sh: $tool is missing (./quorvel.sh test installs it)" >&2
            exit 1
        }
    done
    mkdir -p "$dir"
    stop_all
    : >"$dir/display"
    # -displayfd: Xvfb takes a free display number and writes it once it listens.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
        3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    has_number() { grep -q '[0-9]' "$dir/display"; }
    wait_for has_number || {
        echo "xdisplay.sh: Xvfb did not start (see $dir/xvfb.log)" >&2
        stop_all
        exit 1
    }
    display=":$(tr -dc '0-9' <"$dir/display")"
    # A window manager of this display only, with no session to save.
    DISPLAY=$display openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    wm_up() { DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    wait_for wm_up || {
        echo "xdisplay.sh: openbox did not come up (see $dir/openbox.log)" >&2
        stop_all
        exit 1
    }
    printf 'display=%s\n' "$display" >"$dir/info"
    ;;
stop)
    stop_all
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
