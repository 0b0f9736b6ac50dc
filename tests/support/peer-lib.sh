# Shared by the peer scripts (sourced): a free loopback port, and the end of
# a server process by its pid file.

# Below the kernel's range for outgoing connections, so that no client socket
# of a test running beside this one takes the port before the server listens.
free_port() {
    /usr/bin/python3 -c '
import random, socket
for _ in range(200):
    port = random.randrange(20000, 32000)
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        continue
    finally:
        s.close()
    print(port)
    break
else:
    raise SystemExit("no free port")
'
}

# Asks the process in pid file $1 to end, waits up to ten seconds, then kills it.
stop_pid_file() {
    if [ -f "$1" ]; then
        pid=$(cat "$1")
        kill "$pid" 2>/dev/null || true
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 100 ]; do
            sleep 0.1
            i=$((i + 1))
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
}
