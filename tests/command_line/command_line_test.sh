#!/bin/bash
# The built program's own options, Qt's options, and its answer to anything else, checked on
# the binary itself with no display at all: neither of its options may need one.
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
expect "--version has a copyright line" grep -qx 'Copyright (C) [0-9]* the Pellodex developers\.' <<<"$out"
expect "--version names the licence" grep -q '^License: MIT (Expat)' <<<"$out"
expect "--version names the Qt it runs on last" \
  grep -qxE 'Running on Qt [0-9]+\.[0-9]+\.[0-9]+\.' <<<"$(printf '%s\n' "$out" | tail -n 1)"
expect "--version writes no error" test -z "$err"
version_out=$out

run --help
help_out=$out
expect "--help exits 0" test "$code" = 0
expect "--help starts with the usage" grep -qx 'Usage: pellodex \[OPTION\]\.\.\.' \
  <<<"$(printf '%s\n' "$out" | head -n 1)"
for word in --help --version handle Ctrl Shift band 'File > Exit' SIGTERM SIGINT \
  '-platform NAME' '-display DISPLAY' '-style STYLE' '-qwindowgeometry GEOMETRY' -reverse \
  '-qmljsdebugger OPTIONS' '-title TITLE' '-icon FILE' '-name NAME' '-visual ID' '"--" ends'; do
  expect "--help mentions '$word'" grep -qF -- "$word" <<<"$out"
done
expect "--help fits a terminal" test "$(printf '%s\n' "$out" | awk 'length > 80' | wc -l)" = 0
expect "--help writes no error" test -z "$err"

# -h is --help, and Qt's options around either change nothing: both answer before Qt starts.
while read -r arguments; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run $arguments
  expect "'$arguments' exits 0" test "$code" = 0
  case $arguments in
    *--version*) expect "'$arguments' prints the version" test "$out" = "$version_out" ;;
    *) expect "'$arguments' prints the help" test "$out" = "$help_out" ;;
  esac
  expect "'$arguments' writes no error" test -z "$err"
done <<'CASES'
-h
-platform offscreen --help
-platform offscreen -h
--style=Fusion -reverse --version
-qwindowtitle title -display :1 --help
-title title -name name -icon icon -visual 0x21 -geometry 10x10 --version
-qmljsdebugger port:1 -qmljsdebugger=port:1 -style=Fusion --help
--version -h --help
--help --
CASES

# The first argument the program does not know is named, whatever stands around it, and so is
# a Qt option without its value. Options Qt does not document, or forms it does not read, are
# refused too.
while read -r rejected arguments; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run $arguments
  expect "'$arguments' exits 2" test "$code" = 2
  expect "'$arguments' prints nothing on stdout" test -z "$out"
  expect "'$arguments' says what is wrong on one line" test "$(lines "$err")" = 1
  expect "'$arguments' names '$rejected'" grep -qF -- "'$rejected'" <<<"$err"
  expect "'$arguments' points to --help" grep -qF -- "pellodex --help" <<<"$err"
done <<'CASES'
--bogus               --bogus
--bogus               --version --bogus
picture.bmp           --help picture.bmp
picture.bmp           -platform offscreen picture.bmp
-                     -
-platform             -platform
-platform             --help -platform
-qmljsdebugger        -qmljsdebugger
-platform=offscreen   -platform=offscreen
-sync                 -sync
-help                 -help
-title                -title
picture.bmp           -- picture.bmp
--help                -- --help
--                    -- --
CASES

# What follows "--" is an operand, whatever it looks like, and the program takes none.
run -- --help
expect "'-- --help' calls --help an unexpected argument" \
  grep -qxF "pellodex: unexpected argument '--help'; see 'pellodex --help'" <<<"$err"
run --bogus
expect "'--bogus' is an unknown option" \
  grep -qxF "pellodex: unknown option '--bogus'; see 'pellodex --help'" <<<"$err"

