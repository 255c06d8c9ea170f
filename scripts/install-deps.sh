#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing and running Kvadrella need.
# Packages already present are left alone; sudo is used only when not root.
set -eu

PACKAGES="
  cmake ninja-build pkg-config g++ clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libsdl2-dev libsdl2-mixer-dev
  libjpeg62-turbo-dev zlib1g-dev libdeflate-dev libxrandr-dev libx11-dev libfontconfig-dev
  fonts-liberation2 fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  jlha-utils lhasa python3
  xvfb xauth x11-apps x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy xdotool
  imagemagick
  qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev file groff-base util-linux time
"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
