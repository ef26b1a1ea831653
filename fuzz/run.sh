#!/usr/bin/env bash
# Builds the fuzz target of the task file reader in build-fuzz/ (clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs it for
# a while on the seeds in fuzz/corpus/ and on what earlier runs kept in
# build-fuzz/fuzz-corpus/. A crash, a leak, undefined behaviour, an input
# that takes over 10 s or a broken round trip fails the run; the input is
# saved in build-fuzz/fuzz-artifacts/ and is run again, alone, by
#   build-fuzz/fuzz/fuzz_taskfile build-fuzz/fuzz-artifacts/crash-…
# Usage: fuzz/run.sh [seconds]   (60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=build-fuzz
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVMSIM_FUZZ=ON -DVMSIM_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target fuzz_taskfile -j"$(nproc 2>/dev/null || echo 2)"

corpus=$build_dir/fuzz-corpus
artifacts=$build_dir/fuzz-artifacts
log=$build_dir/fuzz.log
mkdir -p "$corpus" "$artifacts"
# -max_len: 128 KB, a file of some 2000 rows as the program writes it (a
# classroom task of 10 pages of 4 KB is 23 KB); the 16 MB limit is checked
# before parsing and is tested in tst_taskfile.
echo "Fuzzing the task file reader for ${seconds} s (log: $log)"
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$build_dir/fuzz/fuzz_taskfile" -dict=fuzz/task.dict -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" fuzz/corpus >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 80 "$log"
  echo "The fuzz target failed (status $status); the input is in $artifacts/" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log"
