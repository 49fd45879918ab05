#!/bin/bash
# The Debian package's own tests (debian/tests), which autopkgtest runs on the installed
# package, run here on the binary this tree built: its answers to --version and --help, and a
# start on a virtual display ended by SIGTERM. Each also has to fail on a program that breaks
# what it checks: a wrong version, and a program that stays after SIGTERM.
# Usage: autopkgtest_scripts_test.sh BINARY SOURCE_DIR
set -u
binary=$1 source=$2
tests=$source/debian/tests

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools xvfb-run:xvfb xdotool:xdotool
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
code="" out=""
show_failure_context() { printf '  exit code %s\n  output:\n%s\n' "$code" "$out"; }

# run_test NAME PROGRAM: runs debian/tests/NAME from the source tree, as autopkgtest does, on
# PROGRAM; its output lands in $out, its exit code in $code.
run_test() {
  out=$(cd "$source" && AUTOPKGTEST_TMP="$scratch" PELLODEX="$2" timeout 120 "$tests/$1" 2>&1)
  code=$?
}

for name in $(sed -n 's/^Tests: //p' "$tests/control"); do
  expect "debian/tests/$name, which debian/tests/control names, is executable" test -x "$tests/$name"
done

run_test version-and-help "$binary"
expect "version-and-help passes on the built program" test "$code" = 0
printf '#!/bin/sh\necho "pellodex 0.0.0"\n' >"$scratch/old-version"
chmod +x "$scratch/old-version"
run_test version-and-help "$scratch/old-version"
expect "version-and-help fails on a program that names another version" \
  eval 'test "$code" != 0 && grep -q "^FAIL: --version says .pellodex 0.0.0." <<<"$out"'

run_test start-and-terminate "$binary"
expect "start-and-terminate passes on the built program" test "$code" = 0
expect "start-and-terminate saw the window before it sent SIGTERM" \
  grep -q "is shown; sending SIGTERM" <<<"$out"
# The same program with SIGTERM ignored from its start, which it leaves ignored.
printf '#!/bin/sh\ntrap "" TERM\nexec "%s" "$@"\n' "$binary" >"$scratch/deaf"
chmod +x "$scratch/deaf"
run_test start-and-terminate "$scratch/deaf"
expect "start-and-terminate fails on a program that stays after SIGTERM" \
  eval 'test "$code" != 0 && grep -q "^FAIL: pellodex still runs 10 s after SIGTERM" <<<"$out"'

finish
