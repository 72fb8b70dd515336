#!/usr/bin/env bash
# Runs the program under the screen reader itself (Orca, speaking through
# speech-dispatcher) in Xvfb with a window manager, and checks what Orca says
# as the keyboard moves through the program (orca_speech.py reads Orca's own
# record of its speech: the machine has no sound).
set -euo pipefail
app=${1:?usage: orca_xvfb.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
work=$(mktemp -d)
wpid=""
trap 'kill $wpid "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb 231 260
export QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work" XDG_STATE_HOME="$work/state" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# speech-dispatcher speaks into a file: there is no sound device.
mkdir -p "$work/config/speech-dispatcher/modules"
cat >"$work/config/speech-dispatcher/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
CONF
cat >"$work/config/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\\\$DATA\\' >> $work/spoken.txt"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "x"
CONF
openbox >/dev/null 2>&1 &
wpid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
export APP="$app" HERE="$here" WORK="$work"
# 1,000,000 rows: 50,000 pages, a print that shows its progress for seconds.
python3 "$here/../bench/make_tape.py" 1000000 "$work/long.cal"
dbus-run-session -- bash -c '
  set -u
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" >/dev/null
  # Orca, its debug file written a line at a time (its speech is read from there).
  /usr/bin/python3 -c "
import builtins, runpy
plain = builtins.open
builtins.open = lambda f, m=\"r\", *a, **k: plain(f, m, 1, **k) if m == \"w\" else plain(f, m, *a, **k)
runpy.run_path(\"/usr/bin/orca\", run_name=\"__main__\")" \
    --replace --debug-file="$WORK/orca-debug.txt" >"$WORK/orca.log" 2>&1 &
  opid=$!
  cd "$WORK" # a print to a file goes here
  /usr/bin/python3 "$HERE/orca_speech.py" "$WORK/orca-debug.txt" "$APP" "$WORK/long.cal"
  status=$?
  kill $opid 2>/dev/null
  exit $status
'
