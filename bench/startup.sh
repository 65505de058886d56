#!/usr/bin/env bash
# Start-up, memory and resize of the windowed game against a floor (a bare
# window, renderer and present: bench/startup/floor.cpp), taken in turn in one
# run, medians of RUNS. The floor resizes too: its gap is the window's own.
# The first frame is also timed for the floor drawing a scene of textures
# (`startup_floor W H scene`): what the driver alone costs a drawn frame.
# A probe preloaded into both times them the same way.
# Under Xvfb (started here when DISPLAY is unset); no sound device, as on a
# machine without one. With PLAY_RUNS=n it also plays bench/play.txt by
# mouse for 1800 frames (a minute a run) and prints the peak over the whole
# run and the longest gap between frames. Usage: bench/startup.sh [build]
set -euo pipefail
build=${1:-build}
runs=${RUNS:-7}
game="$build/skyzupo"
floor="$build/startup_floor"
. "$(dirname "$0")/display.sh" "$build"

probe_run() { # mode, extra env..., -- command... -> the probe's figure(s)
    local mode=$1; shift
    local envs=()
    while [[ $1 != -- ]]; do envs+=("$1"); shift; done
    shift
    rm -rf "$dir/data"
    env "${envs[@]}" PROBE_MODE="$mode" PROBE_T0="$(date +%s%N)" LD_PRELOAD="$probe" \
        "$@" 2>"$dir/err" >/dev/null || true
    grep '^probe ' "$dir/err" | cut -d' ' -f3- || { cat "$dir/err" >&2; echo "?"; }
}

game_cmd() { echo "$game" --window "$1x$2" --data-dir "$dir/data"; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
g=() f=() s=()
for ((r = 0; r < runs; ++r)); do # in turn, so a busy spell hits all three
    g+=("$(probe_run first -- $(game_cmd 480 800))")
    f+=("$(probe_run first -- "$floor" 480 800)")
    s+=("$(probe_run first -- "$floor" 480 800 scene)")
done
echo "exec to first drawn frame, 480x800: game $(printf '%s\n' "${g[@]}" | median) ms," \
    "floor $(printf '%s\n' "${f[@]}" | median) ms (medians of $runs: game ${g[*]}; floor ${f[*]})"
echo "  the floor drawing the frame bench's floor scene through a target texture:" \
    "$(printf '%s\n' "${s[@]}" | median) ms (${s[*]})"
for size in "480 800" "1080 1800"; do
    set -- $size
    g=() f=() s=()
    for ((r = 0; r < runs; ++r)); do
        g+=("$(probe_run memory PROBE_FRAMES=60 -- $(game_cmd "$1" "$2"))")
        f+=("$(probe_run memory PROBE_FRAMES=60 -- "$floor" "$1" "$2")")
        s+=("$(probe_run memory PROBE_FRAMES=60 -- "$floor" "$1" "$2" scene)")
    done
    mib() { printf '%s\n' "$@" | median | awk '{printf "%.1f", $1/1024}'; }
    echo "peak resident after 60 frames, ${1}x$2: game $(mib "${g[@]}") MiB," \
        "floor $(mib "${f[@]}") MiB, the floor drawing its scene $(mib "${s[@]}") MiB (medians of $runs)"
done
w=() f=()
for ((r = 0; r < runs; ++r)); do
    w+=("$(probe_run resize PROBE_W=1080 PROBE_H=1800 -- $(game_cmd 480 800) | awk '{print $4}')")
    f+=("$(probe_run resize PROBE_W=1080 PROBE_H=1800 -- "$floor" 480 800 | awk '{print $4}')")
done
echo "longest frame gap after a resize 480x800 -> 1080x1800: game $(printf '%s\n' "${w[@]}" | median) ms," \
    "floor $(printf '%s\n' "${f[@]}" | median) ms (medians of $runs: game ${w[*]}; floor ${f[*]}; the slot is 33.3 ms)"
play_runs=${PLAY_RUNS:-0}
script="$(cd "$(dirname "$0")" && pwd)/play.txt"
for size in "480 800" "1080 1800"; do
    ((play_runs > 0)) || break
    set -- $size
    m=() gap=()
    for ((r = 0; r < play_runs; ++r)); do
        out=$(probe_run play PROBE_FRAMES=1800 PROBE_SCRIPT="$script" -- $(game_cmd "$1" "$2"))
        m+=("$(awk '{print $1}' <<<"$out")")
        gap+=("$(awk '{print $3}' <<<"$out")")
    done
    echo "playing bench/play.txt, ${1}x$2: peak resident $(printf '%s\n' "${m[@]}" | median | awk '{printf "%.1f", $1/1024}') MiB," \
        "longest frame gap $(printf '%s\n' "${gap[@]}" | median) ms (medians of $play_runs: gaps ${gap[*]})"
done
