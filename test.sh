#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with ctest.
#   ./test.sh              Release build in build/
#   ./test.sh --sanitize   clang build with AddressSanitizer and UBSan in
#                          build-sanitize/; any report stops the test that made it
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
case "${1:-}" in
  "")
    ./scripts/build.sh
    dir=build
    ;;
  --sanitize)
    ./scripts/build-sanitize.sh
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    dir=build-sanitize
    ;;
  *)
    echo "usage: ./test.sh [--sanitize]" >&2
    exit 1
    ;;
esac
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
