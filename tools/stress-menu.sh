#!/bin/bash
# Clicks File after random gestures and window resizes and counts the clicks that open no menu.
# Run it on a display of its own:
#   xvfb-run -a -s "-noreset -screen 0 1024x768x24" tools/stress-menu.sh build/pellodex 3000
#
# Each round plays a random gesture: a drag or a click in the client area, the File menu opened
# and closed by a click outside it, Alt+F then Escape, a resize smaller and back, the focus
# given back to the pointer's window (PointerRoot). About every third round instead resizes the
# window larger than its start (480x419), puts the pointer there or not, shrinks it back, clicks
# File and waits up to a second for the menu: a visible window of the program beside its main
# one. Gesture 9 gives the frame the focus, takes it away to PointerRoot and clicks File 0 to
# 120 ms later: Qt's X platform makes a focus loss the application's deactivation 100 ms after
# it unless a FocusIn comes first, and that deactivation closed a menu opened just before it
# (docs/architecture.md, the Qt facts). A miss is counted and printed with the gestures before
# it (their numbers in the case below) and where the focus was; a second click follows.
#
# Usage: tools/stress-menu.sh BINARY ROUNDS
set -euo pipefail
binary=$1 rounds=$2
runtime=$(mktemp -d)
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb "$binary" 2>"$runtime/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$runtime"' EXIT
w=$(timeout 20 xdotool search --sync --onlyvisible --pid $pid | head -n 1)

menus() { xdotool search --onlyvisible --pid $pid | grep -cvx "$w" || true; }
wait_menus() { # COUNT: waits up to a second for that many menus
  for _ in $(seq 1 100); do [ "$(menus)" = "$1" ] && return 0; sleep 0.01; done
  return 1
}
# XSetInputFocus(PointerRoot), as when a focused window of another program goes away.
focus_pointer_root() {
  python3 -c 'import ctypes; x = ctypes.cdll.LoadLibrary("libX11.so.6"); x.XOpenDisplay.restype = ctypes.c_void_p; d = ctypes.c_void_p(x.XOpenDisplay(None)); x.XSetInputFocus(d, ctypes.c_ulong(1), 1, ctypes.c_ulong(0)); x.XCloseDisplay(d)'
}

checks=0 misses=0 history=""
# check DESCRIPTION: clicks File, waits for the menu and closes it again; counts a miss.
check() {
  checks=$((checks + 1))
  xdotool mousemove --window $w 15 10 click 1
  if ! wait_menus 1; then
    misses=$((misses + 1))
    echo "miss at round $round $1, gestures before:${history}; focus: $(python3 -c 'import ctypes; x = ctypes.cdll.LoadLibrary("libX11.so.6"); x.XOpenDisplay.restype = ctypes.c_void_p; d = ctypes.c_void_p(x.XOpenDisplay(None)); f = ctypes.c_ulong(); r = ctypes.c_int(); x.XGetInputFocus(d, ctypes.byref(f), ctypes.byref(r)); print({0: "None", 1: "PointerRoot"}.get(f.value, hex(f.value)))')"
    xdotool mousemove --window $w 15 10 click 1
    if wait_menus 1; then echo "  a second click opened it"; else echo "  so did a second click"; fi
  fi
  xdotool key Escape; wait_menus 0 || true
}
for round in $(seq 1 "$rounds"); do
  gesture=$((RANDOM % 10))
  history="$(echo "$history $gesture" | awk '{ for (i = (NF > 12 ? NF - 11 : 1); i <= NF; ++i) printf " %s", $i }')"
  case $gesture in
    0) x=$((RANDOM % 460 + 10)) y=$((RANDOM % 360 + 40))
       xdotool mousemove --window $w $x $y mousedown 1 mousemove --window $w $((x + 20)) $((y + 10)) mouseup 1 ;;
    1) xdotool mousemove --window $w $((RANDOM % 460 + 10)) $((RANDOM % 360 + 40)) click 1 ;;
    2) xdotool mousemove --window $w 15 10 click 1; wait_menus 1 || true
       xdotool mousemove --window $w $((RANDOM % 300 + 100)) $((RANDOM % 250 + 100)) click 1
       wait_menus 0 || true ;;
    3) xdotool key alt+f; sleep 0.05; xdotool key Escape; wait_menus 0 || true ;;
    4) xdotool windowsize $w $((RANDOM % 280 + 200)) $((RANDOM % 300 + 100)) windowsize $w 480 419 ;;
    5) focus_pointer_root ;;
    9) xdotool mousemove --window $w 15 10 windowfocus --sync $w
       focus_pointer_root
       sleep "0.$(printf %03d $((RANDOM % 121)))"
       check "just after the focus went to PointerRoot" ;;
    *) width=$((481 + RANDOM % 400)) height=$((420 + RANDOM % 300))
       xdotool windowsize $w $width $height
       moved=no
       [ $((RANDOM % 2)) = 0 ] && { xdotool mousemove --window $w $((RANDOM % width)) $((RANDOM % height)); moved=yes; }
       xdotool windowsize $w 480 419
       check "after ${width}x${height} (pointer moved there: $moved)" ;;
  esac
done
kill -0 $pid 2>/dev/null || { echo "stress-menu: the program ended early"; cat "$runtime/stderr"; exit 1; }
echo "stress-menu: $checks clicks on File after a resize or a focus loss, $misses opened no menu"
[ $misses = 0 ]
