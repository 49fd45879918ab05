#!/bin/bash
# Records the animated picture of the README: runs Pellodex on the current (virtual) display,
# drives its gestures with real pointer and key events, takes a frame of the window after each
# step, draws the pointer and a caption into each frame and joins them into a GIF.
# Usage: record-demo.sh BINARY OUTPUT.gif
set -euo pipefail
binary=$1 output=$2
frames=$(mktemp -d)
cleanup=$frames
. "$(dirname "$0")/demo-window.sh"
start_pellodex "$binary"

caption="" pointer_x=0 pointer_y=0 button=up keys="" count=0
# Takes a frame of the window as it is now, shown for the given hundredths of a second.
frame() {
  sleep 0.15
  local name
  name=$(printf '%s/%03d' "$frames" "$count")
  import -window "$window" "$name.png"
  echo "$1" >"$name.delay"
  echo "$caption" >"$name.caption"
  echo "$pointer_x $((pointer_y + top)) $button $keys" >"$name.pointer"
  count=$((count + 1))
}
# Moves the pointer to a point of the client area.
point() {
  pointer_x=$1 pointer_y=$2
  xdotool mousemove --window "$window" "$1" $(($2 + top))
}
# Presses at the first point, moves in steps to the second and releases there, with a frame
# after each step: the tracker's feedback while the button is held shows in those frames.
drag() { # x0 y0 x1 y1 steps
  local step
  point "$1" "$2"
  xdotool mousedown 1
  button=down
  frame 40
  for ((step = 1; step <= $5; step++)); do
    point $(($1 + ($3 - $1) * step / $5)) $(($2 + ($4 - $2) * step / $5))
    frame 12
  done
  xdotool mouseup 1
  button=up
  frame 90
}
click() { # x y
  point "$1" "$2"
  frame 40
  xdotool click 1
  frame 110
}

caption="Five controls: the button lies over the picture and the list box"
point 300 380
frame 200
caption="Press on a control to select it"
click 130 130
caption="Drag inside it to move it"
drag 130 130 420 330 6
caption="Drag a handle to resize it"
drag 442 352 412 332 4
caption="The top-left corner takes the picture: it was registered first"
click 40 40
drag 40 40 40 300 5
caption="Ctrl+press adds a control to the selection, or takes it out"
keys=Ctrl
xdotool keydown ctrl
click 80 60
xdotool keyup ctrl
keys=""
caption="Drag one of them to move the whole selection"
drag 80 60 200 60 5
caption="A rubber band on empty space selects what lies wholly inside it"
drag 310 365 150 106 6
frame 200

# File > Exit ends the program; then the frames become the picture.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
timeout 10 tail --pid=$pid -f /dev/null || true

"$(dirname "$0")/assemble-demo.sh" "$frames" "$output"
