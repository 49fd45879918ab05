#!/bin/bash
# The built program's two options and its answer to anything else, checked on the binary
# itself with no display at all: neither option may need one.
# Usage: command_line_test.sh PROGRAM VERSION
set -u
program=$1 version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the program with the given arguments; its output lands in $out and $err, its exit code
# in $code. A program that opened its window instead of answering is stopped after a while.
run() {
  timeout 20 "$program" "$@" >"$scratch/out" 2>"$scratch/err"
  code=$?
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
}

show_failure_context() {
  printf '  exit code %s\n  stdout: %s\n  stderr: %s\n' "$code" "$out" "$err"
}
lines() { printf '%s\n' "$1" | wc -l; }

run --version
expect "--version exits 0" test "$code" = 0
expect "--version names the program and its version first" \
  test "$(printf '%s\n' "$out" | head -n 1)" = "pellodex $version"
expect "--version names the Qt it runs on second" \
  grep -qxE 'Qt [0-9]+\.[0-9]+\.[0-9]+' <<<"$(printf '%s\n' "$out" | sed -n 2p)"
expect "--version prints two lines" test "$(lines "$out")" = 2
expect "--version writes no error" test -z "$err"

run --help
expect "--help exits 0" test "$code" = 0
expect "--help starts with the usage" grep -qx 'Usage: pellodex \[--help | --version\]' \
  <<<"$(printf '%s\n' "$out" | head -n 1)"
for word in --help --version handle Ctrl Shift band 'File > Exit'; do
  expect "--help mentions '$word'" grep -qF -- "$word" <<<"$out"
done
expect "--help fits a terminal" test "$(printf '%s\n' "$out" | awk 'length > 80' | wc -l)" = 0
expect "--help writes no error" test -z "$err"

# The first argument the program does not know is named, whatever stands around it. Qt's own
# options are not taken either: the program reads no argument.
while read -r rejected arguments; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run $arguments
  expect "'$arguments' exits 2" test "$code" = 2
  expect "'$arguments' prints nothing on stdout" test -z "$out"
  expect "'$arguments' says what is wrong on one line" test "$(lines "$err")" = 1
  expect "'$arguments' names '$rejected'" grep -qF -- "'$rejected'" <<<"$err"
  expect "'$arguments' points to --help" grep -qF -- "pellodex --help" <<<"$err"
done <<'CASES'
--bogus      --bogus
-platform    -platform offscreen
--bogus      --version --bogus
picture.bmp  --help picture.bmp
-            -
CASES

# An answer that cannot be written is a failure, not a silent success.
"$program" --help >/dev/full 2>/dev/null
code=$? out="" err=""
expect "--help into a full device exits 1" test "$code" = 1

finish
