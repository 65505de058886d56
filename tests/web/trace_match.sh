#!/usr/bin/env bash
# The WebAssembly build under node plays the same frames as the desktop: for
# a few scripted games (a start, flaps, a crash, the panel, a restart) the
# traces with every draw call must be byte-identical.
# usage: trace_match.sh NATIVE_SKYZUPO NODE_SKYZUPO_JS SCRIPTS_DIR
set -euo pipefail
native=$1 node_js=$2 scripts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for script in "$scripts"/*.txt; do
  name=$(basename "$script" .txt)
  seed=$(sed -n 's/^# seed \([0-9]*\).*/\1/p' "$script")
  frames=$(sed -n 's/^# frames \([0-9]*\).*/\1/p' "$script")
  mkdir -p "$work/$name/native" "$work/$name/node"
  "$native" --headless --frames "$frames" --seed "$seed" --data-dir "$work/$name/native" \
    --input "$script" --trace "$work/$name/native.jsonl" --trace-draw
  node --no-experimental-fetch "$node_js" --headless --frames "$frames" --seed "$seed" \
    --data-dir "$work/$name/node" --input "$script" --trace "$work/$name/node.jsonl" --trace-draw
  lines=$(wc -l <"$work/$name/native.jsonl")
  if [ "$lines" -lt "$frames" ]; then
    echo "$name: the desktop trace has $lines of $frames frames" >&2
    status=1
  elif ! cmp -s "$work/$name/native.jsonl" "$work/$name/node.jsonl"; then
    first=$(cmp "$work/$name/native.jsonl" "$work/$name/node.jsonl" | sed 's/.*line //')
    echo "$name: the traces differ from line $first on (frame $((first - 1)))" >&2
    status=1
  elif ! cmp -s "$work/$name/native/recordes.ini" "$work/$name/node/recordes.ini"; then
    echo "$name: the record files differ" >&2
    status=1
  else
    echo "$name: $frames frames, identical ($(md5sum <"$work/$name/node.jsonl" | cut -c1-12))"
  fi
done
exit $status
