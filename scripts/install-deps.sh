#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the calculator,
# but only those that are missing; apt-get update runs only when something is.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgl-dev libxkbcommon-dev zlib1g-dev libxxhash-dev
  libbenchmark-dev
  xvfb xdotool x11-utils poppler-utils python3-xlib openbox
  at-spi2-core python3-pyatspi dbus libglib2.0-bin
  fonts-dejavu-core
  clang-format
  clang-14 libclang-rt-14-dev
  desktop-file-utils appstream libxml2-utils dpkg-dev file lintian gzip
)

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
