#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop
# needs to show the program in its menu: the executable, a valid desktop
# entry that names it, and the icon in every hicolor size; and what a
# Debian package documents: the manual pages, the copyright file and the
# changelog, compressed the way Debian wants them.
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

# The version the build was configured with, which the manual pages and the
# changelog's latest entry must carry.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] || fail "no CMAKE_PROJECT_VERSION in $build_dir/CMakeCache.txt"

# A gzip file compressed at level 9 (XFL 2) with neither a file name (FLG
# bit 3) nor a time stamp (MTIME) in its header, as gzip -9n writes it.
check_gzip() {
  local file=$1
  if [ ! -f "$file" ]; then
    fail "${file#"$prefix"/} missing"
    return 1
  fi
  gzip -t "$file" 2>/dev/null || { fail "${file#"$prefix"/} is not a valid gzip file"; return 1; }
  local flg mtime xfl
  read -r flg mtime xfl < <(od -An -tu1 -j3 -N6 "$file" |
    awk '{ print $1, $2 + $3 + $4 + $5, $6 }')
  [ $((flg & 8)) -eq 0 ] && [ "$mtime" -eq 0 ] ||
    fail "${file#"$prefix"/} keeps a file name or time stamp (not gzip -n)"
  [ "$xfl" -eq 2 ] || fail "${file#"$prefix"/} not compressed with gzip -9"
}

# Each manual page: formatted by man without a warning from groff, in the
# section it is installed in, with the version filled in.
for page in share/man/man1/vmsim.1.gz share/man/ru/man1/vmsim.1.gz; do
  check_gzip "$prefix/$page" || continue
  th=$(gzip -dc "$prefix/$page" | grep -m1 '^\.TH ') || true
  [[ $th == '.TH VMSIM 1 '*"\"vmsim $version\""* ]] ||
    fail "$page: title line '$th' lacks section 1 or version $version"
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/$page" 2>&1 >/dev/null) ||
      fail "$page: man fails"
    [ -z "$warnings" ] || fail "$page: man reports: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l -P cat "$prefix/$page" 2>/dev/null) || true
    for heading in 'NAME|ИМЯ' 'SYNOPSIS|ОБЗОР' 'DESCRIPTION|ОПИСАНИЕ' 'ENVIRONMENT|ОКРУЖЕНИЕ' \
                   'FILES|ФАЙЛЫ' 'SEE ALSO|СМОТРИТЕ ТАКЖЕ'; do
      grep -Eq "^($heading)\$" <<<"$text" || fail "$page: no section $heading"
    done
  else
    echo "note: man not found (package man-db), the pages are not formatted" >&2
  fi
done

doc=$prefix/share/doc/vmsim
copyright=$doc/copyright
if [ -f "$copyright" ]; then
  head -n1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
  grep -qx 'License: GPL-3+' "$copyright" || fail "copyright names no GPL-3+ license"
  grep -q '/usr/share/common-licenses/GPL-3"' "$copyright" ||
    fail "copyright does not point at /usr/share/common-licenses/GPL-3"
else
  fail "share/doc/vmsim/copyright missing"
fi

changelog=$doc/changelog.Debian.gz
if check_gzip "$changelog"; then
  if command -v dpkg-parsechangelog >/dev/null; then
    gzip -dc "$changelog" >"$prefix/changelog"
    source=$(dpkg-parsechangelog -l "$prefix/changelog" -S Source) &&
      latest=$(dpkg-parsechangelog -l "$prefix/changelog" -S Version) ||
      fail "dpkg-parsechangelog cannot read the changelog"
  else
    read -r source latest < <(gzip -dc "$changelog" | sed -n '1s/^\([^ ]*\) (\([^)]*\)).*/\1 \2/p') || true
  fi
  [ "${source:-}" = vmsim ] && [ "${latest:-}" = "$version" ] ||
    fail "the changelog's latest entry is ${source:-?} ${latest:-?}, expected vmsim $version"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install tree OK"
