#!/bin/bash
# Starts Pellodex many times, each on a virtual X display of its own (xvfb-run -a), waits for its
# window, ends it with SIGTERM and counts the starts that did not end with exit code 0; the
# standard error of each failed start is kept. LOAD=N runs N busy loops meanwhile.
#
# How the script waits for the window matters. With --poll, as a quick probe would, it asks with
# one short xdotool after another: between two of them the server may have no client at all, and
# an X server resets when its last client leaves, dropping the connection the program is just
# setting up. By default one xdotool waits (--sync) and stays connected until the window shows.
#
# Usage: tools/stress-start.sh [--poll] BINARY RUNS PARALLEL [LOGDIR]
set -euo pipefail

# One start, run by xvfb-run: BINARY LOG RUNTIME-FOLDER POLL(yes/no).
if [ "${1:-}" = --one ]; then
  XDG_RUNTIME_DIR=$4 QT_QPA_PLATFORM=xcb "$2" 2>"$3" &
  pid=$!
  if [ "$5" = yes ]; then
    for _ in $(seq 1 400); do
      xdotool search --onlyvisible --pid $pid >/dev/null 2>&1 && break
      kill -0 $pid 2>/dev/null || break
      sleep 0.05
    done
  else
    timeout 20 xdotool search --sync --onlyvisible --pid $pid >/dev/null 2>&1 || true
  fi
  kill -TERM $pid 2>/dev/null || true
  status=0
  wait $pid || status=$?
  echo "exit=$status" >>"$3"
  exit 0
fi

poll=no
if [ "${1:-}" = --poll ]; then poll=yes; shift; fi
binary=$(realpath "$1") runs=$2 parallel=$3 logs=${4:-$(mktemp -d)}
mkdir -p "$logs"
runtime=$(mktemp -d)
busy=()
cleanup() {
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT
for _ in $(seq 1 "${LOAD:-0}"); do
  (while :; do :; done) &
  busy+=($!)
done


seq 1 "$runs" | xargs -P "$parallel" -I{} \
  xvfb-run -a -s "-screen 0 1024x768x24" "$(realpath "$0")" --one \
  "$binary" "$logs/{}.log" "$runtime" "$poll"

failed=$(grep -L '^exit=0$' "$logs"/*.log || true)
echo "stress-start: $runs starts ($([ $poll = yes ] && echo 'polling' || echo 'one waiting client')), $(echo -n "$failed" | grep -c . || true) failed; logs in $logs"
for f in $failed; do grep -v '^exit=' "$f" | tail -n 1; done | sort | uniq -c
