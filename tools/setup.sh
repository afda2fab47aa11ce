#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Vennix needs
# and that this machine lacks. As root it installs them; otherwise it uses sudo
# when there is one, or says what to install.
set -euo pipefail

packages=()
# building
packages+=(cmake make g++ pkg-config clang-format python3)
# the Windows program and its tests
packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64)
# the Linux program
packages+=(libgtk-3-dev libespeak-ng-dev espeak-ng-data libasound2-dev fonts-dejavu-core)
# the solver's planar layout
packages+=(libboost-dev)
# unit tests, benchmarks, fuzzing
packages+=(googletest libbenchmark-dev clang libclang-rt-14-dev)
# the web program and its tests in a headless browser
packages+=(emscripten chromium nodejs)
# the page's tests in the two other browser engines
packages+=(firefox-esr webkit2gtk-driver)
# end-to-end tests in a real X server
packages+=(xvfb xauth xdotool x11-utils imagemagick xclip)
# the latency probe of the running Linux program (tests/bench/measure_linux.sh)
packages+=(libx11-dev libxtst-dev)
# packages and their checks
packages+=(nsis zip unzip dpkg-dev fakeroot lintian desktop-file-utils appstream)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "setup: not root and no sudo; as root, run:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
"${run[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
