#!/usr/bin/env bash
# The built program's command line without a display: `vmsim analyze` gives
# its csv and status 0, a bad argument or a mistyped command status 2 with one line on stderr and
# nothing on stdout, --version its one line.
# Usage: cli_program_test.sh <vmsim executable>
set -uo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# Neither X11 nor Wayland nor a Qt platform: a QApplication would abort here.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$tmp/out" 2>"$tmp/err"
}
failed() {
  echo "FAIL: $*"
  echo "--- stdout:"; cat "$tmp/out"
  echo "--- stderr:"; cat "$tmp/err"
  status=1
}

run analyze --refs "7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1" --frames 3 --start cold \
    --strategies fifo,lru,opt --format csv
code=$?
if [ $code -ne 0 ]; then
  failed "analyze: status $code, not 0"
elif [ "$(head -n 1 "$tmp/out")" != "strategy,frames,references,faults" ] \
     || [ "$(wc -l <"$tmp/out")" -ne 4 ] || [ -s "$tmp/err" ]; then
  failed "analyze: not the csv header and three rows alone"
fi

run analyze --refs "7 0 1" --frames 3 --strategies xyz
code=$?
if [ $code -ne 2 ]; then
  failed "bad strategy: status $code, not 2"
elif [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ]; then
  failed "bad strategy: not exactly one line on stderr and nothing on stdout"
fi

# A mistyped command is the command line's too: its message, not a window
# (which could not open here).
run analyse --refs "7 0 1"
code=$?
if [ $code -ne 2 ]; then
  failed "mistyped command: status $code, not 2"
elif [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ]; then
  failed "mistyped command: not exactly one line on stderr and nothing on stdout"
fi

run --version
code=$?
if [ $code -ne 0 ] || ! [[ $(cat "$tmp/out") =~ ^vmsim\ [0-9]+(\.[0-9]+)*$ ]] || [ "$(wc -l <"$tmp/out")" -ne 1 ]; then
  failed "--version: status $code"
fi

[ $status -eq 0 ] && echo "the command line runs without a display"
exit $status
