#!/bin/sh
# Runs the track-path benchmark in a headless Wayland compositor of its own (sway, on its
# headless backend with the pixman renderer, as the Wayland end-to-end tests start it), with
# the compositor's process measured. On Wayland the program paints its outline itself.
#   bench/track_path/run_on_sway.sh [BENCH] [benchmark options...]
set -eu
bench=${1:-build/bench/track_path_bench}
[ $# -gt 0 ] && shift
directory=$(mktemp -d)
trap 'kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null; rm -rf "$directory"' EXIT
printf 'xwayland disable\noutput HEADLESS-1 resolution 1024x768\n' >"$directory/config"
# sway does not run as root: there it runs as nobody, in a directory handed to that user.
as_user=""
if [ "$(id -u)" = 0 ]; then
  chown nobody "$directory" "$directory/config"
  as_user="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups"
fi
chmod 700 "$directory"
env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$directory" \
  HOME="$directory" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  $as_user sway --config "$directory/config" 2>"$directory/log" &
compositor=$!
socket=""
for _ in $(seq 200); do
  socket=$(ls "$directory" | grep '^wayland-[0-9]*$' | head -n 1 || true)
  [ -n "$socket" ] && [ -S "$directory/$socket" ] && break
  socket=""
  sleep 0.05
done
[ -n "$socket" ] || { cat "$directory/log" >&2; exit 1; }
env -u DISPLAY XDG_RUNTIME_DIR="$directory" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  TRACK_PATH_SERVER_PID=$compositor \
  "$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true "$@"
