#!/bin/sh
# Installs the Debian packages that building, running and testing Pellodex need, skipping
# those already present. Runs apt-get as root, or through sudo for another user.
set -eu

PACKAGES="
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
  binutils-mingw-w64-i686 cpp
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick libx11-dev libxcb1-dev libxfixes-dev
  librsvg2-bin gzip man-db desktop-file-utils appstream dpkg-dev file lintian
"

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: these Debian packages are missing and there is no sudo to install them:$missing" >&2
  exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
