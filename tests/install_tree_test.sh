#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop
# needs to show the program in its menu and in a software centre and to
# open its task files with it: the executable, a valid desktop entry that
# names it and the MIME type of the task files, the icons in every hicolor
# size, the AppStream metainfo (validated, its releases those of the
# changelog) and the MIME type itself (read into a MIME database of the
# system's types and ours); the bash completion, which offers the commands,
# the options and the strategies the program accepts; and what a Debian
# package documents: the manual pages, the copyright file and the changelog,
# compressed the way Debian wants them.
# Usage: install_tree_test.sh <cmake> <build dir>
set -euo pipefail
cmake=$1
build_dir=$2

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vmsim-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build_dir" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# A tool a check needs: missing, that check fails and names the package.
need() {
  command -v "$1" >/dev/null || { fail "$1 not found (package $2)"; return 1; }
}

# The desktop entry, the icon and the metainfo are named by the program's
# reverse-DNS component id.
app_id=org.vmsim.vmsim
mime_type=application/x-vmsim-task
exercise_type=application/x-vmsim-exercise

# The desktop entry names the program and the icon by name only; both must
# be found under the prefix. Its default texts are English, with Russian
# translations; Exec takes the file a double click gives.
desktop=$prefix/share/applications/$app_id.desktop
[ -x "$prefix/bin/vmsim" ] || fail "bin/vmsim missing or not executable"
# The command line starts on Qt Core alone: the window, with Qt's widgets
# and the graphics libraries, is a module the program loads from the
# library folder's vmsim/ when a window is wanted. Started without
# arguments, the installed program finds it and keeps its window open.
if need readelf binutils; then
  readelf -d "$prefix/bin/vmsim" | grep -q 'NEEDED.*libQt6Core' || fail "bin/vmsim does not need Qt Core"
  readelf -d "$prefix/bin/vmsim" | grep -E 'NEEDED.*(Widgets|Gui)' && fail "bin/vmsim needs Qt's GUI libraries"
