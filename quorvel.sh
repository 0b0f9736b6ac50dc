#!/bin/sh
# Quorvel: set-up, build, run and test on a Debian 12 machine.
#   ./quorvel.sh run    install what is missing, build, create the database, start the suite
#   ./quorvel.sh test   install what is missing, build, run every test
#   ./quorvel.sh build  install what is missing and build only
#   ./quorvel.sh vaultkit  build, create the database if there is none, start the database tool
#   --sanitize (after test or build): the same with the address and undefined-behaviour
#                sanitizers, in build-sanitize/
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build="$here/build"
sanitize=OFF
if [ "${2:-}" = "--sanitize" ]; then
    case "${1:-}" in
    test | build) ;;
    *)
        echo "usage: $0 test|build --sanitize" >&2
        exit 2
        ;;
    esac
    build="$here/build-sanitize"
    sanitize=ON
fi
data="${QUORVEL_DATA_DIR:-$here/data}"

# The last line: what the desktop tests drive the programs on (a virtual display, a
# window manager, keys and clicks, window facts, screenshots, the accessibility bus).
packages="build-essential cmake ninja-build qt6-base-dev qt6-charts-dev libqt6sql6-sqlite
libqt6sql6-psql libpq-dev libsqlite3-dev libcurl4-openssl-dev libgmime-3.0-dev libsodium-dev libhunspell-dev
hunspell hunspell-en-us libmythes-dev mythes-en-us dovecot-pop3d python3-aiosmtpd postgresql openssl curl
xvfb openbox xdotool x11-utils imagemagick qt6-qpa-plugins fonts-dejavu-core at-spi2-core
dbus-daemon"

install_packages() {
    # One query for all; the names of those installed, between spaces.
    installed=" $(dpkg-query -W -f='${Package} ${Status}\n' $packages 2>/dev/null |
        sed -n 's/ install ok installed$//p' | tr '\n' ' ') "
    missing=""
    for p in $packages; do
        case "$installed" in
        *" $p "*) ;;
        *) missing="$missing $p" ;;
        esac
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # Only what the project needs: the Dovecot package must not leave a system server running.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
    if command -v systemctl >/dev/null 2>&1; then
        $sudo systemctl disable --now dovecot >/dev/null 2>&1 || true
    fi
}

build_all() {
    # Once configured, the build re-runs CMake itself when a CMakeLists.txt changes.
    if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' "$build/CMakeCache.txt" 2>/dev/null ||
        ! grep -qx "QUORVEL_SANITIZE:BOOL=$sanitize" "$build/CMakeCache.txt" 2>/dev/null ||
        [ ! -f "$build/build.ninja" ]; then
        cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUORVEL_SANITIZE=$sanitize >/dev/null
    fi
    # QUORVEL_JOBS lets several builds share one machine.
    cmake --build "$build" --parallel "${QUORVEL_JOBS:-$(nproc)}"
}

create_database() {
    mkdir -p "$data"
    export QUORVEL_REGISTRY_DIR="${QUORVEL_REGISTRY_DIR:-$data/settings}"
    [ -f "$data/quorvel.db" ] || echo "Creating the embedded database $data/quorvel.db"
    "$build/bin/quorvel-dbinit" --sqlite "$data/quorvel.db" --keep-existing --db-path-setting \
        --admin "${QUORVEL_ADMIN_LOGIN:-admin}"
}

run_suite() {
    create_database
    if [ ! -x "$build/bin/quorvel-server" ]; then
        echo "The database is ready at $data/quorvel.db."
        echo "No program of the suite is built yet; what exists: the database tool quorvel-dbinit."
        return 0
    fi
    # The mail server starts the alert server (common/klaxo) itself. It runs in the data
    # folder; a new database names data/logs/ as its log folder.
    out="$data/quorvel-server.out"
    (cd "$data" && exec "$build/bin/quorvel-server") >"$out" 2>&1 &
    server=$!
    trap 'kill -TERM "$server" 2>/dev/null || true' INT TERM
    echo "Mail server started (pid $server) on $data/quorvel.db, with the alert server."
    echo "Its log: the log folder of tConfig (a new database's: $data/logs/Pendrel.log); its output: $out"
    echo "Stop it with Ctrl-C, or: kill $server"
    start_console
    status=0
    # On a desktop the client follows; closing it stops the mail server too.
    if [ -x "$build/bin/quorvel-client" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
        echo "Starting the client; log on as ${QUORVEL_ADMIN_LOGIN:-admin}. Closing it stops the mail server."
        (cd "$data" && "$build/bin/quorvel-client") || echo "The client ended with status $?."
        kill -TERM "$server" 2>/dev/null || true
    fi
    wait "$server" || status=$?
    # A signal interrupts the first wait; the second waits for the server's own end.
    if kill -0 "$server" 2>/dev/null; then
        wait "$server" || status=$?
    fi
    trap - INT TERM
    if [ "$status" -ne 0 ] && [ "$status" -ne 130 ] && [ "$status" -ne 143 ]; then
        echo "The mail server ended with status $status:"
        cat "$out"
        return 1
    fi
    echo "Mail server stopped."
}

# The administration console beside the mail server, where there is a desktop.
start_console() {
    console="$build/bin/quorvel-console"
    [ -x "$console" ] || return 0
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        (cd "$data" && exec "$console") >"$data/quorvel-console.out" 2>&1 &
        echo "Administration console started (pid $!); log on as an administrator."
    else
        echo "No desktop here: start the administration console or the client on one with"
        echo "  QUORVEL_REGISTRY_DIR=$QUORVEL_REGISTRY_DIR $console"
        echo "  QUORVEL_REGISTRY_DIR=$QUORVEL_REGISTRY_DIR $build/bin/quorvel-client"
    fi
}

# Under --sanitize every program the tests start writes its sanitizer reports
# into this folder (cmake/QuorvelTest.cmake); any report fails the run.
reports="$build/sanitizer-reports"
clear_sanitizer_reports() {
    [ "$sanitize" = ON ] || return 0
    mkdir -p "$reports"
    find "$reports" -mindepth 1 -delete
}
check_sanitizer_reports() {
    [ "$sanitize" = ON ] || return 0
    [ -z "$(ls -A "$reports" 2>/dev/null)" ] && return 0
    echo "Sanitizer reports of programs the tests ran:"
    for f in "$reports"/*; do
        echo "== $f"
        cat "$f"
    done
    return 1
}

cmd="${1:-}"
case "$cmd" in
run)
    install_packages
    build_all
    run_suite
    ;;
test)
    install_packages
    build_all
    cd "$build"
    clear_sanitizer_reports
    status=0
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600 || status=$?
    check_sanitizer_reports || status=1
    exit "$status"
    ;;
build)
    install_packages
    build_all
    ;;
vaultkit)
    install_packages
    build_all
    create_database
    # The tool works on the database file itself: stop the mail server first.
    exec "$build/bin/vaultkit"
    ;;
*)
    echo "usage: $0 run|test|build|vaultkit [--sanitize]" >&2
    exit 2
    ;;
esac
