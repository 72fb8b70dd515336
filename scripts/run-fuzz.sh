#!/usr/bin/env bash
# Runs every fuzz target for a while over its checked-in corpus (every seed and
# kept regression input first). A crash, a leak or a broken invariant fails the
# run; the input is left in BUILD/artifacts for minimising and keeping.
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/artifacts"
status=0
for target in fuzz_calcfile fuzz_session fuzz_journal; do
  work="$build/corpus/$target"
  mkdir -p "$work"
  dict=()
  [ -f "$here/fuzz/${target#fuzz_}.dict" ] && dict=(-dict="$here/fuzz/${target#fuzz_}.dict")
  echo "== $target for ${seconds}s"
  # AddressSanitizer's allocation stack traces are what grew the fuzzers to gigabytes
  # (a table of them, and the quarantine), not a leak: kept small, with a limit.
  if ! ASAN_OPTIONS="malloc_context_size=0:quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
      "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$build/artifacts/$target-" "$work" "$here/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
    status=1
    echo "$target FAILED:"
    grep -E 'invariant broken|ERROR|SUMMARY|Test unit written' "$build/$target.log" | head -n 20
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$build/$target.log" || true
  grep -E 'cov: ' "$build/$target.log" | tail -n 1 || true
done
exit $status
