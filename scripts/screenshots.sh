#!/usr/bin/env bash
# Takes the pictures of the user guide (docs/images/*.png) from the real
# program: simulated cradles, the main window at a fixed size, each window
# and page in turn, drawn off screen (no display needed).
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
# Fails (non-zero) when a window or page cannot be shown.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
OUT="${2:-$ROOT/docs/images}"

if [[ ! -f "$BUILD/CMakeCache.txt" ]]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" --parallel "${KVT_JOBS:-2}" --target tst_Screenshots >/dev/null

mkdir -p "$OUT"
# Always English, whatever the language chosen on this machine.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
export KVT_SCREENSHOT_DIR="$OUT"
# A private home: the pictures show a first start, not this user's settings.
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
if ! HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/config" XDG_DATA_HOME="$HOME_DIR/data" \
     "$BUILD/bin/tst_Screenshots" -silent; then
  echo "screenshots: a window or page could not be shown" >&2
  exit 1
fi
for name in discovery device-window settings datalog-download log-viewer log-chart sensors firmware \
            metrology cross debug-battery other-settings calibration manufacturing history; do
  [[ -s "$OUT/$name.png" ]] || { echo "screenshots: $name.png is missing" >&2; exit 1; }
done
du -ch "$OUT"/*.png | tail -1 | sed 's/^/screenshots: /'
