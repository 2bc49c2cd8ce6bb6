#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing: the tests
# also run the sqlite3 shell (another client writing the files) and poppler's tools on the PDFs.
set -euo pipefail
packages=(cmake ninja-build g++ lld qt6-base-dev libgl-dev libsqlite3-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core poppler-utils sqlite3 qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
