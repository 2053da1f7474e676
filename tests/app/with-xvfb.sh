#!/bin/bash
# Runs a command on an X display of its own: a virtual X server (Xvfb) on a free display number,
# stopped afterwards; the command's exit code is the script's.
# with-xvfb.sh COMMAND ARGS...
set -u
dir=$(mktemp -d) || exit 1
# Xvfb picks the number and writes it to fd 3 once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x900x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 400); do
    [ -s "$dir/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "with-xvfb: Xvfb stopped before it took connections:"
        cat "$dir/xvfb.log"
        exit 1
    fi
    sleep 0.05
done
display=$(head -n 1 "$dir/display")
if [ -z "$display" ]; then
    echo "with-xvfb: Xvfb gave no display number within 20 s"
    exit 1
fi
DISPLAY=":$display" "$@"
