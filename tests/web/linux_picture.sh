#!/usr/bin/env bash
# The Linux program's picture of a saved game, for the browser tests to hold
# the page's picture against: starts the program in an Xvfb of its own with
# the settings file and the saved game in FOLDER, restores that game from the
# menu as a player would and writes the client area to OUT.png.
#
#   tests/web/linux_picture.sh FOLDER OUT.png
#
# VENNIX_NATIVE_BUILD (default build/native) chooses the build. Exits 2 when
# that build has no Linux program.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
folder=$1 out=$2
export VENNIX_NATIVE_BUILD=${VENNIX_NATIVE_BUILD:-$root/build/native}

source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/programs/linux.sh"
program_available || {
  echo "linux picture: no Linux program in $VENNIX_NATIVE_BUILD" >&2
  exit 2
}

source "$here/linux_session.sh"
cp "$folder"/z*.dat "$WORK_DIR/"

start_game
menu_pick "Restore Game"
# The pointer off the window, and the picture at rest.
xdotool mousemove 1279 1023
wait_for "$E2E_LIMIT" "the picture to come to rest" picture_still 1
screenshot "$out"