fi
modules=("$prefix"/lib*/vmsim/vmsim-window.so "$prefix"/lib/*/vmsim/vmsim-window.so)
module=
for m in "${modules[@]}"; do [ -f "$m" ] && module=$m; done
if [ -n "$module" ]; then
  status=0
  XDG_CONFIG_HOME=$prefix/config QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/vmsim" >/dev/null 2>&1 || status=$?
  [ "$status" = 124 ] || fail "the installed program's window did not stay open (status $status)"
else
  fail "the window's module vmsim/vmsim-window.so is not installed"
fi
if [ -f "$desktop" ]; then
  if need desktop-file-validate desktop-file-utils; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  fi
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  exec_name=${exec_line%% *}
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  [ "$exec_line" = "vmsim %f" ] || fail "Exec=$exec_line, expected 'vmsim %f'"
  [ "$icon_name" = "$app_id" ] || fail "Icon=$icon_name, expected $app_id"
  grep -qx "MimeType=$mime_type;$exercise_type;application/x-vmsim-translation;" "$desktop" ||
    fail "MimeType=$mime_type;$exercise_type;application/x-vmsim-translation; missing"
  for key in Name GenericName Comment; do
    value=$(sed -n "s/^$key=//p" "$desktop")
    [ -n "$value" ] || fail "no default $key"
    # Cyrillic letters begin with the byte D0 or D1 in UTF-8.
    LC_ALL=C grep -q $'[\xd0\xd1]' <<<"$value" && fail "the default $key is not English: $value"
    LC_ALL=C grep -q "^$key\[ru\]=.*"$'[\xd0\xd1]' "$desktop" || fail "no Russian $key[ru]"
  done
  grep -q '^Name\[ru\]=Симулятор Виртуальной Памяти$' "$desktop" || fail "Russian name missing"
  grep -q '^Categories=.*Education;' "$desktop" || fail "category Education missing"
else
  fail "share/applications/$app_id.desktop missing"
fi

# Each fixed-size icon, the program's and the task files', must be a PNG
# of the size its directory says: the width and height are the big-endian
# words at bytes 16 and 20.
for icon in apps/$app_id mimetypes/${mime_type/\//-}; do
  for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/$icon.png
    if [ ! -f "$png" ]; then
      fail "${size}x${size} icon $icon missing"
      continue
    fi
    magic=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
      awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$magic" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
      fail "$png is ${width}x${height}, expected ${size}x${size}"
  done
  svg=$prefix/share/icons/hicolor/scalable/$icon.svg
  [ -f "$svg" ] && grep -q '<svg' "$svg" || fail "scalable SVG icon $icon missing"
done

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

# The metainfo, validated as a software centre's tools would and together
# with the tree (its desktop entry and icon found); its launchable is the
# desktop entry.
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [ -f "$metainfo" ]; then
  if need appstreamcli appstream; then
    # Not even a pedantic note or an info (a missing content rating is one).
    for what in "validate $metainfo" "validate-tree $prefix"; do
      # shellcheck disable=SC2086
      if ! report=$(appstreamcli ${what%% *} --pedantic --no-net "${what#* }" 2>&1) ||
         grep -qE '^[EWIP]: ' <<<"$report"; then
        fail "appstreamcli ${what%% *} --pedantic: $report"
      fi
    done
  fi
  for element in "<summary>" '<summary xml:lang="ru">' "<p>" '<p xml:lang="ru">' \
                 '<content_rating type="oars-1.1"' "<category>Education</category>"; do
    grep -qF "$element" "$metainfo" || fail "the metainfo has no $element"
  done
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo's launchable is not $app_id.desktop"
  grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo provides no $mime_type"
else
  fail "share/metainfo/$app_id.metainfo.xml missing"
fi

# The MIME type, read by update-mime-database into a database of the
# system's own types and ours: *.vmtask is application/x-vmsim-task, a kind
# of application/json, with its icon's name.
mime_xml=$prefix/share/mime/packages/$app_id.xml
if [ ! -f "$mime_xml" ]; then
  fail "share/mime/packages/$app_id.xml missing"
elif need update-mime-database shared-mime-info; then
  # A data folder of its own, named in XDG_DATA_DIRS as a desktop would.
  mime=$prefix/xdg/mime
  mkdir -p "$mime/packages"
  cp "$mime_xml" "$mime/packages/"
  [ -f /usr/share/mime/packages/freedesktop.org.xml ] && cp /usr/share/mime/packages/freedesktop.org.xml "$mime/packages/"
  if messages=$(XDG_DATA_HOME=$prefix/xdg XDG_DATA_DIRS=$prefix/xdg update-mime-database "$mime" 2>&1); then
    [ -z "$messages" ] || fail "update-mime-database reports: $messages"
    grep -q "^[0-9]*:$mime_type:\*\.vmtask\$" "$mime/globs2" || fail "no glob *.vmtask for $mime_type"
    grep -qx "$mime_type application/json" "$mime/subclasses" || fail "$mime_type is no sub-class of application/json"
    grep -qx "$mime_type" "$mime/types" || fail "$mime_type is not a type of the database"
    grep -q "^[0-9]*:$exercise_type:\*\.vmex\$" "$mime/globs2" || fail "no glob *.vmex for $exercise_type"
    grep -qx "$exercise_type application/json" "$mime/subclasses" || fail "$exercise_type is no sub-class of application/json"
    grep -q "^[0-9]*:application/x-vmsim-translation:\*\.vmtrans\$" "$mime/globs2" ||
      fail "no glob *.vmtrans for application/x-vmsim-translation"
  else
    fail "update-mime-database fails: $messages"
  fi
fi

# The bash completion, in the place bash-completion loads it from: the
# commands, the options and the strategies, each strategy one the program
# takes.
completion=$prefix/share/bash-completion/completions/vmsim
if [ ! -f "$completion" ]; then
  fail "share/bash-completion/completions/vmsim missing"
elif bash -n "$completion"; then
  bash_completion=/usr/share/bash-completion/bash_completion
  if [ -f "$bash_completion" ]; then
    # The words offered for a command line, the last word being completed,
    # sorted on one line; run in the install prefix's own empty folder.
    mkdir -p "$prefix/work" && touch "$prefix/work/variant.vmtask" "$prefix/work/lesson.vmex" "$prefix/work/notes.txt"
    offered() {
      (cd "$prefix/work" && bash -c '
        source "$1"; source "$2"; compopt() { :; }
        COMP_LINE=$3; COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<<"$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _vmsim vmsim "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s
" "${COMPREPLY[@]}" | sort | paste -sd " "' _ "$bash_completion" "$completion" "$1")
    }
    expect() {
      local got
      got=$(offered "$1")
      [ "$got" = "$2" ] || fail "completion of '$1': '$got', expected '$2'"
    }
    expect "vmsim " "analyze exercise lesson.vmex task translate variant.vmtask"
    expect "vmsim exercise --st" "--start --strategies"
    expect "vmsim exercise --input " "addresses lackey pages"
    expect "vmsim --" "--help --lang --version"
    expect "vmsim --lang " "en ru"
    expect "vmsim task " "--help batch grade listing new quiz run"
    expect "vmsim task listing variant.vmtask --" "--help --lang --output"
    expect "vmsim --lang en analyze --st" "--start --strategies"
    expect "vmsim analyze --format " "csv json table"
    expect "vmsim task run " "variant.vmtask"
    expect "vmsim task run variant.vmtask --" "--help --lang --seed --steps --strategy --summary --trace"
    expect "vmsim analyze --strategies lru,f" "lru,fifo"
    expect "vmsim task batch --strategies lru,f" "lru,fifo"
    expect "vmsim task quiz --format " "gift moodle"
    expect "vmsim task grade --k" "--key"
    for s in $(offered "vmsim task new --strategies "); do
      XDG_CONFIG_HOME=$prefix/config "$prefix/bin/vmsim" task new --pages 4 --jumps 1 --accesses 1 --frames 2 \
        --kb 1 --seed 1 --faults 0-9 --steps 1 --strategies "$s" -o - >/dev/null 2>&1 ||
        fail "completion offers task new --strategies $s, which vmsim refuses"
    done
    for s in $(offered "vmsim analyze --strategies "); do
      XDG_CONFIG_HOME=$prefix/config "$prefix/bin/vmsim" analyze --refs "0 1 0" --frames 1 --strategies "$s" \
        >/dev/null 2>&1 || fail "completion offers analyze --strategies $s, which vmsim refuses"
    done
    for s in $(offered "vmsim task new --strategy "); do
      XDG_CONFIG_HOME=$prefix/config "$prefix/bin/vmsim" task new --pages 4 --jumps 1 --accesses 1 --frames 2 \
        --kb 1 --seed 1 --strategy "$s" -o - >/dev/null 2>&1 ||
        fail "completion offers task new --strategy $s, which vmsim refuses"
    done
    expect "vmsim translate --tlb-p" "--tlb-policy"
    expect "vmsim translate " "new run"
    expect "vmsim translate new --co" "--count"
    expect "vmsim translate run x.vmtrans --" "--help --lang --trace"
    for s in $(offered "vmsim translate --strategy "); do
      XDG_CONFIG_HOME=$prefix/config "$prefix/bin/vmsim" translate --va-bits 8 --page-bits 4 --pa-bits 6 \
        --addresses "0 16 32 48 64" --strategy "$s" >/dev/null 2>&1 ||
        fail "completion offers translate --strategy $s, which vmsim refuses"
    done
    [ "$(offered "vmsim translate --strategy " | wc -w)" -eq 9 ] ||
      fail "completion offers not the nine strategies of translate"
    [ "$(offered "vmsim analyze --strategies " | wc -w)" -eq 8 ] ||
      fail "completion offers not the eight strategies of analyze"
    [ "$(offered "vmsim task new --strategy " | wc -w)" -eq 5 ] ||
      fail "completion offers not the five strategies of a task"
  else
    fail "$bash_completion not found (package bash-completion)"
  fi
else
  fail "bash rejects the completion's syntax"
fi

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
  # The metainfo's releases are the changelog's entries, newest first, each
  # with the day of its entry.
  if [ -f "$metainfo" ]; then
    from_changelog=$(gzip -dc "$changelog" | while IFS= read -r line; do
      if [[ $line =~ ^vmsim\ \(([^\)]*)\) ]]; then
        entry=${BASH_REMATCH[1]}
      elif [[ $line =~ ^\ --\ .*\ \ (.*)$ ]]; then
        echo "$entry $(LC_ALL=C date -u -d "${BASH_REMATCH[1]}" +%F)"
      fi
    done)
    from_metainfo=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo")
    [ -n "$from_metainfo" ] && [ "$from_metainfo" = "$from_changelog" ] ||
      fail "the metainfo's releases '${from_metainfo//$'\n'/, }' are not the changelog's '${from_changelog//$'\n'/, }'"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install tree OK"
