#!/usr/bin/env bash
# The Windows program under Wine, for the end-to-end tests. Defines the
# launcher functions every program file defines:
#   program_available            true when the program is built
#   GAME_TITLE                   the caption of its window
#   program_setup                once per run, before the first scenario
#   program_install DIR          copies the program into the fresh folder DIR
#   program_start DIR WORKDIR [ARG...]  starts it from DIR with WORKDIR as working
#                                folder, and the arguments given
#   program_settings DIR         the path of its vennix.ini
#   program_client_geometry WIN  "x y width height" of the client area on screen
#   program_has_icon WIN         true when the window carries its icons
#   program_close_request WIN    asks the window to close, as the title bar would
#   program_wait_exit SECONDS    waits for the started program to end
#   program_stop                 ends it if it still runs
# The run provides HOME and WINEPREFIX (one prefix for the whole run).

# The process and window functions both launchers share.
source "$(dirname "${BASH_SOURCE[0]}")/../launcher_common.sh"

WINDOWS_EXE=${VENNIX_WINDOWS_EXE:-$VENNIX_WINDOWS_BUILD/src/platform/win32/vennix.exe}
GAME_TITLE=$(launcher_caption "$VENNIX_WINDOWS_BUILD")

program_available() { [ -f "$WINDOWS_EXE" ] && [ -n "$GAME_TITLE" ] && command -v wine >/dev/null; }

program_setup() { session_wine_boot; }

program_install() { cp "$WINDOWS_EXE" "$1/vennix.exe"; }

program_start() {
  local dir=$1 work=$2
  shift 2
  (cd "$work" && exec wine "$dir/vennix.exe" "$@" >>"$E2E_TMP/program.log" 2>&1) &
  PROGRAM_PID=$!
}

program_settings() { echo "$1/vennix.ini"; }

# Alt+F4: the window system's close command (Wine draws no title bar here).
program_close_request() { xdotool key --clearmodifiers alt+F4; }

program_stop() {
  process_stop
  # Whatever the process left in this prefix goes with it.
  wineserver -k 2>/dev/null || true
}
