#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests and for playing: one quiet Wine
# prefix of the project's own, made on first use, under build/ (never ~/.wine).
# VENNIX_WINEPREFIX chooses another place.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/lib/session.sh"
session_wine "${VENNIX_WINEPREFIX:-$root/build/wineprefix}"
session_wine_boot || true
exec wine "$@"
