#!/usr/bin/env bash
# Started with a display that does not exist, the program says so in Spanish and ends with
# status 1: no core dump, no toolkit advice.
set -u
program=$1
number=99
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
expected="No se puede abrir la pantalla «:$number». Trenquil necesita un escritorio gráfico; compruebe la variable DISPLAY."
output=$(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=":$number" "$program" 2>&1)
status=$?
if [ "$status" -ne 1 ]; then
    echo "exit status $status, expected 1; output: $output"
    exit 1
fi
if [ "$output" != "$expected" ]; then
    echo "output was: $output"
    exit 1
fi
echo "no display: status 1, $output"
