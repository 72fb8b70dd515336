#!/bin/bash
# clazy (levels 0 and 1, and every QObject with its Q_OBJECT) and clang-tidy's bugprone checks over the program's own
# code (not the tests, benchmarks or fuzz targets), from a build's compile
# commands. Fails on any warning.
#   scripts/static-checks.sh BUILD_DIR
set -euo pipefail
build=${1:?the build folder (with compile_commands.json)}
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '^(tests|bench|fuzz)/')
# Left out, and why:
# - qstring-ref: asks for QStringRef (rightRef, midRef), which Qt 6 no longer has.
clazy_checks=level0,level1,missing-qobject-macro,no-qstring-ref
# - bugprone-easily-swappable-parameters: flags every function with two
#   parameters of one type (row, column; offset, size), which is most of them.
# - bugprone-narrowing-conversions: the compiler's -Wconversion already holds
#   the code to this, with the casts it asks for.
tidy_checks='-*,bugprone-*,-bugprone-easily-swappable-parameters,-bugprone-narrowing-conversions'
status=0
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} \
  clazy-standalone -p "$build" --checks="$clazy_checks" --header-filter="^$PWD/(engine|codec|io|journal|files|table|session|print|ui|app)/" {} \
  >"$build/clazy.log" 2>&1 || status=1
grep -E 'warning:|error:' "$build/clazy.log" && status=1
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -I{} \
  clang-tidy-14 -p "$build" --quiet --checks="$tidy_checks" --warnings-as-errors='*' \
    --header-filter="^$PWD/(engine|codec|io|journal|files|table|session|print|ui|app)/" {} \
  >"$build/clang-tidy.log" 2>&1 || status=1
grep -E 'warning:|error:' "$build/clang-tidy.log" && status=1
[ $status -eq 0 ] && echo "clazy and clang-tidy: no warning"
exit $status
