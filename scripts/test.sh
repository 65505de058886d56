#!/usr/bin/env bash
# Builds everything (when something changed) and runs every test. In CI (CI=true)
# or with --sanitize the tests run a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${JOBS:-$(nproc)}  # JOBS=N caps the parallel build and test jobs

# Configures only a new build folder, or one made before warnings were errors here.
configure() { # build-dir, extra cmake args...
  local dir=$1; shift
  grep -qs '^SKYZUPO_WERROR:BOOL=ON' "$dir/CMakeCache.txt" ||
    cmake -S . -B "$dir" -DSKYZUPO_WERROR=ON "$@" >/dev/null
}

run_suite() { # build-dir, extra cmake args...
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${CI:-}" = "true" ] || [ "${1:-}" = "--sanitize" ]; then
  echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer =="
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DSKYZUPO_SANITIZE=ON -DSKYZUPO_BENCH=OFF
fi
if [ "${CI:-}" = "true" ]; then
  echo "== the game in a Release build, as a packager builds it =="
  configure build-release -DCMAKE_BUILD_TYPE=Release -DSKYZUPO_BENCH=OFF
  cmake --build build-release --target skyzupo -j "$jobs"
  echo "== short fuzz runs and soak =="
  scripts/fuzz.sh 10
  scripts/soak.py --seeds 12
  scripts/soak.py --binary build-asan/skyzupo --seeds 2 --first-seed 1001
  scripts/soak.py --binary build-asan/skyzupo --seeds 2 --first-seed 2001 --modes 1
fi
# The browser build under node and in headless Chromium: in CI (which installs
# emscripten, chromium and puppeteer-core), or wherever emscripten and chromium are.
if [ "${CI:-}" = "true" ] || { command -v emcc && command -v chromium; } >/dev/null 2>&1; then
  echo "== the web build, under node and in headless Chromium =="
  JOBS=$jobs scripts/web.sh --test
fi
