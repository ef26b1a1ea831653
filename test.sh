#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh xvfb xdotool x11-utils imagemagick python3 desktop-file-utils
cd build
ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
