#!/usr/bin/env bash
# Builds the Debian package (build/kvttool_<version>_<arch>.deb), runs lintian
# on it when lintian is installed, then checks it: extracts it into a
# temporary root, compares its file list with what must be there, validates
# the desktop entry and the AppStream data, and runs the extracted
# kvt --version and kvt-sim --help.
set -euo pipefail
cd "$(dirname "$0")/.."
KVT_WITH_PACKAGING=1 ./scripts/install-deps.sh
./scripts/build.sh >/dev/null
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/kvttool_*.deb | head -1)
echo "package: $deb"

if command -v lintian >/dev/null; then
  # Errors fail the check; warnings are shown.
  lintian --fail-on error "$deb"
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
expected=(
  usr/bin/kvttool usr/bin/kvt usr/bin/kvt-sim
  usr/share/applications/kvttool.desktop
  usr/share/metainfo/kvttool.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/kvttool.svg
  usr/lib/udev/rules.d/99-kvt-cradle.rules
  usr/share/bash-completion/completions/kvt
  usr/share/man/man1/kvttool.1.gz usr/share/man/man1/kvt.1.gz usr/share/man/man1/kvt-sim.1.gz
  usr/share/doc/kvttool/copyright usr/share/doc/kvttool/changelog.gz
)
missing=0
for f in "${expected[@]}"; do
  if [[ ! -e "$root/$f" ]]; then
    echo "missing from the package: /$f" >&2
    missing=1
  fi
done
dpkg-deb -I "$deb" | grep -q 'Depends:.*libqt6' || { echo "no computed library dependencies" >&2; missing=1; }
dpkg-deb -f "$deb" Depends | grep -q 'libqt6sql6-sqlite' || { echo "no SQLite driver among the dependencies" >&2; missing=1; }
dpkg-deb -I "$deb" postinst >/dev/null || { echo "no postinst" >&2; missing=1; }
[[ $missing -eq 0 ]] || exit 1

# Menus and software centres take only entries that pass their validators.
desktop-file-validate "$root/usr/share/applications/kvttool.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/kvttool.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$root/usr/share/metainfo/kvttool.metainfo.xml" >&2; exit 1; }

version=$("$root/usr/bin/kvt" --version)
echo "$version"
[[ "$version" == "kvt $(sed -n 's/^project(KvtTool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ]] || { echo "unexpected version: $version" >&2; exit 1; }
"$root/usr/bin/kvt-sim" --help >/dev/null
echo "package check passed"
