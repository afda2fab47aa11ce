#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: the Linux program,
# with --windows the Windows program under Wine, in the project's own Wine
# prefix build/wineprefix (the one the tests use; never ~/.wine), or with --web
# the web page, served on this machine with the headers its threads need (the
# address to open is printed; Ctrl+C ends the server). PORT chooses the port
# (8640).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash tools/setup.sh

if [ "${1:-}" = "--web" ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)" --target vennix-web vennix-offline
  exec python3 "$root/tools/serve_web.py" "$root/build/web/page" --port "${PORT:-8640}"
elif [ "${1:-}" = "--windows" ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)" --target vennix
  program=$(find "$root/build/windows" -name vennix.exe -type f | head -1)
  launch=(bash "$root/tools/wine-run.sh" "$program")
else
  cmake --preset native >/dev/null
  cmake --build --preset native -j "$(nproc)" --target vennix
  program=$root/build/native/src/platform/gtk/vennix
  launch=("$program")
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: built $program; start it on a desktop (no display here)." >&2
  exit 1
fi
cd "${OLDPWD:-$root}"
exec "${launch[@]}"
