#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With arguments, those packages instead (the web build's, say).
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  nlohmann-json3-dev libcli11-dev libfmt-dev libfast-float-dev fonts-comfortaa
  libgtest-dev libbenchmark-dev
  clang libclang-rt-dev clang-format python3
  desktop-file-utils appstream man-db
  xvfb x11-utils
  build-essential dpkg-dev debhelper lintian
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "skyzupo: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "skyzupo: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
