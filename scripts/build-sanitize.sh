#!/usr/bin/env bash
# Builds the instrumented tree build-sanitize/: clang, AddressSanitizer and
# UBSan, with every fuzz target as a libFuzzer program. Used by
# `./test.sh --sanitize` (everything) and scripts/fuzz.sh (the fuzz targets).
#   scripts/build-sanitize.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
KVT_WITH_FUZZ=1 ./scripts/install-deps.sh
dir=build-sanitize
# A tree configured by an older version with another compiler starts afresh.
if [[ -f $dir/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' $dir/CMakeCache.txt; then
  rm -rf "$dir"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
BUILD_DIR=$dir BUILD_TYPE=Debug KVT_CMAKE_ARGS="-DKVT_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++" \
  ./scripts/build.sh "${targets[@]}"
