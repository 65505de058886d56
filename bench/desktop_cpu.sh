#!/usr/bin/env bash
# The process's CPU on the title and in play, windowed at SIZE (480x800) under
# Xvfb, with the renderer the game chooses, beside the floor drawing the
# frame bench's scene (bench/floor_scene.hpp) on SDL's GL renderer; and the
# slots each missed. Also the game and the floor with SDL_RENDER_DRIVER
# naming GL and SDL's software renderer. The probe (bench/startup) counts
# FRAMES drawn frames after the first SKIP (30); "in play" plays bench/play.txt
# by mouse. Runs are taken in turn, RUNS of each; medians, then each run.
# Usage: bench/desktop_cpu.sh [build]
set -euo pipefail
build=${1:-build}
runs=${RUNS:-3}
frames=${FRAMES:-300}
skip=${SKIP:-30}
size=${SIZE:-480x800}
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/display.sh" "$build"

run() { # driver (or -), script (or -), command... -> "cpu missed"
    local driver=$1 script=$2; shift 2
    local envs=(PROBE_MODE=cpu PROBE_SKIP="$skip" PROBE_FRAMES="$frames" FLOOR_FRAMES=100000)
    [[ $driver != - ]] && envs+=(SDL_RENDER_DRIVER="$driver")
    [[ $script != - ]] && envs+=(PROBE_SCRIPT="$script")
    rm -rf "$dir/data"
    env "${envs[@]}" LD_PRELOAD="$probe" "$@" 2>"$dir/err" >/dev/null || true
    grep '^probe ' "$dir/err" | awk '{print $3, $5}' || echo "? ?"
}
game=("$build/skyzupo" --window "$size" --data-dir "$dir/data")
floor=("$build/startup_floor" "${size%x*}" "${size#*x}" scene)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for scene in title play; do
    script=-
    [[ $scene == play ]] && script="$here/play.txt"
    declare -A got=()
    for ((r = 0; r < runs; ++r)); do
        got[game]+="$(run - "$script" "${game[@]}");"
        got[floor_gl]+="$(run opengl - "${floor[@]}");"
        got[game_gl]+="$(run opengl "$script" "${game[@]}");"
        got[game_sw]+="$(run software "$script" "${game[@]}");"
        got[floor_sw]+="$(run software - "${floor[@]}");"
    done
    cpu() { tr ';' '\n' <<<"${got[$1]}" | awk 'NF {print $1}' | median; }
    each() { tr ';' '\n' <<<"${got[$1]}" | awk 'NF {printf "%s%s%% (%s missed)", s, $1, $2; s = ", "}'; }
    echo "CPU of a core $([[ $scene == play ]] && echo in play || echo on the title), $size, $frames frames: game $(cpu game)% (the renderer it chooses)," \
        "floor drawing its scene on GL $(cpu floor_gl)%:" \
        "$(awk -v a="$(cpu game)" -v b="$(cpu floor_gl)" 'BEGIN {printf "%.2f", a / b}') x the floor (medians of $runs)"
    for k in game floor_gl game_gl game_sw floor_sw; do echo "  $k: $(each "$k")"; done
    unset got
done
echo "(game_gl, game_sw: SDL_RENDER_DRIVER=opengl / software; floor_sw: the floor on software)"
