#!/usr/bin/env bash
# clang-tidy.sh RUN_CLANG_TIDY BUILD_DIR SOURCE_DIR: the root .clang-tidy's checks over every file of
# src/ and demo/ in the build's compile_commands.json, in parallel; fails on any finding.
set -euo pipefail
run=$1; build=$2; source=$3
out=$build/clang-tidy
mkdir -p "$out"
# Only our own files (no moc, qmlcache or type registrations), each with its own command: a unity
# file of the build stands for the files it includes. GCC's -fcoroutines, which clang does not know
# (it has coroutines in C++20 anyway), and GCC's precompiled header are left out, so clang parses
# each file with the headers it includes itself. (A clang precompiled header of the same system
# headers was tried: the checks' walk over the declarations it brings costs what parsing them does.)
python3 - "$build/compile_commands.json" "$out/compile_commands.json" "$source" <<'PY'
import json, re, sys
commands, target, source = sys.argv[1], sys.argv[2], sys.argv[3].rstrip('/')
pch = re.compile(r' -include \S*cmake_pch\.hxx| -Winvalid-pch| -fcoroutines(?=\s)')
ours, seen = [], set()
def add(entry, f):
    if f.startswith((source + '/src/', source + '/demo/')) and f not in seen:
        seen.add(f)
        ours.append(dict(entry, file=f, command=pch.sub('', entry['command']).replace(entry['file'], f)))
for entry in json.load(open(commands)):
    f = entry['file']
    if re.search(r'/unity_[0-9]+_cxx\.cxx$', f):
        for line in open(f):
            m = re.match(r'#include "(.+)"', line.strip())
            if m: add(entry, m.group(1))
    else:
        add(entry, f)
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
