#!/bin/sh
# Starts Pellodex. Without a display it runs the program on a virtual X display instead,
# shows it off with a few gestures, saves a screenshot under build/ and ends it with
# File > Exit.
set -eu
binary=${1:-build/pellodex}

tools=$(dirname "$0")
# The same question install-deps.sh asked before it left the virtual display out.
if "$tools/display-answers.sh"; then
  exec "$binary"
fi

echo "run: no display; starting Pellodex on a virtual X display"
# `make run` has just installed the virtual display for want of a display; this only catches a
# display that went away since, and says nothing more than its errors.
"$tools/install-deps.sh" virtual-display >/dev/null
exec xvfb-run -a -s "-screen 0 1024x768x24" "$tools/headless-demo.sh" "$binary" \
  build/pellodex-screenshot.png
