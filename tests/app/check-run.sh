#!/bin/bash
# Runs a command with no display at all and checks its exit code and what it prints.
# check-run.sh EXIT_CODE PATTERN COMMAND ARGS...
# "@DATA@" in ARGS becomes a fresh temporary directory, removed afterwards.
set -u
want=$1 pattern=$2
shift 2
data=$(mktemp -d) || exit 1
trap 'rm -rf "$data"' EXIT
args=()
for a in "$@"; do args+=("${a//@DATA@/$data}"); done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${args[@]}" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne "$want" ]; then
    echo "check-run: exit code $rc, expected $want"
    exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$out"; then
    echo "check-run: no line matches /$pattern/"
    exit 1
fi
