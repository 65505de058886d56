#!/usr/bin/env bash
# Screenshots of every screen at a phone size and a large size, for looking
# at a change in the art before and after: scripts/screens.sh OUTDIR [BINARY]
#   title_splash  a first launch, the maker's splash up     title  a later one
#   play_*        in flight, 1, 3 and 6 frames after a tap  crash_*  hit, landed
#   panel_*       the game-over panel counting, then done
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out=${1:?usage: scripts/screens.sh OUTDIR [BINARY]}
bin=${2:-$here/../build/skyzupo}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
records() { # a fresh data folder holding the given record-file lines
    local d
    d=$(mktemp -d "$tmp/data.XXXXXX")
    printf '[save1]\n' >"$d/recordes.ini"
    printf '%s\n' "$@" >>"$d/recordes.ini"
    echo "$d"
}
for size in 480x800 1080x1800; do
    "$bin" --headless --seed 5 --frames 70 --window "$size" --data-dir "$(mktemp -d "$tmp/new.XXXXXX")" \
        --screenshot "8:$out/title_splash_$size.png" --screenshot "60:$out/title_splash_fading_$size.png"
    "$bin" --headless --seed 5 --frames 40 --window "$size" \
        --data-dir "$(records score=17 tp=3 devicerecordd=17 firstloadd=0)" --screenshot "30:$out/title_$size.png"
    shots=()
    for s in 33:play_start 599:play_tap1 601:play_tap3 604:play_tap6 683:crash_hit 763:crash_landed \
        776:panel_counting 850:panel_done; do
        shots+=(--screenshot "${s%%:*}:$out/${s#*:}_$size.png")
    done
    "$bin" --headless --seed 5 --frames 851 --window "$size" --data-dir "$(records firstloadd=0)" \
        --input "$here/screens/play_seed5.txt" "${shots[@]}"
done
ls "$out"
