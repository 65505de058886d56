#!/usr/bin/env bash
# The game-over hold's frame on a real record file, under disk load: a
# parallel writer keeps writing 64 MiB files with an fsync each on the same
# file system as the records, as a busy machine's other programs do. RUNS
# runs of GAMES games each (bench/record_hitch/hitch.cpp); each prints its own
# line, then the medians over the runs against the floor, one frame slot.
# Usage: bench/record_hitch.sh [build] [folder on the file system to load]
set -euo pipefail
build=${1:-build}
base=${2:-${TMPDIR:-/tmp}}
runs=${RUNS:-5}
games=${GAMES:-20}
dir=$(mktemp -d -p "$base")
load=
cleanup() {
    [[ -n $load ]] && kill "$load" 2>/dev/null && wait "$load" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

load_disk() {
    while :; do dd if=/dev/zero of="$dir/load" bs=1M count=64 conv=fsync status=none; done
}
load_disk &
load=$!
sleep 1 # let the writer's dirty pages build up

longest=() median=() exits=()
for ((r = 0; r < runs; ++r)); do
    rm -rf "$dir/data"
    line=$("$build/record_hitch" "$dir/data" "$games")
    echo "$line"
    longest+=("$(sed -n 's/.*hold frames.*: longest \([0-9.]*\) ms, median.*/\1/p' <<<"$line")")
    median+=("$(sed -n 's/.*ms, median \([0-9.]*\) ms over.*/\1/p' <<<"$line")")
    exits+=("$(sed -n 's/.*the exit waited \([0-9.]*\) ms.*/\1/p' <<<"$line")")
done
med() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "game-over hold frame under disk load, medians of $runs runs of $games games:" \
    "longest $(med "${longest[@]}") ms, median $(med "${median[@]}") ms;" \
    "floor: one frame slot, 33.33 ms; the exit's wait for the disk: $(med "${exits[@]}") ms"
