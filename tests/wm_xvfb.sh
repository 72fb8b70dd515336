#!/usr/bin/env bash
# Runs a window test in a real X server with a window manager that frames its
# windows (Xvfb and openbox): what depends on the frame, which appears only
# after the window is shown, can be seen only there.
#   wm_xvfb.sh TEST-PROGRAM [TEST-FUNCTIONS...]
set -euo pipefail
program=${1:?usage: wm_xvfb.sh TEST-PROGRAM [ARGS...]}
shift
work=$(mktemp -d)
xpid="" wpid=""
cleanup() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
display=""
for n in $(seq 151 210); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "FAIL: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
HOME="$work" openbox >/dev/null 2>&1 &
wpid=$!
# The manager is up once it has claimed the screen.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
"$program" "$@"
