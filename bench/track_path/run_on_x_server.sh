#!/bin/sh
# Runs the track-path benchmark on a real X server of its own (Xvfb), with the server's process
# measured: the program's and bare Qt's CPU per move, the server's CPU per move for each, and
# the latency from a move to the server having drawn it. The sides alternate, several rounds in
# one run, so that the ratios hold on a loaded machine.
#   bench/track_path/run_on_x_server.sh [BENCH] [benchmark options...]
set -eu
bench=${1:-build/bench/track_path_bench}
[ $# -gt 0 ] && shift
directory=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$directory"' EXIT
# The server names the display it took on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$directory/display" 2>"$directory/log" &
server=$!
for _ in $(seq 100); do [ -s "$directory/display" ] && break; sleep 0.05; done
[ -s "$directory/display" ] || { cat "$directory/log" >&2; exit 1; }
env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE DISPLAY=:$(cat "$directory/display") \
  QT_QPA_PLATFORM=xcb TRACK_PATH_SERVER_PID=$server \
  "$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true "$@"
