# The Linux program in an Xvfb of its own, for the browser tests' helpers that
# hold the page against it (linux_code.sh, linux_picture.sh). Sourced, with
# `folder` set and tests/e2e/lib.sh and programs/linux.sh already sourced:
# installs the program with FOLDER/vennix.ini as its settings, FOLDER/work as
# its working folder, and stops the program and the Xvfb at exit.
export E2E_TMP=$folder/tmp GAME_DIR=$folder/game WORK_DIR=$folder/work
mkdir -p "$E2E_TMP" "$GAME_DIR" "$WORK_DIR"
cleanup() {
  program_stop
  session_stop_xvfb
}
trap cleanup EXIT
session_start_xvfb "$E2E_TMP" || fail "Xvfb did not start"
program_install "$GAME_DIR"
cp "$folder/vennix.ini" "$(program_settings "$GAME_DIR")"
