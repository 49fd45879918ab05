#!/bin/bash
# Starts Pellodex under a range of address-space limits (ulimit -v), each start on a virtual X
# display, and says what each gave: one line and exit code 1, or a window that is painted and
# ends with exit code 0 on SIGTERM, are the two good ends. Anything else (a crash, a flood of
# lines, a window that shows nothing, a program that does not end) is marked BAD. The standard
# error of each start is kept in LOGDIR.
#
# A start counts as painted once its window shows more than one colour: a window Qt could not
# paint stays one plain colour, the program's painted window shows about a hundred.
#
# Usage: tools/sweep-start-memory.sh [-j JOBS] [-d FIRST_DISPLAY] [-o LOGDIR] BINARY RUNS RANGE...
#   RANGE is FROM:TO:STEP in KB, e.g. 100000:200000:5000 108000:116000:250.
#   JOBS starts run at once (1), each job on a display of its own, numbered from FIRST_DISPLAY
#   (99); each display is an Xvfb of the script's own, ended when the sweep ends.
set -euo pipefail

# One start: BINARY LIMIT RUN DISPLAY LOGDIR; prints "LIMIT RUN VERDICT OUTCOME LINES".
if [ "${1:-}" = --one ]; then
  binary=$2 limit=$3 run=$4 display=$5 logdir=$6
  log=$logdir/$limit-$run.log
  runtime=$(mktemp -d)
  # The start with nothing of the session it runs from: the X platform on the sweep's display.
  env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM DISPLAY="$display" \
    XDG_RUNTIME_DIR="$runtime" \
    sh -c 'ulimit -v "$1" && exec "$0"' "$binary" "$limit" 2>"$log" &
  pid=$!
  outcome=
  window=
  for _ in $(seq 1 200); do # 20 s for a window or an end
    if ! kill -0 $pid 2>/dev/null; then break; fi
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    outcome=unpainted
    for _ in $(seq 1 50); do # 5 s for the first paint
      colours=$(DISPLAY=$display import -window "$window" -format '%k' info: 2>/dev/null || echo 0)
      if [ "${colours:-0}" -gt 1 ]; then outcome=painted; break; fi
      kill -0 $pid 2>/dev/null || break
      sleep 0.1
    done
  fi
  if kill -0 $pid 2>/dev/null; then
    [ -n "$outcome" ] || outcome=no-window
    kill -TERM $pid 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then
      outcome="$outcome,no-end-on-SIGTERM"
      kill -KILL $pid 2>/dev/null || true
    fi
  fi
  status=0
  wait $pid 2>/dev/null || status=$?
  if [ "$status" -gt 128 ]; then
    outcome="${outcome:+$outcome,}killed-by-$(kill -l $((status - 128)))"
  else
    outcome="${outcome:+$outcome,}exit-$status"
  fi
  lines=$(wc -l <"$log")
  verdict=BAD
  case "$outcome" in
    exit-1 | painted,exit-0) [ "$lines" -le 2 ] && verdict=ok ;;
  esac
  rm -rf "$runtime"
  echo "$limit $run $verdict $outcome $lines"
  exit 0
fi

jobs=1 first_display=99 logdir=
while getopts j:d:o: option; do
  case $option in
    j) jobs=$OPTARG ;;
    d) first_display=${OPTARG#:} ;;
    o) logdir=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 3 ] || { sed -n '/^# Usage/,/^set /p' "$0" | sed '$d' >&2; exit 2; }
binary=$(realpath "$1") runs=$2
shift 2
logdir=${logdir:-$(mktemp -d)}
mkdir -p "$logdir"
rm -f "$logdir"/job-* "$logdir"/starts "$logdir"/results

servers=()
cleanup() { for p in "${servers[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
for job in $(seq 0 $((jobs - 1))); do
  # -noreset: a server resets when its last client leaves, dropping a start just connecting.
  Xvfb ":$((first_display + job))" -screen 0 1024x768x24 -nolisten tcp -noreset \
    >"$logdir/xvfb-$job.log" 2>&1 &
  servers+=($!)
done
for job in $(seq 0 $((jobs - 1))); do
  for _ in $(seq 1 50); do
    DISPLAY=":$((first_display + job))" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  # A display that answers while its Xvfb has ended belongs to someone else.
  if ! kill -0 "${servers[$job]}" 2>/dev/null; then
    echo "sweep-start-memory: display :$((first_display + job)) is taken; choose another with -d" >&2
    exit 2
  fi
done

# The starts, each job taking the next from the list on its own display.
starts=$logdir/starts
: >"$starts"
for range in "$@"; do
  IFS=: read -r from to step <<<"$range"
  for limit in $(seq "$from" "$step" "$to"); do
    for run in $(seq 1 "$runs"); do echo "$limit $run" >>"$starts"; done
  done
done
results=$logdir/results
split -n "r/$jobs" -d "$starts" "$logdir/job-"
job=0 workers=()
for part in "$logdir"/job-[0-9]*; do
  display=":$((first_display + job))"
  (while read -r limit run; do
    "$(realpath "$0")" --one "$binary" "$limit" "$run" "$display" "$logdir"
  done <"$part" >"$part.results") &
  workers+=($!)
  job=$((job + 1))
done
wait "${workers[@]}"
sort -n -k1,1 -k2,2 "$logdir"/job-*.results >"$results"

# The table: one row for each limit, with what its runs gave.
awk -v logdir="$logdir" '
  function flush() { if (key == "") return; printf "%8s KB  %s\n", key, row; if (badHere) bad++ }
  $1 != key { flush(); key = $1; row = ""; badHere = 0; limits++ }
  { what = $4 " (" $5 " lines)"; if ($3 == "BAD") { what = "BAD " what; badHere = 1 }
    row = row (row == "" ? "" : "; ") what }
  END { flush(); printf "sweep-start-memory: %d limits, %d with a bad start; logs in %s\n", limits, bad, logdir }' \
  "$results"
