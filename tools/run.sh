#!/bin/sh
# Starts Pellodex. Without a display it runs the program on a virtual X display instead,
# shows it off with a few gestures, saves a screenshot under build/ and ends it with
# File > Exit.
set -eu
binary=${1:-build/pellodex}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$binary"
fi

echo "run: no display; starting Pellodex on a virtual X display"
exec xvfb-run -a -s "-screen 0 1024x768x24" "$(dirname "$0")/headless-demo.sh" "$binary" \
  build/pellodex-screenshot.png
