#!/usr/bin/env bash
# Runs a benchmark in a real X server (Xvfb, the xcb platform): the window as
# the user has it. Usage: run_xvfb.sh BENCHMARK [ARGS...]
set -euo pipefail
source "$(cd "$(dirname "$0")/.." && pwd)/tests/xvfb.sh"
start_xvfb 201 250
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
QT_QPA_PLATFORM=xcb "$@"
