# Sourced by the tests that need a real X server: start_xvfb FIRST LAST starts Xvfb
# on the first free display from :FIRST to :LAST, exports DISPLAY, and leaves its
# process id in XVFB_PID for the caller's clean-up.
start_xvfb() {
  local n display=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "FAIL: no free X display" >&2; return 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=$display
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "FAIL: Xvfb did not start" >&2
  return 1
}
