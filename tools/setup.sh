#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing
# ones), then configures and builds the project in build/. clang,
# libclang-rt-dev (libFuzzer and the sanitizers' runtime) and llvm
# (llvm-symbolizer, for the reports' stacks) are for fuzz/run.sh.
# Usage: tools/setup.sh [extra packages...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools libgl1-mesa-dev
          fonts-dejavu-core fonts-liberation libxkbcommon-x11-0 qt6-translations-l10n poppler-utils libxml2-utils
          appstream desktop-file-utils shared-mime-info bash-completion
          at-spi2-core python3-pyatspi dbus dbus-x11
          "$@")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${VMSIM_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VMSIM_CMAKE_ARGS:-}
fi
cmake --build "$build_dir" -j"$jobs"
