#!/usr/bin/env bash
# Runs tests/monkey.py against PROGRAM in a fresh Xvfb: EVENTS random events, SEED.
set -euo pipefail
app=${1:?usage: monkey_xvfb.sh PROGRAM EVENTS SEED}
events=${2:-2000}
seed=${3:-$RANDOM}
xpid=""
state=$(mktemp -d)
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$state"
}
trap cleanup EXIT
display=""
for n in $(seq 151 210); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xpid=$!
# Journals of its own, so that no table of another run is offered at start.
export DISPLAY=$display XDG_STATE_HOME=$state
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
echo "monkey: $events events, seed $seed (replay: $0 $app $events $seed)"
/usr/bin/python3 "$(dirname "$0")/monkey.py" "$app" "$events" "$seed"
