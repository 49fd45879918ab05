#!/bin/bash
# Builds the Debian source package as a maintainer starts from it: the release tarball of HEAD
# (tools/make-dist.sh) under its orig name, pellodex_VERSION.orig.tar.xz, with its unpacked
# tree beside it; the Build-Depends of debian/control installed with apt-get build-dep; then
# dpkg-buildpackage -us -uc, which builds the source and binary packages and runs the test
# suite; then the tests the package's build leaves out, those that build packages themselves,
# in its build tree; and lintian -E -I --pedantic on the .changes, which must have nothing to
# say. Leaves everything in build/source-package/, the build's output in build.log there. Needs
# the packages of `tools/install-deps.sh source-package`, and runs apt-get as root or through
# sudo.
# Usage: tools/check-source-package.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
out=$source_dir/build/source-package
if [ "$(id -u)" = 0 ]; then as_root=""; else as_root="sudo"; fi

rm -rf "$out"
mkdir -p "$out"
tarball=$("$source_dir/tools/make-dist.sh" "$out")
version=$(basename "$tarball" .tar.xz)
version=${version#pellodex-}
mv "$tarball" "$out/pellodex_$version.orig.tar.xz"
tar -C "$out" -xJf "$out/pellodex_$version.orig.tar.xz"
tree=$out/pellodex-$version

echo "check-source-package: installing the Build-Depends of debian/control"
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $as_root apt-get build-dep -y -qq "$tree" >"$out/build-dep.log" 2>&1 ||
  { cat "$out/build-dep.log"; echo "check-source-package: apt-get build-dep failed" >&2; exit 1; }

echo "check-source-package: dpkg-buildpackage -us -uc in $tree (output in $out/build.log)"
# As many jobs as CMAKE_BUILD_PARALLEL_LEVEL asks for, for the build and the tests alike.
if ! (cd "$tree" && dpkg-buildpackage -us -uc -j"${CMAKE_BUILD_PARALLEL_LEVEL:-auto}") \
  >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log"
  echo "check-source-package: dpkg-buildpackage failed; the whole output is in $out/build.log" >&2
  exit 1
fi
grep -E '^[0-9]+% tests passed|tests failed out of' "$out/build.log" || true

# The tests that build whole packages themselves, with CPack and lintian or twice over, which
# the package's own build leaves out, run here in its build tree (unless it built no tests).
build_tree=$tree/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
if [ -f "$build_tree/CTestTestfile.cmake" ]; then
  echo "check-source-package: the tests that build packages, in $build_tree (output in $out/package-build-tests.log)"
  if ! ctest --test-dir "$build_tree" --output-on-failure --label-regex '^package-build$' \
    >"$out/package-build-tests.log" 2>&1; then
    tail -n 60 "$out/package-build-tests.log"
    echo "check-source-package: the tests that build packages failed; their whole output is in $out/package-build-tests.log" >&2
    exit 1
  fi
  grep -E '^[0-9]+% tests passed' "$out/package-build-tests.log" || true
fi

debian_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
changes=$out/pellodex_${debian_version}_$(dpkg --print-architecture).changes
report=$(lintian -E -I --pedantic "$changes" 2>&1 | grep -v '^running with root privileges' || true)
if [ -n "$report" ]; then
  echo "$report"
  echo "check-source-package: lintian -E -I --pedantic has something to say about $(basename "$changes")" >&2
  exit 1
fi
echo "check-source-package: built $(basename "$changes"); lintian -E -I --pedantic has nothing to say"
