#!/usr/bin/env bash
# A puzzle code as the Linux program copies it, for the browser tests to open
# as the page's address: starts the program in an Xvfb of its own with the
# settings file in FOLDER, presses Ctrl+C, prints the code from the clipboard
# and saves the game into FOLDER/work as a player would.
#
#   tests/web/linux_code.sh FOLDER
#
# VENNIX_NATIVE_BUILD (default build/native) chooses the build. Exits 2 when
# that build has no Linux program or xclip is missing.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
folder=$1
export VENNIX_NATIVE_BUILD=${VENNIX_NATIVE_BUILD:-$root/build/native}

source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/programs/linux.sh"
program_available && command -v xclip >/dev/null || {
  echo "linux code: no Linux program in $VENNIX_NATIVE_BUILD, or no xclip" >&2
  exit 2
}

source "$here/linux_session.sh"

clipboard_has_code() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" =~ ^[0-9A-Z-]+$ ]]; }
start_game
ctrl_key c
wait_for "$E2E_LIMIT" "a code on the clipboard" clipboard_has_code
code=$(xclip -o -selection clipboard)
save_game
exit_game
echo "$code"
