#!/usr/bin/env bash
# Builds the Debian package the Debian way and checks it with lintian:
# leaves ../ulvarim_VERSION_amd64.deb beside the source folder.
#   bash tools/pacote-deb.sh            with the tests (dh_auto_test)
#   bash tools/pacote-deb.sh nocheck    without them
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# The packaging tools, then every Build-Depends of debian/control.
$SUDO apt-get install -y -qq --no-install-recommends dpkg-dev debhelper lintian >/dev/null
$SUDO apt-get build-dep -y -qq ./ >/dev/null
if [ "${1:-}" = nocheck ]; then
  export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
fi
dpkg-buildpackage -us -uc -b
versao=$(dpkg-parsechangelog -S Version)
arquitetura=$(dpkg-architecture -qDEB_HOST_ARCH)
lintian --info --display-info "../ulvarim_${versao}_${arquitetura}.deb"
echo "Pacote: $(cd .. && pwd)/ulvarim_${versao}_${arquitetura}.deb"
