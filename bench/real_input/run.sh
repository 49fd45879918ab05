#!/bin/sh
# make bench's real-input run: starts an X server (Xvfb, with a screen that holds a 3840x2160
# window) and a Wayland compositor (headless sway), each of its own, and on each runs first the
# in-process track-path benchmark, for the table's in-process column, and then the real-input
# benchmark. The tables go to standard output and to build/bench/real-input.txt (or the file
# REAL_INPUT_OUT names), the in-process benchmark's own output to build/bench/track-path-x11.log
# and -wayland.log. It fails when an instance did not run through or a side gave no figures.
#   bench/real_input/run.sh [real_input_bench options: --rounds N, --plays N, --sizes ...]
# REAL_INPUT_X_DISPLAY (say :99) names the X display to take; without it the server takes the
# first free one. REAL_INPUT_PLATFORMS="x11" or "wayland" runs on one of them only,
# REAL_INPUT_IN_PROCESS=0 leaves the in-process benchmark and its column out, and
# REAL_INPUT_PAINTED=1 adds the program with its painted outline (on X11 and on Wayland) as a
# side of its own.
set -eu
build=${REAL_INPUT_BUILD:-build}
bench=$build/bench
platforms=${REAL_INPUT_PLATFORMS:-x11 wayland}
painted=""
[ "${REAL_INPUT_PAINTED:-0}" = 1 ] && painted=--painted
directory=$(mktemp -d)
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  server=""
}
trap 'stop_server; rm -rf "$directory"' EXIT
out=${REAL_INPUT_OUT:-$bench/real-input.txt}
: >"$out"
failed=0

wanted() {
  case " $platforms " in *" $1 "*) return 0 ;; esac
  return 1
}

# The in-process benchmark on the running server, which TRACK_PATH_SERVER_PID names:
#   in_process NAME env ...   (the env command that gives it its environment)
in_process() {
  name=$1
  shift
  rm -f "$bench/track-path-$name.json"
  [ "${REAL_INPUT_IN_PROCESS:-1}" = 0 ] && return 0
  "$@" TRACK_PATH_SERVER_PID="$server" "$bench/track_path_bench" --benchmark_repetitions=3 \
    --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 \
    --benchmark_report_aggregates_only=true --benchmark_out="$bench/track-path-$name.json" \
    --benchmark_out_format=json >"$bench/track-path-$name.log" 2>&1
}

run_on_x11() {
  mkdir "$directory/x11"
  if [ -n "${REAL_INPUT_X_DISPLAY:-}" ]; then
    Xvfb "$REAL_INPUT_X_DISPLAY" -screen 0 4096x2304x24 -nolisten tcp 2>"$directory/x11/log" &
    server=$!
    echo "${REAL_INPUT_X_DISPLAY#:}" >"$directory/x11/display"
  else
    # The server names the display it took on the descriptor it is given.
    Xvfb -displayfd 3 -screen 0 4096x2304x24 -nolisten tcp 3>"$directory/x11/display" \
      2>"$directory/x11/log" &
    server=$!
  fi
  for _ in $(seq 100); do
    [ -s "$directory/x11/display" ] &&
      xdpyinfo -display ":$(cat "$directory/x11/display")" >/dev/null 2>&1 && break
    sleep 0.05
  done
  display=":$(cat "$directory/x11/display")"
  xdpyinfo -display "$display" >/dev/null 2>&1 || { cat "$directory/x11/log" >&2; exit 1; }
  x11="env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=$display"
  in_process x11 $x11 QT_QPA_PLATFORM=xcb
  $x11 "$bench/real_input_bench" --platform x11 --server-pid "$server" \
    --program "$build/pellodex" --peer "$bench/bare_qt_peer" $painted \
    --in-process "$bench/track-path-x11.json" --out "$directory/x11/table" "$@" || failed=1
  cat "$directory/x11/table" >>"$out"
  stop_server
}

# sway on its headless backend with the pixman renderer, as the Wayland end-to-end tests start
# it, with an output that holds a 1920x1080 window; it does not run as root: there it runs as
# nobody, in a folder handed to that user.
run_on_sway() {
  mkdir "$directory/sway"
  printf '%s\n' 'xwayland disable' 'output HEADLESS-1 resolution 2048x1200' \
    'default_border none' 'default_floating_border none' >"$directory/sway/config"
  as_user=""
  if [ "$(id -u)" = 0 ]; then
    chown nobody "$directory/sway" "$directory/sway/config"
    chmod 711 "$directory" # for nobody to reach its own folder in it
    as_user="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups"
  fi
  chmod 700 "$directory/sway"
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$directory/sway" \
    HOME="$directory/sway" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    $as_user sway --config "$directory/sway/config" 2>"$directory/sway/log" &
  server=$!
  socket=""
  ipc=""
  for _ in $(seq 200); do
    socket=$(ls "$directory/sway" | grep '^wayland-[0-9]*$' | head -n 1 || true)
    ipc=$(ls "$directory/sway" | grep '^sway-ipc\..*\.sock$' | head -n 1 || true)
    [ -n "$socket" ] && [ -S "$directory/sway/$socket" ] && [ -n "$ipc" ] && break
    socket=""
    sleep 0.05
  done
  [ -n "$socket" ] || { cat "$directory/sway/log" >&2; exit 1; }
  wayland="env -u DISPLAY XDG_RUNTIME_DIR=$directory/sway WAYLAND_DISPLAY=$socket"
  in_process wayland $wayland QT_QPA_PLATFORM=wayland
  $wayland SWAYSOCK="$directory/sway/$ipc" "$bench/real_input_bench" --platform wayland \
    --server-pid "$server" --program "$build/pellodex" --peer "$bench/bare_qt_peer" $painted \
    --sizes 480x420,1920x1080 --in-process "$bench/track-path-wayland.json" \
    --out "$directory/sway/table" "$@" || failed=1
  cat "$directory/sway/table" >>"$out"
  stop_server
}

if wanted x11; then run_on_x11 "$@"; fi
if wanted wayland; then run_on_sway "$@"; fi
exit $failed
