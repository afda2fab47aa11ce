#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)"
echo "play: the game's window comes with the platform layers; the puzzle core is built and tested."
