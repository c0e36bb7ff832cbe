#!/usr/bin/env bash
# Installs the udev rule that lets the logged-in user open the cradles
# (hidraw 0483:5754) and reloads udev. Quiet when the rule is already in
# place; skipped where there is no udev (containers).
set -euo pipefail
cd "$(dirname "$0")/.."

RULE=packaging/99-kvt-cradle.rules
TARGET_DIR="${KVT_UDEV_RULES_DIR:-/etc/udev/rules.d}"
TARGET="$TARGET_DIR/$(basename "$RULE")"

command -v udevadm >/dev/null 2>&1 || exit 0
if [[ -f "$TARGET" ]] && cmp -s "$RULE" "$TARGET"; then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install $TARGET" >&2; exit 1; }
  SUDO="sudo"
fi
echo "Installing $TARGET"
$SUDO mkdir -p "$TARGET_DIR"
$SUDO install -m 0644 "$RULE" "$TARGET"
# udevd may not run (chroot, container): the rule then applies from the next boot.
$SUDO udevadm control --reload-rules 2>/dev/null || true
$SUDO udevadm trigger --subsystem-match=hidraw --action=add 2>/dev/null || true
