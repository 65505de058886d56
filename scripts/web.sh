#!/usr/bin/env bash
# Builds the browser version into build-web/site/, a folder any static server
# can serve. Installs what it needs (emscripten, woff2) when missing; a second
# run only rebuilds what changed.
#   scripts/web.sh          build the site
#   scripts/web.sh --test   also run its tests: the trace under node against the
#                           desktop's, the page in headless Chromium (installs
#                           chromium and puppeteer-core; builds the desktop game)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
test=false
[ "${1:-}" = "--test" ] && test=true

scripts/deps.sh emscripten woff2 python3 cmake make fonts-comfortaa nlohmann-json3-dev libcli11-dev libfmt-dev libfast-float-dev librsvg2-bin
# Emscripten's optimiser needs acorn, which Debian keeps where this node does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake_args=()
if $test; then
  scripts/deps.sh chromium
  # npm comes with some node installations; Debian's own is a separate package.
  command -v npm >/dev/null 2>&1 || scripts/deps.sh npm
  if [ ! -f build-web/npm/node_modules/puppeteer-core/package.json ]; then
    mkdir -p build-web/npm
    [ -f build-web/npm/package.json ] || echo '{"private": true}' >build-web/npm/package.json
    # The browser is Debian's chromium: puppeteer must not fetch one.
    (cd build-web/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent \
      puppeteer-core@24.43.1)
  fi
  scripts/deps.sh
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target skyzupo -j "$jobs"
  cmake_args=(-DSKYZUPO_NATIVE="$PWD/build/skyzupo" -DSKYZUPO_NPM="$PWD/build-web/npm")
fi

if [ ! -f build-web/CMakeCache.txt ] || [ ${#cmake_args[@]} -gt 0 ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DSKYZUPO_WERROR=ON "${cmake_args[@]}" >/dev/null
fi
cmake --build build-web -j "$jobs"

font=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
woff=build-web/Comfortaa-Bold.woff2
if [ ! -f "$woff" ] || [ "$font" -nt "$woff" ]; then
  cp "$font" build-web/Comfortaa-Bold.ttf
  woff2_compress build-web/Comfortaa-Bold.ttf >/dev/null
fi
python3 scripts/web/site.py . build-web "$woff" build-web/site
echo "skyzupo: the page is in build-web/site/ (serve it, e.g. python3 -m http.server -d build-web/site)"

if $test; then
  (cd build-web && ctest --output-on-failure -j "$jobs")
fi
