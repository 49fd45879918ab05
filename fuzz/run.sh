#!/bin/sh
# Fuzzes each of the decoders' harnesses in turn for a fixed time, starting from the checked-in
# corpus and the seeds split from the compiled resources, and fails when one finds a fault.
#
#   fuzz/run.sh BUILD_DIR SECONDS_PER_HARNESS
#
# BUILD_DIR is the fuzz preset's tree (build-fuzz). New inputs collect in
# BUILD_DIR/fuzz/work/<harness>/, so that runs on one tree build on each other; each run's log
# and any finding go to BUILD_DIR/fuzz/findings/<harness>/. Inputs are kept to 4 KiB: every
# format the decoders read shows its structure well inside that, and the fuzzer then spends its
# time on headers and counts instead of on the bitmap's pixels.
set -eu

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS_PER_HARNESS" >&2
  exit 2
fi
build=$1
seconds=$2
source_dir=$(cd "$(dirname "$0")" && pwd)
harnesses="parse_resource_file load_resource_string load_menu_resource load_accelerator_resource
  load_icon_file load_bitmap_file load_version_resource"

# A finding's stack with files and lines, from the symbolizer of the compiler that built it.
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

failed=""
for harness in $harnesses; do
  fuzzer="$build/fuzz/${harness}_fuzzer"
  seeds="$build/fuzz/seeds/$harness"
  corpus="$source_dir/corpus/$harness"
  work="$build/fuzz/work/$harness"
  findings="$build/fuzz/findings/$harness"
  if [ ! -x "$fuzzer" ] || [ ! -d "$seeds" ]; then
    echo "fuzz: $fuzzer or its seeds are missing; build them with cmake --build --preset fuzz" >&2
    exit 1
  fi
  if [ ! -d "$corpus" ]; then
    echo "fuzz: the corpus $corpus is missing" >&2
    exit 1
  fi
  mkdir -p "$work" "$findings"
  log="$findings/fuzz.log"
  # The first folder takes the new inputs; the corpus and the seeds are only read.
  if "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    echo "fuzz: $harness: $runs runs, $rate exec/s, $coverage, no finding"
  else
    echo "fuzz: $harness found a fault; the log is $log, the input in $findings/:" >&2
    tail -n 40 "$log" >&2
    failed="$failed $harness"
  fi
done

if [ -n "$failed" ]; then
  echo "fuzz: faults found by:$failed. Put each input into fuzz/corpus/<harness>/ and fix the decoder." >&2
  exit 1
fi
