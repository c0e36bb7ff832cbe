#!/usr/bin/env bash
# Soak run: eight simulated cradles, eight device windows polling sensors and
# battery offscreen for MINUTES (default 3). Fails when a request went
# unanswered, resident memory grew by 5 MiB or more after the first minute,
# or a file descriptor leaked; prints the figures at the end.
# BUILD_DIR is the build folder (build/ by default); the test is built first.
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES="${1:-3}"
BUILD_DIR="${BUILD_DIR:-build}"
if [ ! -d "$BUILD_DIR" ]; then
  echo "soak.sh: no build folder $BUILD_DIR; run scripts/build.sh first" >&2
  exit 2
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target tst_soak >/dev/null
# Qt Test's watchdog ends a test function after five minutes unless told otherwise.
timeout_ms=$(awk -v m="$MINUTES" 'BEGIN { printf "%d", (m + 5) * 60000 }')
QTEST_FUNCTION_TIMEOUT="$timeout_ms" KVT_SOAK_MINUTES="$MINUTES" QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/tst_soak" -maxwarnings 0 pollingEightDetectors
