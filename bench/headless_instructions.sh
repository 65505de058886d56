#!/usr/bin/env bash
# Instructions per simulated frame of the headless game (callgrind counts
# instructions, so the figure repeats whatever else the machine is doing).
# Two scripted runs of N and 2N frames share start-up; their difference over
# N is the cost of a frame alone. The script is bench/play.txt: start, flap
# every 9 frames, crash, hold on the panel, play again.
# With --trace the second figure is what writing the trace adds per frame.
set -euo pipefail
bin=${1:-build/skyzupo}
shift || true
frames=${FRAMES:-900}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

count() { # frames, extra args... -> instructions of the whole run
  local n=$1; shift
  rm -rf "$dir/data"
  valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" "$bin" --headless \
    --frames "$n" --seed 7 --data-dir "$dir/data" --input "$here/play.txt" "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_frame() { # extra args... -> instructions per frame
  local a b
  a=$(count "$frames" "$@")
  b=$(count $((2 * frames)) "$@")
  echo $(((b - a) / frames))
}

plain=$(per_frame)
echo "headless simulation: $plain instructions per frame ($frames frames after $frames)"
if [ "${1:-}" = "--trace" ]; then
  traced=$(per_frame --trace "$dir/t.jsonl" --trace-draw)
  echo "with --trace --trace-draw: $traced instructions per frame (+$((traced - plain)) for the trace)"
fi
