#!/bin/bash
# Runs Pellodex on the current (virtual) display, drives a few gestures with real pointer and
# key events, saves a screenshot of its window and ends it through File > Exit.
# Usage: headless-demo.sh BINARY SCREENSHOT
set -euo pipefail
binary=$1 screenshot=$2
. "$(dirname "$0")/demo-window.sh"
start_pellodex "$binary"

press_drag() { # x0 y0 x1 y1 in client coordinates
  xdotool mousemove --window "$window" "$1" $(($2 + top)) mousedown 1
  xdotool mousemove --window "$window" $((($1 + $3) / 2)) $((($2 + $4) / 2 + top))
  xdotool mousemove --window "$window" "$3" $(($4 + top)) mouseup 1
  sleep 0.2
}
click() { xdotool mousemove --window "$window" "$1" $(($2 + top)) click 1; sleep 0.2; }

press_drag 130 130 440 350                # move the button out of the way of the others
press_drag 80 85 80 235                   # take the list box down below the picture
xdotool keydown ctrl; click 170 120; xdotool keyup ctrl   # Ctrl adds the edit control
sleep 0.3

import -window "$window" "$screenshot"
echo "run: screenshot of the running program saved to $screenshot"

# Real key events go to the focused window: Alt+F opens the File menu, X chooses Exit.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
status=0
timeout 10 tail --pid=$pid -f /dev/null || status=$?
if kill -0 $pid 2>/dev/null; then
  echo "run: Pellodex did not end on File > Exit" >&2
  kill $pid
  exit 1
fi
wait $pid || status=$?
echo "run: Pellodex ended through File > Exit with exit code $status"
exit $status
