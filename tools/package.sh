#!/usr/bin/env bash
# Builds the Debian package: installs what the build and dpkg-shlibdeps
# need, configures a release build in build-pkg/ and runs cpack there.
# The package is left as build-pkg/vmsim_<version>_<arch>.deb.
# Usage: tools/package.sh   (VMSIM_BUILD_DIR overrides build-pkg)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VMSIM_BUILD_DIR:-build-pkg}
config=(-DCMAKE_BUILD_TYPE=Release -DVMSIM_BUILD_TESTS=OFF)

# dpkg-dev brings dpkg-shlibdeps, which computes the dependencies; cpack
# runs `file` to find the binaries to give it.
VMSIM_BUILD_DIR=$build_dir VMSIM_CMAKE_ARGS="${config[*]}" tools/setup.sh dpkg-dev file
# An existing build directory may have been configured differently.
cmake -S . -B "$build_dir" "${config[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc 2>/dev/null || echo 2)"
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/vmsim_*.deb
