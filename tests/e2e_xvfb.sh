#!/usr/bin/env bash
# Works the real program in a real X server (Xvfb) with xdotool, as a person at
# the keyboard would: types 5 + 3 =, saves with Ctrl+S through the file dialog,
# checks the file's bytes, opens it again and carries on with the opened table.
set -euo pipefail
app=${1:?usage: e2e_xvfb.sh PROGRAM}
work=$(mktemp -d)
xpid=""
apid=""
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_SHOT:-}" ] && command -v import >/dev/null; then import -window root "$E2E_SHOT" || true; fi
  exit 1
}

display=""
for n in $(seq 91 150); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" XDG_STATE_HOME="$work/state"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

window() { # window TITLE-REGEX: waits for a window of the program so named and focuses it
  local id="" candidate
  for _ in $(seq 300); do
    for candidate in $(xdotool search --onlyvisible --pid "$apid" --name "$1" 2>/dev/null); do
      if xdotool getwindowname "$candidate" | grep -qE "$1"; then id=$candidate; break; fi
    done
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window named '$1'"
  xdotool windowfocus --sync "$id"
  sleep 0.5
  echo "$id"
}
wait_for() { # wait_for CONDITION...: up to 30 seconds
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  return 1
}

"$app" &
apid=$!
main=$(window "Calculator - Untitled")
xdotool type --delay 60 "5+3="

# Save: the untitled table asks for a name.
xdotool key ctrl+s
window "^Save As$" >/dev/null
xdotool type --delay 20 "$work/tape.cal"
xdotool key Return
wait_for test -s "$work/tape.cal" || fail "Ctrl+S wrote no file"
wait_for xdotool search --name "Calculator - $work/tape.cal" >/dev/null || fail "title does not name the file"

pad() { printf "%-*s" "$1" "$2"; }
expected="$work/expected.cal"
{
  pad 35 ""; pad 20 "5."; pad 20 " + "; printf '\r'
  pad 35 ""; pad 20 "3."; pad 20 "";    printf '\r'
  pad 35 ""; pad 20 " = "; pad 20 " 8 "; printf '\r'
} > "$expected"
[ "$(stat -c %s "$work/tape.cal")" = 228 ] || fail "saved $(stat -c %s "$work/tape.cal") bytes, not 228"
cmp "$work/tape.cal" "$expected" || fail "saved bytes differ"

# New, then Open the file again.
xdotool windowfocus --sync "$main"
xdotool key alt+f
sleep 0.5
xdotool key n
wait_for xdotool search --name "Calculator - Untitled" >/dev/null || fail "New did not untitle the table"
cp "$work/tape.cal" "$work/copy.cal"
xdotool windowfocus --sync "$main"
xdotool key ctrl+o
window "^Open$" >/dev/null
xdotool type --delay 20 "$work/copy.cal"
xdotool key Return
wait_for xdotool search --name "Calculator - $work/copy.cal" >/dev/null || fail "Open did not name the file"

# Carry on: the opened rows stay as they were and the new ones follow them.
main=$(window "Calculator - $work/copy.cal")
xdotool type --delay 60 "7="
xdotool key ctrl+s
wait_for test "$(stat -c %s "$work/copy.cal")" = 380 || fail "second save is $(stat -c %s "$work/copy.cal") bytes, not 380"
cmp -n 228 "$work/copy.cal" "$expected" || fail "opened rows changed"
tail -c 152 "$work/copy.cal" | grep -q "7\." || fail "new rows missing"
# The table survives the program's death: typed, left a moment, killed; the next
# start offers it back, and saved, the file holds what was typed.
kill -9 "$apid"; wait "$apid" 2>/dev/null || true
"$app" &
apid=$!
main=$(window "Calculator - Untitled")
xdotool type --delay 60 "4+2="
sleep 1.5
kill -9 "$apid"; wait "$apid" 2>/dev/null || true
ls "$work/state/quillocalc/"*.qcj >/dev/null 2>&1 || fail "no journal after the kill"
"$app" &
apid=$!
window "^Restore$" >/dev/null
xdotool key Return # Yes, the default
main=$(window "Calculator - Untitled")
xdotool key ctrl+s
window "^Save As$" >/dev/null
xdotool type --delay 20 "$work/back.cal"
xdotool key Return
wait_for test -s "$work/back.cal" || fail "the restored table was not saved"
{
  pad 35 ""; pad 20 "4."; pad 20 " + "; printf '\r'
  pad 35 ""; pad 20 "2."; pad 20 "";    printf '\r'
  pad 35 ""; pad 20 " = "; pad 20 " 6 "; printf '\r'
} > "$work/expected2.cal"
cmp "$work/back.cal" "$work/expected2.cal" || fail "the restored table is not the one typed"
ls "$work/state/quillocalc/"*.qcj >/dev/null 2>&1 && fail "a journal is left after the save"
echo "e2e: 2 passed, 0 failed"
