#!/usr/bin/env bash
# Runs a window test in a real X server with a window manager that frames its
# windows (Xvfb and openbox): what depends on the frame, which appears only
# after the window is shown, can be seen only there.
#   wm_xvfb.sh TEST-PROGRAM [TEST-FUNCTIONS...]
set -euo pipefail
program=${1:?usage: wm_xvfb.sh TEST-PROGRAM [ARGS...]}
shift
work=$(mktemp -d)
XVFB_PID="" wpid=""
cleanup() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb 211 270
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
HOME="$work" openbox >/dev/null 2>&1 &
wpid=$!
# The manager is up once it has claimed the screen.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
"$program" "$@"
