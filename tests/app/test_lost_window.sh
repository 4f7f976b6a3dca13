#!/usr/bin/env bash
# On a real X server: the main window destroyed by another program, or the server gone, ends
# the program with status 1 and one Spanish line, leaving no process; a close from the close
# box ends it with status 0 and says nothing.
set -u
program=$1
here=$(dirname "$0")
if ! command -v Xvfb > /dev/null || ! /usr/bin/python3 -c "import Xlib" 2> /dev/null; then
    echo "skipped: needs Xvfb and python3-xlib"
    exit 77
fi
failed=0

# shellcheck source=scripts/lib.sh
. "$here/../../scripts/lib.sh"

# Starts a fresh server on a free display; sets server and display.
start_server() {
    start_xvfb -screen 0 1024x768x24
    server=$xvfb_pid
    display=$DISPLAY
}

# case name, what to do to the window, expected status, expected output
check() {
    local name=$1 action=$2 status=$3 expected output pid code
    start_server
    expected=${4//@DISPLAY@/$display}
    output=$(mktemp)
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$display" "$program" > "$output" 2>&1 &
    pid=$!
    if [ "$action" = server ]; then
        DISPLAY="$display" "$here/x_window.py" find
        kill "$server"
    else
        DISPLAY="$display" "$here/x_window.py" "$action"
    fi
    for _ in $(seq 100); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2> /dev/null; then
        echo "$name: still running after 5 s"
        kill "$pid"
        failed=1
    fi
    wait "$pid"
    code=$?
    kill "$server" 2> /dev/null
    wait "$server" 2> /dev/null
    local said
    said=$(grep -v '^QStandardPaths' "$output")
    rm -f "$output"
    if [ "$code" -ne "$status" ] || [ "$said" != "$expected" ]; then
        echo "$name: status $code (expected $status), said: $said"
        failed=1
    else
        echo "$name: status $code${said:+, $said}"
    fi
}

check "window destroyed" destroy 1 \
    "La ventana de Trenquil ha sido destruida por otro programa; Trenquil termina."
check "server gone" server 1 \
    "Se ha perdido la conexión con la pantalla «@DISPLAY@»; Trenquil termina."
check "closed" close 0 ""
exit $failed
