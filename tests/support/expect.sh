# shellcheck shell=bash
# Sourced by the tests written in bash: each check is one `expect` line, and `finish` ends the
# test with the plain count line and an exit code that fails it when any check failed.

passes=0 failures=0

# expect DESCRIPTION COMMAND...: the check passes when the command succeeds. A test that
# defines show_failure_context has it called after each failed check, to print what it saw.
expect() {
  local description=$1
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
    echo "FAIL: $description"
    if declare -F show_failure_context >/dev/null; then show_failure_context; fi
  fi
}

# require_tools TOOL:PACKAGE...: ends the test at once, naming the Debian package to install,
# when a tool it runs is missing.
require_tools() {
  local need tool
  for need in "$@"; do
    tool=${need%%:*}
    command -v "$tool" >/dev/null || { echo "FAIL: needs $tool (Debian package ${need#*:})"; exit 1; }
  done
}

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" = 0 ]
}
