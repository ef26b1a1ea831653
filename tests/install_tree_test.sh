#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop
# needs to show the program in its menu: the executable, a valid desktop
# entry that names it, and the icon in every hicolor size.
# Usage: install_tree_test.sh <cmake> <build dir>
set -euo pipefail
cmake=$1
build_dir=$2

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vmsim-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The desktop entry names the program and the icon by name only; both must
# be found under the prefix.
desktop=$prefix/share/applications/vmsim.desktop
[ -x "$prefix/bin/vmsim" ] || fail "bin/vmsim missing or not executable"
if [ -f "$desktop" ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  else
    fail "desktop-file-validate not found (package desktop-file-utils)"
  fi
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  [ "$icon_name" = vmsim ] || fail "Icon=$icon_name, expected vmsim"
  grep -q '^Name\[ru\]=Симулятор Виртуальной Памяти$' "$desktop" || fail "Russian name missing"
  grep -q '^Categories=.*Education;' "$desktop" || fail "category Education missing"
else
  fail "share/applications/vmsim.desktop missing"
fi

# Each fixed-size icon must be a PNG of the size its directory says: the
# width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/vmsim.png
  if [ ! -f "$png" ]; then
    fail "${size}x${size} icon missing"
    continue
  fi
  magic=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$magic" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "$png is ${width}x${height}, expected ${size}x${size}"
done
svg=$prefix/share/icons/hicolor/scalable/apps/vmsim.svg
[ -f "$svg" ] && grep -q '<svg' "$svg" || fail "scalable SVG icon missing"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install tree OK"