# "--" alone, or after Qt's options, is no argument: the program goes on to open its window,
# which here, without a display, it cannot.
for arguments in "--" "-qwindowtitle title --"; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run $arguments
  expect "'$arguments' goes on to start, and finds no display (exit code 1)" test "$code" = 1
  expect "'$arguments' names the missing display" grep -q "DISPLAY is not set" <<<"$err"
done

# An argument is shown with its control characters escaped, so that it cannot reach the
# terminal as a command; other text, UTF-8 included, is shown as it is.
while read -r shown argument; do
  run "$(printf '%b' "$argument")"
  expect "'$argument' exits 2" test "$code" = 2
  expect "'$argument' is shown as '$shown'" grep -qF -- "'$shown'" <<<"$err"
  expect "'$argument' reaches the terminal without a control character" \
    test "$(printf '%s' "$err" | tr -d '\n' | LC_ALL=C tr -d '\040-\176\200-\377' | wc -c)" = 0
  expect "'$argument' stays on one line" test "$(lines "$err")" = 1
done <<'CASES'
--\e[31mx           --\033[31mx
a\nb                a\nb
tab\there           tab\there
\x07bell            \abell
\x9b                \x9b
\xc2\x9b2J          \xc2\x9b2J
café                caf\xc3\xa9
del\x7f             del\x7f
CASES

# Qt's options reach Qt: the window opens on the platform they name, without a display, and a
# termination signal then closes it as its close box does.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
while read -r arguments; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$program" $arguments >"$scratch/out" 2>"$scratch/err" &
  started=$!
  sleep 2
  running=no
  kill -0 "$started" 2>/dev/null && running=yes
  kill -TERM "$started" 2>/dev/null
  wait "$started"
  code=$? out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  expect "'$arguments' opens the window and keeps it open" test "$running" = yes
  expect "'$arguments' then ends with exit code 0 on SIGTERM" test "$code" = 0
done <<'CASES'
-platform offscreen
--platform offscreen -style Fusion -reverse -qwindowgeometry 800x600+10+10 -qwindowtitle T
-platform offscreen -title T -name N -visual 0x21 -nograb --
CASES

# help2man makes the manual page from --help and --version alone: the Qt version lands beside
# the copyright, not as a paragraph among the options, and groff renders the page cleanly.
if command -v help2man >/dev/null; then
  help2man -N "$program" >"$scratch/page.1" 2>"$scratch/help2man.err"
  code=$? out="" err=$(cat "$scratch/help2man.err")
  expect "help2man makes a page" test "$code" = 0
  expect "help2man puts the Qt version in the COPYRIGHT section" \
    test "$(sed -n '/^\.SH COPYRIGHT/,$p' "$scratch/page.1" | grep -c '^Running on Qt')" = 1
  expect "help2man finds the program's version" grep -q "^\.TH PELLODEX .*\"pellodex $version\"" "$scratch/page.1"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -Tutf8 -Z "$scratch/page.1" 2>&1 >/dev/null)
  expect "the page renders without a warning" test -z "$warnings"
else
  expect "help2man is installed (Debian package help2man)" false
fi

# An answer that cannot be written is a failure, not a silent success, and says why on one
# line, as GNU programs do.
for option in --help --version; do
  "$program" "$option" >/dev/full 2>"$scratch/err"
  code=$? out="" err=$(cat "$scratch/err")
  expect "$option into a full device exits 1" test "$code" = 1
  expect "$option into a full device says so on one line" \
    test "$err" = "pellodex: write error: No space left on device"
done
"$program" --version >&- 2>"$scratch/err"
code=$? out="" err=$(cat "$scratch/err")
expect "--version into a closed output exits 1" test "$code" = 1
expect "--version into a closed output says so" \
  test "$err" = "pellodex: write error: Bad file descriptor"

# With a display as without one, an argument the program does not know ends it at once.
if command -v xvfb-run >/dev/null; then
  xvfb-run -a timeout 20 "$program" --bogus >"$scratch/out" 2>"$scratch/err"
  code=$? out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  expect "'--bogus' with a display exits 2" test "$code" = 2
  expect "'--bogus' with a display says so on one line" \
    test "$err" = "pellodex: unknown option '--bogus'; see 'pellodex --help'"
fi

finish
