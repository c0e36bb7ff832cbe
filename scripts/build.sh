#!/usr/bin/env bash
# Configures and builds (Release unless BUILD_TYPE says otherwise) into
# BUILD_DIR (build/ by default); KVT_CMAKE_ARGS adds configure options.
# Arguments go to `cmake --build` (e.g. --target NAME). Uses ccache when it
# is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE="${BUILD_TYPE:-Release}"
BUILD_DIR="${BUILD_DIR:-build}"
EXTRA=()
if command -v ccache >/dev/null; then
  # Relative paths below the source folder, so clones in other folders share the cache.
  export CCACHE_BASEDIR="$PWD"
  # Debug info names the build folder; without this every clone of the
  # project would miss the cache for the sanitizer and fuzz trees.
  export CCACHE_NOHASHDIR=1
  # Lets ccache cache the files that use a precompiled header.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  EXTRA+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# shellcheck disable=SC2206
EXTRA+=(${KVT_CMAKE_ARGS:-})
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" "$@"
