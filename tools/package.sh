#!/usr/bin/env bash
# Builds the Debian package: installs what the build, dpkg-shlibdeps and
# lintian need, configures a release build in build-pkg/, runs cpack there
# and checks the package with lintian, failing on any error it reports.
# The package is left as build-pkg/vmsim_<version>_<arch>.deb.
# Usage: tools/package.sh   (VMSIM_BUILD_DIR overrides build-pkg)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VMSIM_BUILD_DIR:-build-pkg}
config=(-DCMAKE_BUILD_TYPE=Release -DVMSIM_BUILD_TESTS=OFF)
# The hardening of Debian's own packages: fortified libc calls, stack
# protection, and a global offset table made read-only at start-up.
hardening_cxx="-D_FORTIFY_SOURCE=2 -fstack-protector-strong"
hardening_ld="-Wl,-z,relro -Wl,-z,now"

# dpkg-dev brings dpkg-shlibdeps, which computes the dependencies; cpack
# runs `file` to find the binaries to give it. A first configure there
# takes the hardening flags from CXXFLAGS and LDFLAGS.
CXXFLAGS=$hardening_cxx LDFLAGS=$hardening_ld VMSIM_BUILD_DIR=$build_dir VMSIM_CMAKE_ARGS="${config[*]}" \
  tools/setup.sh dpkg-dev file lintian
config+=("-DCMAKE_CXX_FLAGS=$hardening_cxx" "-DCMAKE_EXE_LINKER_FLAGS=$hardening_ld" "-DCMAKE_MODULE_LINKER_FLAGS=$hardening_ld")
# An existing build directory may have been configured differently.
cmake -S . -B "$build_dir" "${config[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc 2>/dev/null || echo 2)"
# A package left by an earlier version would be checked too.
rm -f "$build_dir"/vmsim_*.deb
(cd "$build_dir" && cpack -G DEB)
deb=$(ls "$build_dir"/vmsim_*.deb)
echo "$deb"

# lintian's errors fail the build; warnings and notes are shown for a look.
echo "lintian $deb:"
if ! lintian --display-info --fail-on error "$deb"; then
  echo "lintian reports errors in $deb" >&2
  exit 1
fi
