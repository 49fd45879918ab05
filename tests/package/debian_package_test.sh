#!/bin/bash
# Builds the Debian package into a scratch directory, as `make package` does into the build
# directory, and checks it: lintian finds no error and no warning, and the dependencies name
# the Qt libraries the binary links and the platform plugins Qt loads at run time.
# Usage: debian_package_test.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools dpkg-shlibdeps:dpkg-dev file:file lintian:lintian


if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
package=$(ls "$scratch"/pellodex_*.deb)
expect "the package is named after its version" \
  test "$(basename "$package")" = "pellodex_${version}_$(dpkg --print-architecture).deb"

depends=$(dpkg-deb --field "$package" Depends)
for dependency in 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libc6 (>= ' qt6-qpa-plugins qt6-wayland; do
  expect "the package depends on $dependency" grep -qF -- "$dependency" <<<"$depends"
done
[ "$failures" = 0 ] || echo "Depends: $depends"

# Infos are advice; only errors and warnings fail.
report=$(lintian --fail-on error,warning "$package" 2>&1)
status=$?
expect "lintian finds no error and no warning" test "$status" = 0
[ "$status" = 0 ] || echo "$report"

finish
