#!/usr/bin/env bash
# Builds everything (when something changed) and runs every test. In CI (CI=true)
# or with --sanitize the tests run a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${JOBS:-$(nproc)}  # JOBS=N caps the parallel build and test jobs

# The tree follows .clang-format and names its tests in snake_case; a look at
# both costs a second, before the long build.
check_style() {
  local files
  mapfile -t files < <(find src tests bench fuzz assets packaging \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \))
  if ! printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$jobs" clang-format --dry-run --Werror; then
    echo "skyzupo: the files above differ from .clang-format: run clang-format -i on them" >&2
    exit 1
  fi
  if grep -rnE '^\s*(TYPED_)?TEST(_F|_P)?\(\s*\w*[A-Z]|^\s*(TYPED_)?TEST(_F|_P)?\(\s*\w+\s*,\s*\w*[A-Z]' tests; then
    echo "skyzupo: name the test suites and tests above in snake_case" >&2
    exit 1
  fi
}

# Configures a new build folder, or one whose cache holds other values than
# this script asks for (an option added or changed here, or set by hand).
configure() { # build-dir, extra cmake args...
  local dir=$1; shift
  local opt name stale=false
  [ -f "$dir/CMakeCache.txt" ] || stale=true
  for opt in -DSKYZUPO_WERROR=ON "$@"; do
    name=${opt#-D}
    name=${name%%=*}
    [ "$(sed -n "s/^${name}:[A-Z]*=//p" "$dir/CMakeCache.txt" 2>/dev/null)" = "${opt#*=}" ] || stale=true
  done
  if $stale; then cmake -S . -B "$dir" -DSKYZUPO_WERROR=ON "$@" >/dev/null; fi
}

run_suite() { # build-dir, extra cmake args...
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

check_style
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYZUPO_SANITIZE=OFF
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
