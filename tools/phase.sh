#!/bin/sh
# One step of the front door (make run, make test) shown as one line: it names the step, the
# command and where the command's output goes, runs the command with its output in that log,
# and only when the command fails shows the log's end and ends with the command's exit code.
# Usage: tools/phase.sh NAME LOG COMMAND...
set -u
name=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
echo "$name: $* (output in $log)"
if "$@" >"$log" 2>&1 </dev/null; then
  exit 0
else
  status=$?
fi
tail -n 40 "$log" >&2
echo "$name: failed with exit code $status; the whole output is in $log" >&2
exit "$status"
