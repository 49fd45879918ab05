#!/bin/sh
# The real-input benchmark's own check, for the test suite: a short run of it, one gesture at
# the smallest size, one round, two plays in each instance, on Xvfb and on sway. run.sh fails
# when an instance did not come up as the gesture needs (its window not found, not resized, or
# not showing its controls and selection where the gesture presses) or a side gave no figures.
#   bench/real_input/smoke_test.sh BUILD_DIR
set -eu
REAL_INPUT_BUILD=$1 REAL_INPUT_OUT="$1/bench/real-input-smoke.txt" REAL_INPUT_IN_PROCESS=0 \
  "$(dirname "$0")/run.sh" --rounds 1 --plays 2 --sizes 480x420 --gestures move_one
