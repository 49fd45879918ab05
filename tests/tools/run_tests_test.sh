#!/bin/bash
# tools/run-tests.sh, make test's runner, with a stand-in ctest on PATH that prints what ctest
# prints for a run of three tests, one of them failing: the runner shows progress, the failure
# with its output and ctest's summary, never ctest's padded lines, keeps ctest's whole output
# in its log, and ends with ctest's exit code.
# Usage: run_tests_test.sh SOURCE_DIR
set -u
script=$1/tools/run-tests.sh

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/bin"
dots=$(printf '%.0s.' {1..300})
cat >"$scratch/bin/ctest" <<STUB
#!/bin/sh
echo "ctest \$*" >"$scratch/arguments"
cat <<'OUTPUT'
Test project /somewhere/build
      Start   1: Units/CaseTest.PassesWithAVeryLongName/One  # GetParam() = One
 1/3 Test   #1: Units/CaseTest.PassesWithAVeryLongName/One  # GetParam() = One $dots   Passed    0.04 sec
      Start   2: Units/CaseTest.Fails
 2/3 Test   #2: Units/CaseTest.Fails $dots***Failed    0.02 sec
case.cpp:12: Failure
Expected equality of these values:

  the window's title
      Start   3: command_line
 3/3 Test   #3: command_line $dots   Passed    8.51 sec

67% tests passed, 1 tests failed out of 3

Label Time Summary:
cli            =   8.51 sec*proc (1 test)
unit           =   0.06 sec*proc (2 tests)

Total Test time (real) =   8.60 sec

The following tests FAILED:
	  2 - Units/CaseTest.Fails (Failed)
Errors while running CTest
OUTPUT
exit 8
STUB
chmod +x "$scratch/bin/ctest"

PATH="$scratch/bin:$PATH" PELLODEX_TEST_LOG="$scratch/logs/make-test.log" \
  timeout 60 "$script" -R Units >"$scratch/out" 2>&1 </dev/null
code=$?
out=$(cat "$scratch/out")
show_failure_context() { printf '  exit code %s\n  output:\n%s\n' "$code" "$out"; }

expect "it ends with ctest's exit code" test "$code" = 8
expect "it runs ctest with make test's preset and its own arguments" \
  test "$(cat "$scratch/arguments")" = "ctest --preset default -R Units"
expect "no line is padded" eval '! grep -q "\.\.\.\.\.\|^.\{101,\}" <<<"$out"'
expect "the failing test is named with its outcome" \
  grep -qx "FAILED (Failed): Units/CaseTest.Fails" <<<"$out"
expect "the failing test's output follows it" \
  eval 'grep -A3 "^FAILED" <<<"$out" | grep -q "^  case.cpp:12: Failure"'
expect "the passing tests are counted, not listed" eval '! grep -q "CaseTest.Passes\|command_line" <<<"$out"'
expect "progress counts the tests run and failed" grep -qx "tests: 3 of 3 run, 1 failed" <<<"$out"
expect "ctest's closing line is kept as it is" \
  grep -qx "67% tests passed, 1 tests failed out of 3" <<<"$out"
expect "the list of failures is kept" grep -q "2 - Units/CaseTest.Fails (Failed)" <<<"$out"
expect "the time of each label is left out" eval '! grep -q "sec\*proc" <<<"$out"'
expect "it says where the whole output is" grep -q "$scratch/logs/make-test.log" <<<"$out"
expect "the log holds ctest's whole output" \
  eval '"$scratch/bin/ctest" | cmp -s - "$scratch/logs/make-test.log"'

# Whatever else ctest says is shown too.
cat >"$scratch/bin/ctest" <<'STUB'
#!/bin/sh
printf 'Test project /somewhere/build\nNo tests were found!!!\n'
STUB
PATH="$scratch/bin:$PATH" PELLODEX_TEST_LOG="$scratch/logs/make-test.log" \
  timeout 60 "$script" >"$scratch/out" 2>&1 </dev/null
code=$?
out=$(cat "$scratch/out")
expect "a run without tests ends with ctest's exit code" test "$code" = 0
expect "ctest's word that it found no test is shown" grep -qx "No tests were found!!!" <<<"$out"

finish
