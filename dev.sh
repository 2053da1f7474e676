#!/usr/bin/env bash
# Kelvarolead developer entry point: ./dev.sh run | test [--sanitize] | check | bench NAME | fuzz [SECONDS]
set -euo pipefail
cd "$(dirname "$0")"

# Every Debian package the project needs, in one list.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  # the linker: several large static libraries go into each program, and a rebuild relinks them all
  mold
  qt6-base-dev
  libsimdjson-dev
  libboost1.81-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  qt6-httpserver-dev openssl fonts-dejavu-core
  qcoro-qt6-dev
  qtkeychain-qt6-dev libsecret-1-0
  # the app lock's PIN hash (Argon2id)
  libsodium-dev
  gnome-keyring dbus-daemon
  # the screen reader test: the AT-SPI bus and its python client
  at-spi2-core python3-pyatspi
  qt6-declarative-dev qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  fonts-material-design-icons-iconfont
  qt6-qpa-plugins
  qt6-pdf-dev qml6-module-qtquick-pdf
  # the list scrolling benchmark draws with OpenGL on Mesa (llvmpipe) under a virtual X display
  xvfb xauth libgl1 libglx-mesa0 libgl1-mesa-dri libegl1 libegl-mesa0
  # fuzzing: clang with libFuzzer
  clang libclang-rt-14-dev
  # static checks: qmllint (and QtQml's type descriptions it reads), clang-tidy
  qt6-declarative-dev-tools qml6-module-qtqml clang-tidy
  # tools/icon_subset.py, which makes the app's icon font
  python3-fonttools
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

# Parallel compile jobs: one a core, but no more than one for each 1.5 GiB of memory, since a file
# that instantiates the JSON reader for many records takes close to 1 GiB to compile.
build_jobs() {
  local cores mem_kb
  cores=$(nproc)
  mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  local by_mem=$(( mem_kb / 1572864 ))
  [ "$by_mem" -lt 1 ] && by_mem=1
  [ "$by_mem" -lt "$cores" ] && cores=$by_mem
  echo "$cores"
}

build() {
  local preset=$1; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(build_jobs)" "$@"
}

# Runs a step and prints its wall time: `timed NAME command...`.
timed() {
  local name=$1; shift
  local start=$SECONDS rc=0
  "$@" || rc=$?
  echo "== $name: $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
  return "$rc"
}

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (build/asan); the
# preset's environment holds the sanitizer options and the leak suppressions.
sanitizer_suite() {
  timed "sanitizer build" build asan
  timed "sanitizer suite" ctest --preset asan
}

cmd=${1:-}
case "$cmd" in
  test)
    # Every functional test, over the dev build; the static checks and the sanitizers are `check`.
    case "${2:-}" in
      "")
        ensure_packages
        timed "build" build dev
        timed "tests" ctest --preset dev
        ;;
      --sanitize)
        ensure_packages
        sanitizer_suite
        ;;
      *)
        echo "usage: ./dev.sh test [--sanitize]" >&2
        exit 2
        ;;
    esac
    ;;
  check)
    # qmllint and clang-tidy over the dev build (whose benchmarks are built too, so they keep
    # compiling), then the whole suite under the sanitizers.
    ensure_packages
    timed "build with the benchmarks" build dev --target all benchmarks
    timed "static checks" ctest --preset static
    sanitizer_suite
    ;;
  run)
    shift
    ensure_packages
    build dev --target kelvarolead
    app=build/dev/src/app/kelvarolead
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec "$app" --demo "$@"
    fi
    # No display: the headless tour registers with the demo log-in and writes a picture per screen.
    # `--theme dark` writes the dark set beside the light one, to tour/dark/.
    shots=tour
    case " $* " in *" --theme dark "*|*" --theme=dark "*) shots=tour/dark ;; esac
    echo "No display found: running the headless tour (pictures go to $shots/)."
    data=$(mktemp -d)
    rc=0
    QT_QPA_PLATFORM=offscreen "$app" --demo --data-dir "$data" --tour "$shots" "$@" || rc=$?
    rm -rf "$data"
    exit "$rc"
    ;;
  bench)
    name=${2:?usage: ./dev.sh bench NAME}
    shift 2
    ensure_packages
    build release --target "bench_$name"
    if [ "$name" = list_scroll ] && [ -z "${DISPLAY:-}" ]; then
      # OpenGL needs an X display: a virtual one for this run (the software renderer needs none).
      exec xvfb-run -a -s "-screen 0 1280x1024x24" "build/release/bench/$name" "$@"
    fi
    "build/release/bench/$name" "$@"
    ;;
  fuzz)
    # Each fuzzer runs SECONDS on its corpus in build/fuzz/corpus, seeded afresh from the demo's
    # answers and (when it is there) the JSONTestSuite corpus; a crash stops the run with its input
    # saved under build/fuzz/crashes/.
    secs=${2:-60}
    ensure_packages
    build fuzz
    suite=../shared/data/jsontestsuite/test_parsing
    [ -d "$suite" ] || { echo "No JSONTestSuite corpus at $suite: seeding from the demo alone."; suite=; }
    rm -rf build/fuzz/seeds
    build/fuzz/fuzz/kelvaro-fuzz-seeds build/fuzz/seeds ${suite:+"$suite"}
    mkdir -p build/fuzz/crashes
    for target in records store config; do
      mkdir -p "build/fuzz/corpus/$target"
      extra=()
      [ "$target" = config ] && [ -n "$suite" ] && extra=("$suite")
      echo "== fuzz_$target for ${secs} s"
      "build/fuzz/fuzz/fuzz_$target" -max_total_time="$secs" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/crashes/$target-" \
        "build/fuzz/corpus/$target" "build/fuzz/seeds/$target" "${extra[@]}" 2>"build/fuzz/$target.log" \
        || { tail -n 60 "build/fuzz/$target.log"; exit 1; }
      grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+.*DONE" \
        "build/fuzz/$target.log" || true
    done
    ;;
  *)
    echo "usage: ./dev.sh run | test [--sanitize] | check | bench NAME [benchmark options] | fuzz [SECONDS]" >&2
    exit 2
    ;;
esac
