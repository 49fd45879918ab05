#!/bin/bash
# make test's runner: the whole suite through ctest, shown as progress, each failure in full as
# it happens, and ctest's summary, instead of one padded line for each of several hundred
# tests. The whole output stays in build/Testing/make-test.log, and each test's own output in
# ctest's build/Testing/Temporary/LastTest.log. Ends with ctest's exit code.
# Usage: run-tests.sh [CTEST_ARGUMENT...]
set -uo pipefail
cd "$(dirname "$0")/.."
# The tests of this script write their log elsewhere.
log=${PELLODEX_TEST_LOG:-build/Testing/make-test.log}
mkdir -p "$(dirname "$log")"

terminal=0
[ -t 1 ] && terminal=1

ctest --preset default "$@" 2>&1 | tee "$log" | awk -v terminal="$terminal" -v logfile="$log" '
  # A result line: " 12/371 Test #40: Name .......   Passed    0.04 sec" (or ***Failed ...).
  function is_result(line) { return line ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / }
  function name_of(line,   name) {
    name = line
    sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name)
    sub(/ +# GetParam\(\) = .*$/, "", name)
    sub(/ \.+ *\**[A-Za-z].*$/, "", name)
    sub(/ +\.*$/, "", name)
    return name
  }
  function outcome_of(line,   outcome) {
    outcome = line
    sub(/ +[0-9.]+ sec$/, "", outcome)
    sub(/^.* \.+ *\**/, "", outcome)
    return outcome
  }
  function clear_progress() { if (terminal && shown) { printf "\r\033[K"; shown = 0 } }
  function show_progress(done, total) {
    if (terminal) {
      printf "\r\033[Ktests: %d of %d run, %d failed", done, total, failed
      shown = 1; fflush()
    } else if (done == total || int(10 * done / total) > int(10 * (done - 1) / total)) {
      printf "tests: %d of %d run, %d failed\n", done, total, failed; fflush()
    }
  }
  BEGIN { failed = 0; showing_output = 0; summary = 0; shown = 0 }
  summary == 0 && /^[0-9]+% tests passed/ { summary = 1 }
  summary == 1 {
    # The summary, less the time each label took.
    if ($0 ~ /^Label Time Summary:/) { in_labels = 1; next }
    if (in_labels && $0 ~ /^$/) { in_labels = 0; next }
    if (in_labels) next
    if ($0 ~ /^[0-9]+% tests passed/) clear_progress()
    line = $0
    if (line ~ /^ *[0-9]+ - /) sub(/ +# GetParam\(\) = [^(]*/, "", line)
    print line
    next
  }
  is_result($0) {
    showing_output = 0
    split($1, count, "/")
    outcome = outcome_of($0)
    if (outcome != "Passed" && outcome != "Skipped") {
      failed++
      clear_progress()
      printf "FAILED (%s): %s\n", outcome, name_of($0)
      showing_output = 1
    } else if (outcome == "Skipped") {
      clear_progress()
      printf "skipped: %s\n", name_of($0)
    }
    show_progress(count[1] + 0, count[2] + 0)
    next
  }
  /^ +Start +[0-9]+: / { showing_output = 0; next }
  /^Test project |^Internal ctest changing into directory|^$/ { next }
  # A failed test'"'"'s output, and anything else ctest says (that it found no test, say).
  { clear_progress(); print (showing_output ? "  " : "") $0 }
  END {
    clear_progress()
    printf "The whole output: %s\n", logfile
    print "Each test'"'"'s own output: build/Testing/Temporary/LastTest.log"
  }'
exit "${PIPESTATUS[0]}"
