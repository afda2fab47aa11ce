# What the launchers in programs/ share: the program's process, and what the
# X server tells of its window when no window manager runs (no frame: the X
# window is the client area itself). Sourced by each launcher.

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/session.sh"

# launcher_caption BUILD: the caption of the game's window of the build folder
# BUILD, empty when that build is not configured.
launcher_caption() {
  local version
  version=$(session_version "$1" 2>/dev/null) || return 0
  session_caption "$version"
}

program_client_geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")" || return 1
  echo "$X $Y $WIDTH $HEIGHT"
}

program_has_icon() {
  local icons
  icons=$(xprop -id "$1" _NET_WM_ICON 2>/dev/null)
  grep -q 'Icon (32 x 32)' <<<"$icons" && grep -q 'Icon (16 x 16)' <<<"$icons"
}

program_running() { [ -n "${PROGRAM_PID:-}" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

program_wait_exit() {
  local end=$((SECONDS + $1))
  while program_running; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=
  return 0
}

# Ends the program if it still runs: politely first, then by force.
process_stop() {
  program_running || return 0
  kill "$PROGRAM_PID" 2>/dev/null
  program_wait_exit 20 || kill -9 "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=
}
