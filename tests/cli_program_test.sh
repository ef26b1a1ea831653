#!/usr/bin/env bash
# The built program's command line without a display: `vmsim analyze` gives
# its csv and status 0, a bad argument or a mistyped command status 2 with one line on stderr and
# nothing on stdout, `vmsim task new` the same file for the same seed in two
# processes and `vmsim task run` its trace, a bad --lang its one line,
# --version its one line. The standard output: "-" for it, a failed write to
# it (status 1 and its line), a pipe closed early (a quiet end); a target
# that cannot be written is status 2.
# Usage: cli_program_test.sh <vmsim executable>
set -uo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# Neither X11 nor Wayland nor a Qt platform: a QApplication would abort here.
# Settings of its own: no language chosen earlier, so Russian unless --lang.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$tmp/config" \
    "$program" "$@" >"$tmp/out" 2>"$tmp/err"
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

# A task from a seed: the same file from two processes, another file from
# another seed; its run writes the trace with the byte order mark and the
# header.
task_new() {
  run task new --pages 9 --jumps 6 --accesses 20 --frames 3 --kb 1 --seed "$1" -o "$2"
}
task_new 41 "$tmp/a.vmtask"; code_a=$?
task_new 41 "$tmp/b.vmtask"; code_b=$?
task_new 42 "$tmp/c.vmtask"; code_c=$?
if [ $code_a -ne 0 ] || [ $code_b -ne 0 ] || [ $code_c -ne 0 ]; then
  failed "task new: status $code_a, $code_b, $code_c, not 0"
elif ! cmp -s "$tmp/a.vmtask" "$tmp/b.vmtask"; then
  failed "task new: one seed, two different files"
elif cmp -s "$tmp/a.vmtask" "$tmp/c.vmtask"; then
  failed "task new: another seed, the same file"
fi

run task run "$tmp/a.vmtask" --strategy clock --steps 50 --trace "$tmp/trace.csv"
code=$?
if [ $code -ne 0 ] || [ -s "$tmp/out" ] || [ -s "$tmp/err" ]; then
  failed "task run: status $code, or output beside the trace"
elif [ "$(head -c 3 "$tmp/trace.csv" | od -An -tx1 | tr -d ' ')" != "efbbbf" ] \
     || [ "$(head -n 1 "$tmp/trace.csv" | tail -c +4)" != $'step,row,command,page,result,frame,evicted,strategy,faults\r' ]; then
  failed "task run: the trace does not start with the byte order mark and the header"
fi

# "-": the same task on the standard output.
run task new --pages 9 --jumps 6 --accesses 20 --frames 3 --kb 1 --seed 41 -o -
code=$?
if [ $code -ne 0 ] || [ -s "$tmp/err" ] || ! cmp -s "$tmp/out" "$tmp/a.vmtask" || [ -e ./- ]; then
  failed "task new -o -: status $code, or not the task file on stdout"
fi

# A target that cannot be written: status 2, its line, the old file kept.
# (No device here: a save that went wrong would put a file in its place.)
cp "$tmp/a.vmtask" "$tmp/kept.vmtask"
mkfifo "$tmp/fifo"
for target in "$tmp/fifo" "$tmp" "$tmp/missing/x.vmtask"; do
  run task new --pages 9 --jumps 6 --accesses 20 --frames 3 --kb 1 --seed 42 -o "$target"
  code=$?
  if [ $code -ne 2 ] || [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ] \
     || ! grep -q "Не удалось записать файл «$target»" "$tmp/err"; then
    failed "task new -o $target: status $code, not 2 with its one line"
  fi
done
[ -p "$tmp/fifo" ] || failed "task new -o fifo: the named pipe is gone"
cmp -s "$tmp/a.vmtask" "$tmp/kept.vmtask" || failed "a refused save changed another file"

# A standard output that cannot be written: status 1 and one line naming
# the cause.
if [ -e /dev/full ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$tmp/config" \
    "$program" --help >/dev/full 2>"$tmp/err"
  code=$?
  if [ $code -ne 1 ] || [ "$(wc -l <"$tmp/err")" -ne 1 ] \
     || ! grep -q '^vmsim: не удалось вывести результат: на диске нет места$' "$tmp/err"; then
    echo >"$tmp/out"
    failed "--help >/dev/full: status $code, not 1 with its one line"
  fi
fi

# A pipe whose reader leaves after the first line: a trace far larger than
# the pipe holds ends quietly, with nothing on stderr, by SIGPIPE or, where
# SIGPIPE is ignored, on the write's EPIPE.
run task new --pages 100 --jumps 2000 --accesses 30000 --frames 10 --kb 60 --seed 3 -o "$tmp/large.vmtask"
for sigpipe in default ignored; do
  (
    [ $sigpipe = ignored ] && trap '' PIPE
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$tmp/config" \
      "$program" task run "$tmp/large.vmtask" --steps 100000 --trace - 2>"$tmp/err" | head -n 1 >"$tmp/out"
    exit "${PIPESTATUS[0]}"
  )
  code=$?
  if [ -s "$tmp/err" ] || [ "$(cat "$tmp/out")" != "step,row,command,page,result,frame,evicted,strategy,faults" ] \
     || [ $code -eq 0 ] || [ $code -eq 2 ]; then
    failed "task run --trace - | head -n 1 (SIGPIPE $sigpipe): status $code, or a message, or not the header alone"
  fi
done

run task run "$tmp/missing.vmtask" --trace "$tmp/none.csv"
code=$?
if [ $code -ne 2 ] || [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ] || [ -e "$tmp/none.csv" ]; then
  failed "task run of a missing file: status $code, not 2 with one line and no trace"
fi

# --lang with neither en nor ru: its line, whatever the command.
run analyze --refs "7 0 1" --frames 2 --lang de
code=$?
if [ $code -ne 2 ] || [ -s "$tmp/out" ] || [ "$(wc -l <"$tmp/err")" -ne 1 ] \
   || ! grep -q -- '--lang: ожидается en или ru' "$tmp/err"; then
  failed "--lang de: status $code, not 2 with its one line"
fi

# --lang en: the help in English, no Cyrillic left but the menu's own name;
# the choice kept by the window (English) is followed, and --lang ru wins.
run --lang en --help
code=$?
if [ $code -ne 0 ] || grep -v 'Язык / Language' "$tmp/out" | grep -qP '[\x{0400}-\x{04FF}]'; then
  failed "--lang en --help: status $code or text left in Russian"
fi
mkdir -p "$tmp/config/vmsim"
printf '[interface]\nlanguage=en\n' >"$tmp/config/vmsim/vmsim.ini"
run analyze --refs "7 0 x" --frames 2
if [ $? -ne 2 ] || grep -qP '[\x{0400}-\x{04FF}]' "$tmp/err"; then
  failed "a bad reference with English kept: not an English line"
fi
run analyze --refs "7 0 x" --frames 2 --lang ru
if [ $? -ne 2 ] || ! grep -qP '[\x{0400}-\x{04FF}]' "$tmp/err"; then
  failed "--lang ru over English kept: not a Russian line"
fi
rm -f "$tmp/config/vmsim/vmsim.ini"

run --version
code=$?
if [ $code -ne 0 ] || ! [[ $(cat "$tmp/out") =~ ^vmsim\ [0-9]+(\.[0-9]+)*$ ]] || [ "$(wc -l <"$tmp/out")" -ne 1 ]; then
  failed "--version: status $code"
fi

[ $status -eq 0 ] && echo "the command line runs without a display"
exit $status
