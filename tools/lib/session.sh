# What the test and package scripts share to run the programs as a player
# would: an X server of their own, a quiet Wine prefix, waiting for something
# to happen, and finding the game's window. Sourced by tests/e2e, by
# packaging/check.sh and by tools/wine-run.sh; it defines functions only.

# session_wait SECONDS COMMAND...: runs COMMAND (output dropped) every 0.2 s
# until it succeeds; false when it has not within SECONDS.
session_wait() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

# session_start_xvfb DIR: starts Xvfb with one 1280 x 1024 screen and exports
# DISPLAY. Xvfb picks a free display itself and tells its number, so runs side
# by side never share one. Its log is DIR/xvfb.log; SESSION_XVFB_PID is its
# process. False when it has not told its number within a minute.
session_start_xvfb() {
  local dir=$1
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  SESSION_XVFB_PID=$!
  # The number is written once the server takes connections, ending in a newline.
  session_wait 60 grep -q '^[0-9][0-9]*$' "$dir/display" || return 1
  export DISPLAY=:$(head -1 "$dir/display")
}

session_stop_xvfb() {
  [ -n "${SESSION_XVFB_PID:-}" ] || return 0
  kill "$SESSION_XVFB_PID" 2>/dev/null
  wait "$SESSION_XVFB_PID" 2>/dev/null
  SESSION_XVFB_PID=
}

# session_wine PREFIX: Wine from here on uses PREFIX, prints no debug channels
# and installs neither .NET nor the browser engine. WINEDEBUG and
# WINEDLLOVERRIDES set by the caller win. Wine's menu builder stays off in
# any case (unless the caller's overrides name it): it would copy the Start
# menu entries and icons a program makes in the prefix into the player's
# ~/.local/share and ~/.config/menus, where they outlive the prefix.
session_wine() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  case ${WINEDLLOVERRIDES,,} in
    *winemenubuilder*) ;;
    *) WINEDLLOVERRIDES+=";winemenubuilder.exe=" ;;
  esac
}

# session_wine_boot: makes the prefix of session_wine on first use and waits
# for Wine to finish with it; once, even when several processes ask at the
# same time. False when wineboot fails.
session_wine_boot() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] && exit 0
    wineboot -i >/dev/null 2>&1 && wineserver -w
  ) 9>"$WINEPREFIX.lock"
}

# session_version BUILD: the version the build folder BUILD was configured with.
session_version() {
  local file=$1/version.txt
  [ -s "$file" ] || {
    echo "session: $file is missing: configure $1 first" >&2
    return 1
  }
  head -1 "$file"
}

# session_caption VERSION: the caption of the game's window.
session_caption() { echo "Vennix  v$1"; }

# session_windows TITLE: the visible windows whose title is TITLE, one id a line.
session_windows() {
  local pattern=$1
  pattern=${pattern//./\\.}
  xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null
}
