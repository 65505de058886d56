#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS (default
# 10), side by side. Inputs that crash are kept as build-fuzz/crash-*; replay
# one with build-fuzz/fuzz_TARGET FILE.
#   scripts/fuzz.sh          the short run CI makes
#   scripts/fuzz.sh 3600     a long run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
# The short run follows one fixed path of mutations, so CI passes or fails
# the same way every time; a run of a chosen length explores at random.
seed=$([ $# -eq 0 ] && echo 1 || echo 0)
jobs=${JOBS:-$(nproc)}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "skyzupo: clang++ is missing; the fuzz targets need it (scripts/deps.sh installs it)" >&2
  exit 1
fi
[ -f build-fuzz/CMakeCache.txt ] ||
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKYZUPO_FUZZ=ON -DSKYZUPO_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_record_file fuzz_input_script fuzz_replay_file -j "$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
targets=(record_file input_script replay_file)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t" # new inputs go here; the seeds in fuzz/corpus stay as they are
  build-fuzz/fuzz_$t "$work/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -seed="$seed" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crash-$t-" >"$work/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
    echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, no fault"
  else
    echo "fuzz $t: FAULT" >&2
    tail -n 40 "$work/$t.log" >&2
    status=1
  fi
done
exit $status
