#!/bin/bash
# Builds the Debian package into a scratch directory, as `make package` does into the build
# directory, and checks it: lintian, with every tag it knows shown, finds nothing; the
# dependencies name the Qt libraries the binary links and the X11 platform plugin, and only
# recommend the Wayland one, which would pull in QtQml and QtQuick; the binary is hardened and
# carries no .comment section.
# Usage: debian_package_test.sh BUILD_DIR VERSION OPTIMIZATION
#   OPTIMIZATION  the last -O option of the flags of the build type, empty when there is none
set -u
build=$1 version=$2 optimization=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools dpkg-shlibdeps:dpkg-dev file:file lintian:lintian hardening-check:devscripts

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
package=$(ls "$scratch"/pellodex_*.deb)
expect "the package is named after its version" \
  test "$(basename "$package")" = "pellodex_${version}_$(dpkg --print-architecture).deb"

depends=$(dpkg-deb --field "$package" Depends)
for dependency in 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libc6 (>= ' qt6-qpa-plugins; do
  expect "the package depends on $dependency" grep -qF -- "$dependency" <<<"$depends"
done
for heavy in qt6-wayland libqt6qml libqt6quick libqt6waylandcompositor; do
  expect "the package does not depend on $heavy" eval "! grep -qF -- '$heavy' <<<\"\$depends\""
done
expect "the package recommends qt6-wayland" \
  test "$(dpkg-deb --field "$package" Recommends)" = qt6-wayland
[ "$failures" = 0 ] || echo "Depends: $depends"

dpkg-deb --extract "$package" "$scratch/root"
binary=$scratch/root/usr/bin/pellodex
expect "the packaged binary carries no .comment section" \
  eval "! readelf --section-headers '$binary' | grep -q '\.comment'"
# FORTIFY, which only an optimized build has, is package_fortified's to check.
hardening=$(hardening-check "$binary" 2>&1)
for line in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' \
  'Immediate binding'; do
  expect "hardening-check on the packaged binary: $line: yes" grep -q "^ $line: yes" <<<"$hardening"
done

# Every tag, pedantic and informational ones too; an override would have to say why beside it.
# A package of an unoptimized build (Debug) has no FORTIFY, and lintian rightly says so: that one
# tag is left out there, with a line saying so, and package_fortified reports the build skipped.
report=$(lintian -E -I --pedantic "$package" 2>&1 | grep -v '^running with root privileges')
if [ -z "$optimization" ] || [ "$optimization" = -O0 ]; then
  unfortified='^I: pellodex: hardening-no-fortify-functions \[usr/bin/pellodex\]$'
  grep -q "$unfortified" <<<"$report" &&
    echo "an unoptimized build: lintian's hardening-no-fortify-functions is left out"
  report=$(grep -v "$unfortified" <<<"$report")
fi
expect "lintian -E -I --pedantic has nothing to say" test -z "$report"
[ -z "$report" ] || echo "$report"

finish
