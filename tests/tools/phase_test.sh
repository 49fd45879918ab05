#!/bin/bash
# tools/phase.sh, which shows each step of make run and make test as one line: a step that
# succeeds prints that line alone and leaves its output in its log; one that fails shows the
# log's end and why, and ends with the step's exit code.
# Usage: phase_test.sh SOURCE_DIR
set -u
script=$1/tools/phase.sh

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
show_failure_context() { printf '  exit code %s\n  output:\n%s\n' "$code" "$out"; }

# step LOG COMMAND...: runs a step named "build"; its output lands in $out, its exit code in $code.
step() {
  out=$(echo "typed at the terminal" | sh "$script" build "$@" 2>&1)
  code=$?
}

# A chatty command: sixty numbered lines on standard output and one on standard error.
chatty='seq 1 60; echo "a warning" >&2'
step "$scratch/logs/ok.log" sh -c "$chatty"
expect "a step that succeeds exits 0" test "$code" = 0
expect "a step that succeeds shows one line naming it, its command and its log" \
  test "$out" = "build: sh -c $chatty (output in $scratch/logs/ok.log)"
expect "the log, in a folder made for it, holds both streams of the command" \
  eval 'grep -qx 60 "$scratch/logs/ok.log" && grep -qx "a warning" "$scratch/logs/ok.log"'

step "$scratch/failed.log" sh -c "$chatty; exit 3"
expect "a step that fails ends with the command's exit code" test "$code" = 3
expect "a failure shows the log's end" eval 'grep -qx 60 <<<"$out" && grep -qx "a warning" <<<"$out"'
expect "a failure leaves out the log's beginning" eval '! grep -qx 1 <<<"$out"'
expect "a failure names the exit code and the log" \
  grep -qx "build: failed with exit code 3; the whole output is in $scratch/failed.log" <<<"$out"

# The step reads nothing of what is typed: a command that waits for input ends at once.
step "$scratch/input.log" sh -c 'read -r line; echo "read: $line"'
expect "the command's standard input is empty" grep -qx "read: " "$scratch/input.log"

finish
