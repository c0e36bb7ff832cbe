#!/usr/bin/env bash
# Installs what is missing, builds (Release) and starts kvttool.
# Arguments are passed on to the program, e.g. ./run.sh --demo
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
if [[ -x scripts/install-udev-rule.sh ]]; then ./scripts/install-udev-rule.sh || true; fi
./scripts/build.sh
exec ./build/bin/kvttool "$@"
