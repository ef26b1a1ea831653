#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: first in
# build/, then again in build-asan/, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (leaks at exit count as failures there). Between
# the two, a minute of fuzzing the task file reader (fuzz/run.sh, in
# build-fuzz/). Exits non-zero as soon as any of them fails.
set -euo pipefail
cd "$(dirname "$0")"
# The test tools, and clang with libFuzzer for the fuzzing (the program
# itself does not need them).
tools/setup.sh xvfb xdotool x11-utils imagemagick python3 desktop-file-utils clang libclang-rt-dev llvm
jobs=$(nproc 2>/dev/null || echo 2)
(cd build && ctest --output-on-failure -j"$jobs")

fuzz/run.sh 60

# Debug keeps the assertions on; -O1 keeps the sanitized tests quick enough
# for a small machine.
VMSIM_BUILD_DIR=build-asan \
VMSIM_CMAKE_ARGS="-DVMSIM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1" \
  tools/setup.sh
cd build-asan
ctest --output-on-failure -j"$jobs"
