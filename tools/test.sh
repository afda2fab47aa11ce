#!/usr/bin/env bash
# Installs what is missing, builds everything (the Linux and the Windows
# program, the sanitizer and fuzzing builds) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs=$(nproc)

bash tools/setup.sh

step() { printf '\n==== %s\n' "$*"; }

step "format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

step "layers"
python3 tools/check_layers_test.py
python3 tools/check_layers.py
python3 tools/page_numbers_test.py

for preset in native windows tsan asan; do
  step "build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  step "unit tests $preset"
  ctest --preset "$preset" -j "$jobs"
done

step "web: build, unit tests under Node.js, the page in headless Chromium"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"
bash tests/web/run.sh

step "fuzz targets"
bash tests/fuzz/run.sh

step "end-to-end: both programs in Xvfb"
bash tests/e2e/run.sh windows linux

step "packages"
bash packaging/check.sh

step "all tests passed"
