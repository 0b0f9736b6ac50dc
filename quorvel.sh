#!/bin/sh
# Quorvel: set-up, build, run and test on a Debian 12 machine.
#   ./quorvel.sh run    install what is missing, build, create the database, start the suite
#   ./quorvel.sh test   install what is missing, build, run every test
#   ./quorvel.sh build  install what is missing and build only
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build="$here/build"
data="${QUORVEL_DATA_DIR:-$here/data}"

packages="build-essential cmake ninja-build qt6-base-dev qt6-charts-dev libqt6sql6-sqlite
libqt6sql6-psql libcurl4-openssl-dev libgmime-3.0-dev libsodium-dev libhunspell-dev
hunspell-en-us libmythes-dev mythes-en-us dovecot-pop3d python3-aiosmtpd postgresql"

install_packages() {
    missing=""
    for p in $packages; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" = 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    # Only what the project needs: the Dovecot package must not leave a system server running.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
    if command -v systemctl >/dev/null 2>&1; then
        $sudo systemctl disable --now dovecot >/dev/null 2>&1 || true
    fi
}

build_all() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --parallel "$(nproc)"
}

create_database() {
    mkdir -p "$data"
    export QUORVEL_REGISTRY_DIR="${QUORVEL_REGISTRY_DIR:-$data/settings}"
    if [ ! -f "$data/quorvel.db" ]; then
        echo "Creating the embedded database $data/quorvel.db"
        "$build/bin/quorvel-dbinit" --sqlite "$data/quorvel.db" --admin "${QUORVEL_ADMIN_LOGIN:-admin}"
    fi
}

run_suite() {
    create_database
    programs=""
    for p in quorvel-server klaxo quorvel-client wardell vaultkit gazetto; do
        [ -x "$build/bin/$p" ] && programs="$programs $p"
    done
    if [ -z "$programs" ]; then
        echo "The database is ready at $data/quorvel.db."
        echo "No program of the suite is built yet; what exists: the database tool quorvel-dbinit."
        return 0
    fi
    echo "Built programs:$programs"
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
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
build)
    install_packages
    build_all
    ;;
*)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
