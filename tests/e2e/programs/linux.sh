#!/usr/bin/env bash
# The native Linux program (GTK 3), for the end-to-end tests. Defines the same
# launcher functions as programs/windows.sh:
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
# The run provides HOME and E2E_SOUND.

# The process and window functions both launchers share.
source "$(dirname "${BASH_SOURCE[0]}")/../launcher_common.sh"

NATIVE_EXE=${VENNIX_NATIVE_EXE:-$VENNIX_NATIVE_BUILD/src/platform/gtk/vennix}
LINUX_SOURCE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
GAME_TITLE=$(launcher_caption "$VENNIX_NATIVE_BUILD")

program_available() { [ -x "$NATIVE_EXE" ] && [ -n "$GAME_TITLE" ]; }

program_setup() { :; }

# The Linux program also speaks through the sound system (espeak-ng), right
# after the completion sound. So that a scenario measures the completion
# sound alone, this program gets a home of its own whose sink writes one file
# per sample format: the completion sound (44,100 Hz, 2 channels) lands in
# the file E2E_SOUND names from here on, the voice (22,050 Hz, mono) beside it.
program_install() {
  cp "$NATIVE_EXE" "$1/vennix"
  LINUX_HOME=$E2E_TMP/linux-home
  mkdir -p "$LINUX_HOME"
  cat >"$LINUX_HOME/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$E2E_TMP/sound-%r-%c.raw"
  format "raw"
}
ASOUND
  export E2E_SOUND=$E2E_TMP/sound-44100-2.raw E2E_VOICE=$E2E_TMP/sound-22050-1.raw
  rm -f "$E2E_SOUND" "$E2E_VOICE"
}

program_start() {
  local dir=$1 work=$2
  shift 2
  # NO_AT_BRIDGE: no accessibility bus in the test's X server, and no wait for one.
  (cd "$work" && HOME=$LINUX_HOME NO_AT_BRIDGE=1 exec "$dir/vennix" "$@" \
    >>"$E2E_TMP/program.log" 2>&1) &
  PROGRAM_PID=$!
}

# The program's folder is writable, so the settings stay beside the program.
program_settings() { echo "$1/vennix.ini"; }

# Without a window manager nothing turns Alt+F4 into a close request; the
# request itself (WM_DELETE_WINDOW) is sent as the title bar's button would.
program_close_request() { python3 "$LINUX_SOURCE_ROOT/packaging/close_window.py" "$1"; }

program_stop() { process_stop; }
