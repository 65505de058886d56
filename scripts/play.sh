#!/usr/bin/env bash
# Builds the game (when something changed) and starts it. Arguments go to the game.
# JOBS=N caps the parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target skyzupo -j "${JOBS:-$(nproc)}"
exec build/skyzupo "$@"
