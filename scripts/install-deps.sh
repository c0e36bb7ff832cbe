#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libqt6svg6 libqt6charts6 libqt6opengl6-dev qt6-qpa-plugins
  libgl-dev libvulkan-dev libxkbcommon-dev
  libhidapi-dev libudev-dev
  libbenchmark-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql poppler-utils
  ccache
  fonts-dejavu-core
)
# Extra packages for looking at the windows by hand; optional for the build.
if [[ "${KVT_WITH_XVFB:-0}" == 1 ]]; then
  PACKAGES+=(xvfb xauth imagemagick)
fi
# The package check runs lintian and the desktop entry and AppStream validators.
if [[ "${KVT_WITH_PACKAGING:-0}" == 1 ]]; then
  PACKAGES+=(lintian desktop-file-utils appstream)
fi
# The fuzz targets need clang with its sanitizer and libFuzzer runtimes.
if [[ "${KVT_WITH_FUZZ:-0}" == 1 ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
