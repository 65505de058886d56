#!/usr/bin/env bash
# Headless frames per second of the real binary on a scripted run: starts a
# game, flaps every 9 frames, and holds on the game-over panel to play again,
# for 9000 frames (five minutes of play). Prints the best of three runs.
set -euo pipefail
bin=${1:-build/skyzupo}
frames=${FRAMES:-9000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
script="$dir/play.txt"
{
  for ((f = 0; f < frames; f += 9)); do
    if (( f % 450 == 0 )); then
      echo "$f press 240 700"        # start (or hold on the panel)
      echo "$((f + 4)) release"
    else
      echo "$f tap 240 300"
    fi
  done
} > "$script"
best=""
for run in 1 2 3; do
  start=$(date +%s.%N)
  "$bin" --headless --frames "$frames" --seed 1 --data-dir "$dir/data" --input "$script"
  end=$(date +%s.%N)
  fps=$(awk -v f="$frames" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", f / (b - a) }')
  echo "run $run: $fps frames per second"
  if [ -z "$best" ] || [ "$fps" -gt "$best" ]; then best=$fps; fi
done
echo "best: $best frames per second ($frames frames)"
