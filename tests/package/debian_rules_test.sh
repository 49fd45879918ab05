#!/bin/bash
# The Debian package's build runs the suite as many tests at a time as parallel= in
# DEB_BUILD_OPTIONS asks, and leaves out the tests that build whole packages themselves (with
# CPack and lintian, or twice over): debian/rules' test step, as make would run it, and the
# tests of this build tree that its label filter leaves.
# Usage: debian_rules_test.sh SOURCE_DIR BUILD_DIR
set -u
source=$1 build=$2

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools dpkg-architecture:dpkg-dev

# The commands of the test step, without running them.
test_step() { (cd "$source" && DEB_BUILD_OPTIONS=$1 make -s -n -f debian/rules override_dh_auto_test); }
steps=$(test_step "parallel=7 terse")
expect "with parallel=7 the suite runs 7 tests at a time" grep -q -- "--parallel 7 " <<<"$steps"
expect "without parallel= it runs one at a time" grep -q -- "--parallel 1 " <<<"$(test_step "")"
exclude=$(sed -n "s/.*--label-exclude '\([^']*\)'.*/\1/p" <<<"$steps")
expect "the test step leaves out tests by a label" test -n "$exclude"

# ctest writes even a listing into its Testing/Temporary/LastTest.log, which would replace the
# log of the suite this test runs in: it lists a copy of the tree's test files instead, which
# name the tree's own programs and discovered tests by their full paths.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tree"
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$scratch/tree" \;)
# tests OPTION...: the names of the tree's tests, as ctest lists them with the options given.
tests() { ctest --test-dir "$scratch/tree" --show-only "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
left_out=$(comm -23 <(tests) <(tests --label-exclude "${exclude:-no label given}"))
expect "the package's build leaves out package_debian and package_reproducible, and nothing else" \
  test "$left_out" = "$(printf 'package_debian\npackage_reproducible')"
[ "$failures" = 0 ] || printf 'left out:\n%s\n' "$left_out"

finish
