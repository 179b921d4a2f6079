#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quick when all are present.
set -euo pipefail
PAKETE=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 libqt6opengl6-dev qt6-qpa-plugins qt6-translations-l10n
  libsqlcipher-dev sqlcipher libicu-dev
  libcups2-dev cups cups-client cups-daemon cups-bsd cups-ipp-utils
  libemf2svg-dev libhyphen-dev hyphen-de
  fonts-liberation fonts-dejavu-core
  xvfb xdotool x11-utils x11-apps netpbm poppler-utils python3 gdb
)
fehlend=()
for p in "${PAKETE[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
fi
