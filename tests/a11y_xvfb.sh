#!/usr/bin/env bash
# Starts the program as a screen reader's user has it (an X server, a session
# bus with the AT-SPI bus, the screen reader said to be on) and reads it with
# the AT-SPI client library (a11y_atspi.py).
set -euo pipefail
app=${1:?usage: a11y_xvfb.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
work=$(mktemp -d)
trap 'kill "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb 151 200
export QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work" XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
export APP="$app" HERE="$here"
# A tape of 100,000 rows: 5,000 pages to print.
python3 "$here/../bench/make_tape.py" 100000 "$work/long.cal"
export LONG_TAPE="$work/long.cal"
dbus-run-session -- bash -c '
  set -u
  # What a screen reader sets when it starts (the bus starts on the call); the
  # program reads it at its own start.
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" >/dev/null
  cd "$XDG_RUNTIME_DIR" # a print to a file goes here
  "$APP" >"$XDG_RUNTIME_DIR/app.log" 2>&1 &
  apid=$!
  /usr/bin/python3 "$HERE/a11y_atspi.py"
  status=$?
  kill $apid 2>/dev/null
  wait $apid 2>/dev/null
  exit $status
'
