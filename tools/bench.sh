#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ (Release) and runs them offscreen,
# then measures the peak memory of a run that loads the largest listing and
# steps it. Installs what is missing first: Google Benchmark, GNU time and
# what the build itself needs. Not part of ./test.sh.
# Usage: tools/bench.sh [benchmark options, e.g. --benchmark_filter=RunClick]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-bench
cmake_args="-DCMAKE_BUILD_TYPE=Release -DVMSIM_BUILD_BENCH=ON -DVMSIM_BUILD_TESTS=OFF"
# setup.sh configures a new build directory only; an existing one gets the
# options here.
if [ -f "$build_dir/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086
  cmake -S . -B "$build_dir" $cmake_args >/dev/null
fi
VMSIM_BUILD_DIR=$build_dir VMSIM_CMAKE_ARGS=$cmake_args tools/setup.sh libbenchmark-dev time

export QT_QPA_PLATFORM=offscreen
bench=$build_dir/bench/vmsim_bench
"$bench" "$@"

echo
echo "Peak memory: /usr/bin/time -v $bench --peak-memory-run"
/usr/bin/time -v -o "$build_dir/peak-memory.txt" "$bench" --peak-memory-run
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$build_dir/peak-memory.txt"
