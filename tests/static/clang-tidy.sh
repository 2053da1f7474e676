#!/usr/bin/env bash
# clang-tidy.sh RUN_CLANG_TIDY BUILD_DIR SOURCE_DIR: the root .clang-tidy's checks over every file of
# src/ and demo/ in the build's compile_commands.json, in parallel; fails on any finding.
set -euo pipefail
run=$1; build=$2; source=$3
out=$build/clang-tidy
mkdir -p "$out"
# Only our own files (no moc, qmlcache or type registrations), and without GCC's -fcoroutines,
# which clang does not know (it has coroutines in C++20 anyway).
python3 - "$build/compile_commands.json" "$out/compile_commands.json" "$source" <<'PY'
import json, sys
commands, target, source = sys.argv[1], sys.argv[2], sys.argv[3].rstrip('/')
ours = []
for entry in json.load(open(commands)):
    f = entry['file']
    if f.startswith((source + '/src/', source + '/demo/')):
        entry['command'] = entry['command'].replace(' -fcoroutines', '')
        ours.append(entry)
json.dump(ours, open(target, 'w'), indent=1)
print(f'clang-tidy over {len(ours)} files')
PY
jobs=${KELVARO_TIDY_JOBS:-$(nproc)}
log=$out/findings.txt
"$run" -quiet -p "$out" -j "$jobs" "^$source/(src|demo)/" >"$log" 2>&1 || true
if grep -qE '(warning|error): ' "$log"; then
  grep -E -A3 '(warning|error): ' "$log" | grep -v ' warnings generated' | head -400
  echo "clang-tidy: $(grep -cE '(warning|error): ' "$log") findings (all of them in $log)"
  exit 1
fi
echo "clang-tidy: no findings"
