#!/bin/bash
# The program is built with FORTIFY's checked libc calls and with the optimization its build
# type asks for, in every compile unit. FORTIFY needs the optimizer to see buffer sizes, so an
# unoptimized build (Debug) goes without it on purpose (cmake/hardening.cmake); there this test
# reports itself skipped, with the reason, instead of passing.
# Usage: fortified_test.sh BINARY BUILD_DIR SOURCE_DIR OPTIMIZATION
#   OPTIMIZATION  the last -O option of the flags of the build type, empty when there is none
set -u
binary=$1 build=$2 source=$3 optimization=$4

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
# shellcheck source=tests/package/compile_unit_flags.sh
source "$(dirname "$0")/compile_unit_flags.sh"
require_tools readelf:binutils

if [ -z "$optimization" ] || [ "$optimization" = -O0 ]; then
  echo "SKIP: this build is not optimized (build type '$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' \
    "$build/CMakeCache.txt")', no -O in its flags), and FORTIFY, which needs the optimizer, is off in it"
  exit 77
fi

read_compile_unit_flags "$binary" "$build" "$source"
expect "every compile unit was built with $optimization" every_unit_optimized_with "$optimization"
[ "$failures" = 0 ] || echo "the compile units' options were read from $unit_flags_from"
# hardening-check comes with devscripts, which `make test` installs and the Debian package's
# build goes without.
if command -v hardening-check >/dev/null; then
  hardening=$(hardening-check "$binary" 2>&1)
  expect "hardening-check: Fortify Source functions: yes" \
    grep -q "^ Fortify Source functions: yes" <<<"$hardening"
  [ "$failures" = 0 ] || echo "$hardening"
else
  echo "hardening-check (Debian package devscripts) is not installed: FORTIFY is read from the compile units alone"
fi

finish
