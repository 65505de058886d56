#!/usr/bin/env bash
# What --trace (with --trace-draw) adds to a headless frame: CPU time, the
# median of RUNS runs each way taken in turn (the trace off is the floor),
# and heap allocations per frame (valgrind's count over N and 2N frames, so
# start-up cancels out). Usage: bench/trace_cost.sh [build/skyzupo]
set -euo pipefail
bin=${1:-build/skyzupo}
frames=${FRAMES:-9000}
runs=${RUNS:-7}
here=$(cd "$(dirname "$0")" && pwd)
# In memory where there is room: the record file's fsyncs are not what is measured.
dir=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$dir"' EXIT
script="$dir/play.txt"
{ # start, flap every 9 frames, hold on the panel to play again
  for ((f = 0; f < frames; f += 9)); do
    if ((f % 450 == 0)); then echo "$f press 240 700" && echo "$((f + 4)) release"
    else echo "$f tap 240 300"; fi
  done
} >"$script"

run() { # frames, extra args...
  local n=$1; shift
  rm -rf "$dir/data"
  "$bin" --headless --frames "$n" --seed 1 --data-dir "$dir/data" --input "$script" "$@"
}
cpu_us() { # extra args... -> microseconds of CPU (user + system) of one whole run
  rm -rf "$dir/data"
  /usr/bin/time -f '%U %S' -o "$dir/time" "$bin" --headless --frames "$frames" --seed 1 \
    --data-dir "$dir/data" --input "$script" "$@"
  awk '{ printf "%d\n", ($1 + $2) * 1e6 }' "$dir/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

off=() on=()
for ((r = 0; r < runs; ++r)); do # in turn, so a busy spell of the machine hits both
  off+=("$(cpu_us)")
  on+=("$(cpu_us --trace "$dir/t.jsonl" --trace-draw)")
done
m_off=$(printf '%s\n' "${off[@]}" | median)
m_on=$(printf '%s\n' "${on[@]}" | median)
awk -v a="$m_off" -v b="$m_on" -v f="$frames" -v r="$runs" 'BEGIN {
  printf "CPU per frame: trace off (floor) %.2f us, --trace --trace-draw %.2f us: the trace costs +%.2f us (medians of %d runs of %d frames)\n",
    a / f, b / f, (b - a) / f, r, f }'

allocs() { # frames, extra args... -> heap allocations of the whole run
  local n=$1; shift
  rm -rf "$dir/data"
  valgrind --tool=memcheck "$bin" --headless --frames "$n" --seed 1 --data-dir "$dir/data" \
    --input "$script" "$@" 2>&1 | sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
}
n=${ALLOC_FRAMES:-900}
per_frame() { local a b; a=$(allocs "$n" "$@"); b=$(allocs $((2 * n)) "$@"); echo $(((b - a) / n)); }
echo "heap allocations per frame: trace off $(per_frame), with --trace --trace-draw $(per_frame --trace "$dir/t.jsonl" --trace-draw)"
