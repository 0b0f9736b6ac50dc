#!/bin/sh
# A virtual desktop for one desktop test: an X server of its own (Xvfb,
# 1280x800 unless QUORVEL_DESK_SIZE says otherwise, on a display number it picks
# itself) with a real window manager
# (openbox), so that title bars, stacking and focus behave as on a desk.
#   xdisplay.sh start DIR [accessible]
#                           writes DIR/info (display=:N) once both are up; with
#                           "accessible" also a session bus of its own and the
#                           accessibility bus on it (bus=ADDRESS in DIR/info), so
#                           that programs show their widgets to assistive technology
#   xdisplay.sh stop DIR    ends exactly the processes it started
set -eu
action=$1
dir=$2

here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer-lib.sh"

stop_all() {
    # The accessibility bus launcher ends the bus it made, and its registry goes with it.
    stop_pid_file "$dir/a11y.pid"
    stop_pid_file "$dir/dbus.pid"
    rm -f "$dir/a11y.pid" "$dir/dbus.pid" "$dir/bus"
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
    # QUORVEL_DESK_SIZE gives a test a smaller (or larger) screen.
    Xvfb -displayfd 3 -screen 0 "${QUORVEL_DESK_SIZE:-1280x800}x24" -nolisten tcp -noreset \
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
    bus=
    if [ "${3:-}" = accessible ]; then
        launcher=/usr/libexec/at-spi-bus-launcher
        [ -x "$launcher" ] || {
            echo "xdisplay.sh: $launcher is missing (./quorvel.sh test installs at-spi2-core)" >&2
            stop_all
            exit 1
        }
        : >"$dir/bus"
        dbus-daemon --session --nofork --nopidfile --print-address=3 \
            3>"$dir/bus" </dev/null >"$dir/dbus.log" 2>&1 &
        echo $! >"$dir/dbus.pid"
        has_bus() { grep -q 'unix:' "$dir/bus"; }
        wait_for has_bus || {
            echo "xdisplay.sh: the session bus did not start (see $dir/dbus.log)" >&2
            stop_all
            exit 1
        }
        bus=$(head -n 1 "$dir/bus")
        # The accessibility bus's socket goes under the runtime folder, else one
        # shared by every desktop of the user: a folder of this desktop's own.
        mkdir -p -m 700 "$dir/runtime"
        DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$bus XDG_RUNTIME_DIR="$dir/runtime" \
            "$launcher" --launch-immediately \
            </dev/null >"$dir/a11y.log" 2>&1 &
        echo $! >"$dir/a11y.pid"
        a11y_up() {
            DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply \
                --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | grep -q 'unix:'
        }
        wait_for a11y_up || {
            echo "xdisplay.sh: the accessibility bus did not start (see $dir/a11y.log)" >&2
            stop_all
            exit 1
        }
    fi
    printf 'display=%s\nbus=%s\n' "$display" "$bus" >"$dir/info"
    ;;
stop)
    stop_all
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
