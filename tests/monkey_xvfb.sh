#!/usr/bin/env bash
# Runs tests/monkey.py against PROGRAM in a fresh Xvfb: EVENTS random events, SEED.
set -euo pipefail
app=${1:?usage: monkey_xvfb.sh PROGRAM EVENTS SEED}
events=${2:-2000}
seed=${3:-$RANDOM}
XVFB_PID=""
state=$(mktemp -d)
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$state"
}
trap cleanup EXIT
. "$(dirname "$0")/xvfb.sh"
start_xvfb 151 210
# Journals of its own, so that no table of another run is offered at start.
export XDG_STATE_HOME=$state
echo "monkey: $events events, seed $seed (replay: $0 $app $events $seed)"
/usr/bin/python3 "$(dirname "$0")/monkey.py" "$app" "$events" "$seed"
