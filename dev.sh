#!/usr/bin/env bash
# Kelvarolead developer entry point: ./dev.sh run | test | bench NAME
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package the project needs, in one list.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libsimdjson-dev
  libboost1.81-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  qt6-httpserver-dev openssl fonts-dejavu-core
  qcoro-qt6-dev
  qtkeychain-qt6-dev libsecret-1-0
  gnome-keyring dbus-daemon
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

build() {
  local preset=$1; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}

cmd=${1:-}
case "$cmd" in
  test)
    ensure_packages
    build dev
    ctest --preset dev
    ;;
  run)
    ensure_packages
    echo "The app is not built yet: ./dev.sh run comes to life with the app itself."
    ;;
  bench)
    name=${2:?usage: ./dev.sh bench NAME}
    shift 2
    ensure_packages
    build release --target "bench_$name"
    "build/release/bench/$name" "$@"
    ;;
  *)
    echo "usage: ./dev.sh run | test | bench NAME [benchmark options]" >&2
    exit 2
    ;;
esac
