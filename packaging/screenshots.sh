#!/usr/bin/env bash
# Makes the AppStream screenshots in packaging/screenshots/ with the game's own
# --screenshot: packaging/screenshots.sh [BINARY]. The title, a flight, the
# game-over panel and a two-player match, all from seeded headless runs, so
# the same build gives the same pictures.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin=${1:-$here/../build/skyzupo}
out=$here/screenshots
size=720x1200
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
records() { # a fresh data folder holding the given record-file lines
    local d
    d=$(mktemp -d "$tmp/data.XXXXXX")
    printf '[save1]\n' >"$d/recordes.ini"
    printf '%s\n' "$@" >>"$d/recordes.ini"
    echo "$d"
}
"$bin" --headless --seed 5 --frames 40 --window "$size" \
    --data-dir "$(records score=23 tp=52 devicerecordd=31 firstloadd=0)" \
    --screenshot "30:$out/title.png"
"$bin" --headless --seed 5 --frames 851 --window "$size" --data-dir "$(records firstloadd=0)" \
    --input "$here/../scripts/screens/play_seed5.txt" \
    --screenshot "412:$out/flight.png" --screenshot "850:$out/panel.png"
# Both players flap on their keys; a landscape window shows the two views side by side.
match=$tmp/match.txt
{
    echo "30 tap 240 700"
    for f in $(seq 40 24 200); do echo "$f key Z"; done
    for f in $(seq 46 25 200); do echo "$f key X"; done
} | sort -n -s -k1,1 >"$match"
"$bin" --headless --seed 3 --frames 160 --window 1200x720 \
    --data-dir "$(records tp=100 bonus2pativv=1 firstloadd=0 ponewinn=3 ptwowinn=2)" \
    --input "$match" --screenshot "150:$out/match.png"
ls -l "$out"
