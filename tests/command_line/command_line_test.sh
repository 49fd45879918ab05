#!/bin/bash
# The built program's own options, Qt's options, and its answer to anything else, checked on
# the binary itself with no display at all: neither of its options may need one.
# Usage: command_line_test.sh PROGRAM VERSION QT_PLATFORM_PLUGIN_FOLDER
set -u
program=$1 version=$2 platform_plugins=$3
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
-visual 33 -visual 041 -visual +0X21 -visual 0 --version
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
-visual               -visual abc
--visual              --visual -1
-visual               -visual 0x
-visual               --help -visual 08
-visual               -visual 4294967296
CASES
run -visual 0x2g
expect "a malformed -visual names its value" grep -qF "takes the number of an X visual" <<<"$err"
expect "a malformed -visual shows its value" grep -qF "not '0x2g'" <<<"$err"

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

# Qt's options and settings that name something Qt cannot use are refused before Qt starts, a
# display or none: one line says what and why, and the program ends with exit code 1. Qt would
# read a FIFO for good, /dev/zero or a large file until memory runs out, abort on linuxfb
# without a framebuffer, run without a window on vkkhrdisplay, and spin on an evdev plugin
# reading /dev/null.
mkfifo "$scratch/fifo"
truncate -s 100M "$scratch/big.qss"
while IFS='|' read -r says environment arguments; do
  # shellcheck disable=SC2086 # the environment and the arguments are split on purpose
  timeout 20 env $environment "$program" $arguments >"$scratch/out" 2>"$scratch/err"
  code=$? out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  case_name="'$environment $arguments'"
  expect "$case_name exits 1" test "$code" = 1
  expect "$case_name prints nothing on stdout" test -z "$out"
  expect "$case_name says why on one line" test "$(lines "$err")" = 1
  expect "$case_name says '$says'" grep -qF -- "$says" <<<"$err"
done <<CASES
is a character device, not a regular file| |-stylesheet /dev/zero
the style sheet "$scratch/fifo" named by -stylesheet is a FIFO| |-stylesheet=$scratch/fifo
is 100 MiB, more than the 1 MiB allowed| |--stylesheet $scratch/big.qss
does not exist| |-style Fusion -stylesheet $scratch/missing.qss
the window icon "$scratch/fifo" named by -qwindowicon is a FIFO| |-qwindowicon $scratch/fifo
named by -icon is a FIFO| |-title T -icon $scratch/fifo
"linuxfb:fb=$scratch/fb0" named by -platform needs a framebuffer| |-platform linuxfb:fb=$scratch/fb0
"vkkhrdisplay" named by -platform shows only Vulkan windows| |-platform vkkhrdisplay
named by QT_QPA_PLATFORM shows only Vulkan windows|QT_QPA_PLATFORM=vkkhrdisplay|
is given /dev/null, which is not an input device| |-plugin evdevmouse:/dev/null
QT_QPA_GENERIC_PLUGINS "evdevtouch:/dev/null"|QT_QPA_GENERIC_PLUGINS=evdevtouch:/dev/null|
QT_FONT_DPI is "100000"|QT_FONT_DPI=100000|
together draw the text 100 times its size|QT_FONT_DPI=960 QT_SCALE_FACTOR=10|
QT_WAYLAND_FORCE_DPI is "0"|QT_WAYLAND_FORCE_DPI=0|
CASES

# Qt's options reach Qt: the window opens on the platform they name, without a display, and a
# termination signal then closes it as its close box does.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# WAYLAND_DISPLAY alone has Qt try Wayland before X: the line names the compositor it names,
# and, when Qt has no Wayland plugin (here a copy of the program whose Qt finds only its X
# plugin), the plugin too.
mkdir -p "$scratch/alone/plugins/platforms"
cp "$program" "$scratch/alone/pellodex"
ln -s "$platform_plugins/libqxcb.so" "$scratch/alone/plugins/platforms/"
printf '[Paths]\nPlugins=%s\n' "$scratch/alone/plugins" >"$scratch/alone/qt.conf"
for binary in "$program" "$scratch/alone/pellodex"; do
  timeout 20 env WAYLAND_DISPLAY=nosuch "$binary" >"$scratch/out" 2>"$scratch/err"
  code=$? out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  expect "WAYLAND_DISPLAY=nosuch ($binary) exits 1" test "$code" = 1
  expect "WAYLAND_DISPLAY=nosuch ($binary) says so on one line" test "$(lines "$err")" = 1
  expect "WAYLAND_DISPLAY=nosuch ($binary) names the compositor" \
    grep -qF 'the Wayland display "nosuch" named by WAYLAND_DISPLAY does not answer' <<<"$err"
  expect "WAYLAND_DISPLAY=nosuch ($binary) does not call it unset" \
    test "$(grep -c 'WAYLAND_DISPLAY is not set' <<<"$err")" = 0
  expect "WAYLAND_DISPLAY=nosuch ($binary) names the missing X display" \
    grep -qF 'DISPLAY is not set' <<<"$err"
done
expect "WAYLAND_DISPLAY=nosuch without the Wayland plugin names it" \
  grep -qF "Qt's Wayland platform plugin is not installed (the Debian package qt6-wayland" <<<"$err"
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
-platform minimal
CASES

# What passes the checks is Qt's again: a small style sheet, a device-less evdev plugin (which
# finds no input device here) and font resolutions in range.
printf 'QWidget { color: red; }\n' >"$scratch/small.qss"
while IFS='|' read -r environment arguments; do
  # shellcheck disable=SC2086 # the environment and the arguments are split on purpose
  env $environment "$program" $arguments >"$scratch/out" 2>"$scratch/err" &
  started=$!
  sleep 2
  running=no
  kill -0 "$started" 2>/dev/null && running=yes
  kill -TERM "$started" 2>/dev/null
  wait "$started"
  code=$? out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  expect "'$environment $arguments' opens the window and keeps it open" test "$running" = yes
  expect "'$environment $arguments' then ends with exit code 0 on SIGTERM" test "$code" = 0
done <<CASES
QT_FONT_DPI=192 QT_SCALE_FACTOR=2|-platform offscreen -stylesheet $scratch/small.qss
QT_WAYLAND_FORCE_DPI=physical|-platform offscreen -stylesheet=$scratch/small.qss -qwindowicon $scratch/small.qss
|-platform offscreen -plugin evdevmouse -plugin libinput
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
