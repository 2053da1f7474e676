#!/bin/bash
# Runs a command on a session bus of its own that can start only the accessibility bus: no secret
# service is autostarted there, so the app's keychain finds none and falls back as configured
# rather than asking for a password. Exits 77 (skipped) where the bus cannot start.
# with-reader-bus.sh COMMAND ARGS...
set -u
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session >/dev/null || [ ! -x "$launcher" ]; then
    echo "with-reader-bus: skipped: no dbus-run-session or $launcher (dbus, at-spi2-core)"
    exit 77
fi
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/services" "$dir/run" "$dir/cache"
chmod 700 "$dir/run"
# The accessibility bus keeps its socket under these: one of its own for each run.
export XDG_RUNTIME_DIR="$dir/run" XDG_CACHE_HOME="$dir/cache"
printf '[D-BUS Service]\nName=org.a11y.Bus\nExec=%s\n' "$launcher" >"$dir/services/org.a11y.Bus.service"
cat >"$dir/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$dir</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$dir/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-run-session --config-file="$dir/session.conf" -- "$@"
rc=$?
# dbus-run-session exits 127 when its bus did not start.
if [ "$rc" -eq 127 ] && ! dbus-run-session --config-file="$dir/session.conf" -- true 2>/dev/null; then
    echo "with-reader-bus: skipped: the session bus did not start"
    exit 77
fi
exit "$rc"
