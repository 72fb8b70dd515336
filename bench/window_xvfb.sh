#!/usr/bin/env bash
# What the user waits for on a big tape, measured in the real window as a user
# drives it (Xvfb, xdotool): each command's CPU until the program is idle (the
# whole process, every thread, until a second passes without CPU), its wall
# time until then, and the peak of resident memory during it, beside the
# machine's floors for the same bytes measured in the same run.
# With RUNS (5 by default), the whole of it that many times, each figure given as
# the median of the runs and their spread (lowest-highest), floors too.
#   window_xvfb.sh PROGRAM [ROWS] [PRINT_ROWS] [RUNS]
set -euo pipefail
app=${1:?usage: window_xvfb.sh PROGRAM [ROWS] [PRINT_ROWS] [RUNS]}
rows=${2:-10000000}
print_rows=${3:-1000000}
repeat=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)
if [ "$repeat" -gt 1 ]; then
  tables=$(mktemp -d)
  for i in $(seq "$repeat"); do
    echo "Run $i of $repeat..." >&2
    "$0" "$app" "$rows" "$print_rows" 1 >"$tables/$i.md"
  done
  python3 "$here/median_tables.py" "$tables"/*.md
  rm -rf "$tables"
  exit 0
fi
source "$here/../tests/xvfb.sh"
work=$(mktemp -d)
trap 'kill "${APP:-}" "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb 251 300
export QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config"
chmod 700 "$work"

ms() { echo $(($(date +%s%N) / 1000000)); }
cpu() { awk '{ print ($14 + $15) * 10 }' "/proc/$APP/stat"; } # ms, every thread
# Waits until a second passes with no CPU used; IDLE_AT is when the CPU last moved.
idle() {
  local last now
  last=$(cpu)
  IDLE_AT=$(ms)
  while sleep 1; do
    now=$(cpu)
    [ "$now" = "$last" ] && return 0
    last=$now
    IDLE_AT=$(ms)
  done
}
runs=0
launch() { # FILE: the program on it, with a journal folder of its own (a program
  # killed leaves its journal, which the next one would offer to restore)
  runs=$((runs + 1))
  XDG_STATE_HOME="$work/state$runs" "$app" ${1:+"$1"} >"$work/app.log" 2>&1 &
  APP=$!
  xdotool search --sync --onlyvisible --name Quillomark windowfocus --sync >/dev/null
}
focus() { xdotool search --sync --onlyvisible --name Quillomark windowfocus --sync >/dev/null; }
start() {
  launch "$1"
  sleep 1
  idle
  focus # the progress of the open came and went: no window manager gives it back
}
stop() { kill "$APP" 2>/dev/null || true; wait "$APP" 2>/dev/null || true; }
# Runs KEYS... as the command measured; prints a row of the table.
measure() {
  local name=$1 floor=$2
  shift 2
  echo 5 >"/proc/$APP/clear_refs" # the peak from here
  local rss0 c0 t0
  rss0=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$APP/status")
  c0=$(cpu)
  t0=$(ms)
  xdotool key --delay 300 "$@"
  idle
  local hwm
  hwm=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$APP/status")
  printf '| %s | %d | %d | %d (%d before) | %s |\n' "$name" $(($(cpu) - c0)) $((IDLE_AT - t0)) "$hwm" "$rss0" "$floor"
}

echo "Making the tapes ($rows rows; $print_rows to print)..." >&2
python3 "$here/make_tape.py" "$rows" "$work/own.cal"
python3 "$here/make_tape.py" "$rows" "$work/foreign.cal" foreign
python3 "$here/make_tape.py" "$print_rows" "$work/print.cal"
size=$(stat -c %s "$work/own.cal")
t=$(ms); cat "$work/own.cal" >/dev/null; cat_ms=$(($(ms) - t))
t=$(ms); dd if="$work/own.cal" of="$work/copy" bs=1M conv=fsync status=none; dd_ms=$(($(ms) - t)); rm -f "$work/copy"
# Copy Table's floor: its text's bytes (about 25 a row) copied into fresh memory.
memcpy_ms=$(python3 -c 'import sys, time
data = open(sys.argv[1], "rb").read(int(sys.argv[2]) * 25)
t = time.perf_counter(); copy = bytearray(data); print(int((time.perf_counter() - t) * 1000))' "$work/own.cal" "$rows")

echo "| $rows rows, real window | CPU until idle (ms) | wall until idle (ms) | peak RSS MB | floor |"
echo "|---|---|---|---|---|"
# Open: from the start of the program (the window shown, the file read).
t0=$(ms)
launch "$work/own.cal"
idle
printf '| %s | %d | %d | %d | %s |\n' "Start with the file" "$(cpu)" $((IDLE_AT - t0)) \
  "$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$APP/status")" "cat ${cat_ms} ms"
# The edit: the first number, through the Calculation dialog, up to Calculate.
edit() {
  focus
  xdotool key --delay 300 alt+c ctrl+Home ctrl+Left ctrl+Left ctrl+Right ctrl+e
  sleep 1
  xdotool key Tab
  xdotool type 7
  xdotool key alt+c # the focus on Calculate
  sleep 0.5
  idle
  measure "Edit + Calculate, $1" "one pass over the rows; dd conv=fsync ${dd_ms} ms" space
}
edit "the program's own tape"
# Copy Table, the context menu's command, by its own key.
focus
measure "Copy Table (Ctrl+Shift+C)" "memcpy of 25 bytes a row into fresh memory ${memcpy_ms} ms" ctrl+shift+c
stop
start "$work/foreign.cal"
edit "another program's tape"
# New lets the 10M table go (File, New, the save question answered No) and a key
# pushes it out of Undo's last step: the memory kept, against a fresh window's.
focus
xdotool key --delay 300 alt+f n
sleep 1
xdotool key n
sleep 1
focus
xdotool key 5
sleep 1
idle
kept=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$APP/status")
stop
start ""
fresh=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$APP/status")
# Open through its dialog in that fresh window, from Return until the title names
# the file, beside its floor measured right before: the file read into fresh
# 4 KB pages of a process's own (a table that owns its bytes cannot do less).
own_ms=$(python3 -c 'import mmap, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY)
size = os.fstat(fd).st_size
t = time.perf_counter()
m = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
m.madvise(mmap.MADV_NOHUGEPAGE)
view, done = memoryview(m), 0
while done < size:
    n = os.preadv(fd, [view[done:done + (16 << 20)]], done)
    if n <= 0:
        break
    done += n
print(int((time.perf_counter() - t) * 1000))' "$work/own.cal")
focus
xdotool key ctrl+o
sleep 1.5
xdotool type --delay 20 "$work/own.cal"
sleep 0.5
stall0=$(awk '/compact_stall/ { print $2 }' /proc/vmstat)
c0=$(cpu)
t0=$(ms)
xdotool key Return
until xdotool search --name "own\.cal" >/dev/null 2>&1; do sleep 0.02; done
t1=$(ms)
idle
printf '| %s | %d | %d | %d | %s |\n' "Open through the dialog (CPU until idle; wall until the title shows)" $(($(cpu) - c0)) $((t1 - t0)) \
  "$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$APP/status")" \
  "the file into fresh 4 KB pages of our own ${own_ms} ms; compaction stalls $(($(awk '/compact_stall/ { print $2 }' /proc/vmstat) - stall0))"
printf '| %s | - | - | %d | %s |\n' "Memory once New let the table go" "$kept" "a fresh window: $fresh MB"
stop
start "$work/print.cal"
xdotool key --delay 300 alt+c ctrl+p
sleep 2
measure "Print $print_rows rows to PDF (the print dialog)" "-" Return
stop
pages=$(pdfinfo "$work/print.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
echo "PDF: ${pages:-no} pages, $(stat -c %s "$work/print.pdf" 2>/dev/null || echo 0) bytes" >&2
