#!/usr/bin/env bash
# Checks that every layer includes only itself and the layers below it, and
# that the files and texts from outside (io/), the pure logic (analysis/ and
# its strategies' policies, analysis/policies/) and the command line on it
# (cli/) include nothing of Qt but Qt Core.
# Usage: tools/check_layers.sh [source root]. Prints each offending include
# and exits 1 when there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

# Folder: the folders its files may include from.
declare -A allowed=(
  [io]="io"
  [platform]="io platform"
  [analysis]="io analysis"
  [analysis/policies]="io analysis"
  [cli]="io analysis cli"
  [model]="io platform analysis model ui"
  [ui]="io platform analysis model ui"
  [features]="io platform model ui analysis features"
)

status=0
for layer in "${!allowed[@]}"; do
  for file in "$layer"/*.h "$layer"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      folder=${line#*\"}
      folder=${folder%%/*}
      if [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
        echo "$file: includes from $folder/, which $layer/ may not use: $line"
        status=1
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+/' "$file" || true)
  done
done

# Qt headers of io/, of the pure logic and of the command line must come from Qt Core.
qtcore=$(find /usr/include -type d -path '*qt6/QtCore' -print -quit 2>/dev/null || true)
if [ -z "$qtcore" ]; then
  echo "Qt Core's headers not found under /usr/include (qt6-base-dev)"
  exit 1
fi
for file in io/*.h io/*.cpp analysis/*.h analysis/*.cpp analysis/policies/*.h analysis/policies/*.cpp cli/*.h cli/*.cpp; do
  [ -e "$file" ] || continue
  while IFS= read -r header; do
    name=${header#Qt*/}
    if [[ $header == Qt*/* && $header != QtCore/* ]] || [ ! -e "$qtcore/$name" ]; then
      echo "$file: <$header> is not a Qt Core header"
      status=1
    fi
  done < <(grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[^>]*>' "$file" | sed -E 's/.*<([^>]*)>/\1/' || true)
done
exit $status
