#!/usr/bin/env bash
# Tap to the present that shows it, windowed at 480 x 800 under Xvfb: the
# probe (bench/startup) taps from a thread of its own at random moments, the
# first on the title's play button and then where play.txt flaps, and times
# each press from its SDL timestamp to the end of the first present after
# the frame that took it in (both on SDL's clock in the game's process). The
# floor (a window polling its events and presenting cleared frames at 30 a
# second) meets the same taps: its wait is the slot's own. TAPS taps a run,
# RUNS runs of each in turn. Usage: bench/tap_latency.sh [build]
set -euo pipefail
build=${1:-build}
runs=${RUNS:-3}
taps=${TAPS:-60}
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/display.sh" "$build"

run() { # seed, command... -> the probe's figures
    local seed=$1; shift
    rm -rf "$dir/data"
    env PROBE_MODE=tap PROBE_TAPS="$taps" PROBE_SEED="$seed" PROBE_START_X=240 PROBE_START_Y=700 \
        PROBE_X=240 PROBE_Y=300 FLOOR_FRAMES=100000 LD_PRELOAD="$probe" "$@" 2>"$dir/err" \
        >/dev/null || true
    grep '^probe ' "$dir/err" | cut -d' ' -f3- || echo "?"
}
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
g=() f=()
for ((r = 0; r < runs; ++r)); do
    g+=("$(run $((r + 1)) "$build/skyzupo" --window 480x800 --data-dir "$dir/data")")
    f+=("$(run $((r + 1)) "$build/startup_floor" 480 800)")
done
field() { # name, runs... -> the median over runs of that figure
    local name=$1; shift
    printf '%s\n' "$@" | awk -v k="$name" '{for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1)}' | median
}
echo "tap to the present showing it, 480x800 ($taps taps a run, medians of $runs runs): game median" \
    "$(field median "${g[@]}") ms, p99 $(field p99 "${g[@]}") ms, longest $(field max "${g[@]}") ms," \
    "over two slots $(field over_two_slots "${g[@]}"); floor median $(field median "${f[@]}") ms," \
    "p99 $(field p99 "${f[@]}") ms (a slot is 33.3 ms)"
for ((r = 0; r < runs; ++r)); do echo "  game: ${g[r]}"; echo "  floor: ${f[r]}"; done
