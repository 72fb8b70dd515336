#!/usr/bin/env bash
# Installs the Debian packages a task needs, but only those that are missing;
# apt-get update runs only when something is. The tasks are named as arguments:
#   run      build the program and start it
#   test     the tests (headless, under Xvfb, through AT-SPI) and the package checks
#   bench    the benchmarks
#   fuzz     the fuzzers
#   package  the Debian package
#   lint     the static checks (clazy, clang-tidy)
# With no argument, run and test.
set -euo pipefail

run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins qt6-svg-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev zlib1g-dev libxxhash-dev libintelrdfpmath-dev
  fonts-dejavu-core
)
test=(
  libbenchmark-dev
  xvfb xdotool x11-utils poppler-utils python3-xlib openbox
  at-spi2-core python3-pyatspi dbus libglib2.0-bin orca speech-dispatcher
  clang-format
  desktop-file-utils appstream libxml2-utils dpkg-dev file lintian gzip
)
bench=(libbenchmark-dev xvfb xdotool x11-utils poppler-utils openbox)
fuzz=(clang-14 libclang-rt-14-dev)
package=(dpkg-dev file lintian gzip)
lint=(clazy clang-tidy-14)

packages=()
for task in "${@:-run test}"; do
  for t in $task; do
    case "$t" in
      run) packages+=("${run[@]}") ;;
      test) packages+=("${test[@]}") ;;
      bench) packages+=("${bench[@]}") ;;
      fuzz) packages+=("${fuzz[@]}") ;;
      package) packages+=("${package[@]}") ;;
      lint) packages+=("${lint[@]}") ;;
      *) echo "install-deps.sh: no task $t (run, test, bench, fuzz, package, lint)" >&2; exit 2 ;;
    esac
  done
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
