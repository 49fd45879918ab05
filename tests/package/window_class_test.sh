#!/bin/bash
# The running window carries the program's id as the class of its WM_CLASS, the name by which
# X11 desktops pair it with the installed desktop entry and icon. Run on a display of its own.
# Usage: window_class_test.sh PROGRAM APP_ID
set -u
program=$1 id=$2
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"
require_tools xdotool:xdotool xprop:x11-utils

# The X platform on the virtual display, whatever session the test is run from.
env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Pellodex$' |
  tail -n 1)
[ -n "$window" ] || { echo "FAIL: no window of Pellodex appeared"; exit 1; }

# WM_CLASS holds two strings: the instance, then the class.
class=$(xprop -id "$window" WM_CLASS)
expect "the window's class is $id" test "$class" = "WM_CLASS(STRING) = \"pellodex\", \"$id\""
echo "$class"
finish
