#!/usr/bin/env bash
# Shared helpers of the end-to-end tests: waiting, the game window, the
# pointer and the keyboard, the popup menu, screenshots and pixel counts, and
# the files the game writes. Sourced by run.sh and, through it, by every
# scenario. Everything waits for what it can observe, with generous limits:
# CI may be a loaded two-core machine.

E2E_LIMIT=${E2E_LIMIT:-60}  # seconds for anything the game should do soon

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_HERE/../../tools/lib/session.sh"

# What the game is expected to show and write, from files of the tests' own
# (expect/): the menu's selectable entries top to bottom (separators take no
# place), and the settings keys in their order with the values of a first run.
# The window's caption, GAME_TITLE, comes from the launcher: it names the
# version of the build it starts.
mapfile -t MENU_ITEMS < <(grep -v '^#' "$E2E_HERE/expect/menu.txt" | grep -vx -- -)
SETTINGS_KEYS=() SETTINGS_DEFAULTS=()
while IFS='=' read -r key value; do
  SETTINGS_KEYS+=("$key")
  SETTINGS_DEFAULTS+=("$value")
done < <(grep -v '^#' "$E2E_HERE/expect/settings.txt")
unset key value

fail() {
  echo "    $*" >&2
  exit 1
}

note() { echo "    $*" >&2; }

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every 0.2 s until it
# succeeds; fails the scenario with WHAT after SECONDS.
wait_for() {
  local limit=$1 what=$2
  shift 2
  session_wait "$limit" "$@" || fail "timed out after ${limit}s waiting for $what"
}

# --- the window -----------------------------------------------------------

game_window_id() { session_windows "$GAME_TITLE" | head -1; }
game_window_exists() { [ -n "$(game_window_id)" ]; }

# Ids of the visible windows on the display, on one line.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | tr '\n' ' '; }

# Sets CLIENT_X CLIENT_Y CLIENT_W CLIENT_H: the client area on the screen.
read_client_geometry() {
  local geometry
  geometry=$(program_client_geometry "$(game_window_id)") || fail "no client geometry"
  read -r CLIENT_X CLIENT_Y CLIENT_W CLIENT_H <<<"$geometry"
}

# Starts the game from GAME_DIR in WORK_DIR (with the arguments given) and
# waits for its first picture.
start_game() {
  program_start "$GAME_DIR" "$WORK_DIR" "$@"
  wait_for 120 "the window \"$GAME_TITLE\"" game_window_exists
  read_client_geometry
  wait_for "$E2E_LIMIT" "the grey board" board_is_drawn
  read_client_geometry
}

board_is_drawn() {
  read_client_geometry
  screenshot "$E2E_TMP/first.png"
  (($(colour_count "$E2E_TMP/first.png" 211 211 211) > CLIENT_W * CLIENT_H / 4))
}

# Chooses Exit from the menu and waits for the program to end.
exit_game() {
  menu_pick Exit
  program_wait_exit 120 || fail "the program did not end after Exit"
}

# --- pointer and keyboard -------------------------------------------------

# click_at X Y [BUTTON]: client coordinates.
click_at() {
  xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click "${3:-1}"
}

# drag X1 Y1 X2 Y2: the left button pressed at the first client point, moved
# in steps to the second and released there.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i steps=8
  xdotool mousemove $((CLIENT_X + x1)) $((CLIENT_Y + y1)) mousedown 1
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove $((CLIENT_X + x1 + (x2 - x1) * i / steps)) \
      $((CLIENT_Y + y1 + (y2 - y1) * i / steps))
  done
  xdotool mouseup 1
}

# drag_circle_one SAVED_CIRCLES: drags circle 1, where the saved file has it,
# by (60, 40), or back where that would leave the client area. Sets x, y (where
# it stood) and tx, ty (where the pointer let go).
drag_circle_one() {
  local dx=60 dy=40
  read -r x y <<<"$(record "$1" 1)"
  ((x + dx < CLIENT_W - 10)) || dx=-60
  ((y + dy < CLIENT_H - 10)) || dy=-40
  tx=$((x + dx)) ty=$((y + dy))
  drag "$x" "$y" "$tx" "$ty"
}

# ctrl_key LETTER: the shortcut Ctrl+LETTER to the game window.
ctrl_key() {
  xdotool key --clearmodifiers "ctrl+$1"
}

# menu_place TEXT: the place of the menu entry TEXT among the selectable ones,
# from 1.
menu_place() {
  local i
  for i in "${!MENU_ITEMS[@]}"; do
    [ "${MENU_ITEMS[$i]}" = "$1" ] && echo $((i + 1)) && return 0
  done
  return 1
}

# menu_pick TEXT: right-click on the board, then Down to the entry TEXT and
# Return. The right click goes near the top-left corner, below the stats line.
# The popup menu is the window that becomes visible with the click.
menu_pick() {
  local place before
  place=$(menu_place "$1") || fail "no menu entry \"$1\" in expect/menu.txt"
  before=$(visible_windows)
  click_at 12 60 3
  wait_for "$E2E_LIMIT" "the popup menu" new_window_since "$before"
  local popup=$NEW_WINDOW keys=() i
  for ((i = 0; i < place; i++)); do keys+=(Down); done
  xdotool key --delay 40 "${keys[@]}" Return
  wait_for "$E2E_LIMIT" "the popup menu to close" window_gone "$popup"
}

# new_window_since "IDS": sets NEW_WINDOW to a visible window not among IDS.
new_window_since() {
  local id
  for id in $(visible_windows); do
    [[ " $1 " == *" $id "* ]] && continue
    NEW_WINDOW=$id
    return 0
  done
  return 1
}

window_gone() { [[ " $(visible_windows) " != *" $1 "* ]]; }

# --- screenshots and pixels -----------------------------------------------

# screenshot FILE: the client area only.
screenshot() {
  import -window root -crop "${CLIENT_W}x${CLIENT_H}+${CLIENT_X}+${CLIENT_Y}" +repage "$1"
}

# colour_count FILE R G B: pixels of exactly that colour.
colour_count() {
  local n
  n=$(convert "$1" -format %c histogram:info:- |
    awk -v c="($2,$3,$4)" '{ gsub(/ /, "") } index($0, ":" c) { sub(/:.*/, ""); print; exit }')
  echo "${n:-0}"
}

# bounding_box FILE R G B: "width height" of the box around that colour.
bounding_box() {
  # A black border makes black the background that the trim box leaves out.
  convert "$1" -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" \
    -bordercolor black -border 1 -format '%@' info: | sed -E 's/^([0-9]+)x([0-9]+).*/\1 \2/'
}

no_red_on_board() {
  screenshot "$E2E_TMP/red.png"
  (($(colour_count "$E2E_TMP/red.png" 255 0 0) == 0))
}
red_on_board() { ! no_red_on_board; }

# picture_signature: a hash of the client area's pixels.
picture_signature() {
  screenshot "$E2E_TMP/still.png"
  convert "$E2E_TMP/still.png" -format '%#' info:
}

picture_changed_from() { [ "$(picture_signature)" != "$1" ]; }

# picture_still SECONDS: true when the picture stays the same that long.
picture_still() {
  local first end=$((SECONDS + $1))
  first=$(picture_signature)
  while ((SECONDS < end)); do
    [ "$(picture_signature)" = "$first" ] || return 1
    sleep 0.25
  done
}

# --- files ----------------------------------------------------------------

file_size() { stat -c %s "$1" 2>/dev/null || echo -1; }

# ini_value FILE KEY: the value text after "KEY=", blanks kept off.
ini_value() {
  local text
  text=$(ini_text "$1") || return 1
  printf '%s\n' "$text" | awk -F= -v k="$2" '$1 == k { sub(/^[^=]*=/, ""); gsub(/[ \t]/, ""); print; exit }'
}

# The settings file as UTF-8 text without carriage returns.
ini_text() {
  [ -f "$1" ] || return 1
  if [ "$(head -c 2 "$1" | od -An -tx1 | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r'
  else
    tr -d '\r' <"$1"
  fi
}

# write_settings FILE KEY=VALUE...: a settings file of section All.
write_settings() {
  local file=$1
  shift
  { printf '[All]\r\n'; printf '%s\r\n' "$@"; } >"$file"
}

# save_game: Save Game from the menu, waiting until all three files are new.
save_game() {
  rm -f "$WORK_DIR/zlines.dat" "$WORK_DIR/zcircles.dat" "$WORK_DIR/zclicks.dat"
  menu_pick "Save Game"
  wait_for "$E2E_LIMIT" "the saved game" saved_game_complete
}

saved_game_complete() {
  [ -f "$WORK_DIR/zlines.dat" ] && [ -f "$WORK_DIR/zcircles.dat" ] &&
    [ "$(file_size "$WORK_DIR/zclicks.dat")" = 8 ]
}

# record FILE N: signed 32-bit numbers N and N+1 of a saved-game file.
record() {
  od -An -t d4 -j $((8 * $2)) -N 8 "$1" | awk '{ print $1, $2 }'
}

# crossings DIR: crossing pairs of the saved game in DIR.
crossings() {
  "$E2E_COUNT_CROSSINGS" "$1"
}

# solve_to_rest STILL: Ctrl+S, waits for the picture to change and then to stay
# the same for STILL seconds (longer than any pause of a running solve), and
# saves the game. Sets SOLVE_TOOK, the seconds from Ctrl+S to rest, and fails
# on any crossing the game's count finds in the saved board, also where an end
# of one line only touches another (the generator refuses such lines).
solve_to_rest() {
  local still=$1 before started n touching
  before=$(picture_signature)
  started=$SECONDS
  ctrl_key s
  wait_for "$E2E_LIMIT" "the solve to start" picture_changed_from "$before"
  wait_for 180 "the solve to come to rest" picture_still "$still"
  SOLVE_TOOK=$((SECONDS - still - started))
  save_game
  read -r n touching <<<"$("$E2E_COUNT_CROSSINGS" --touching "$WORK_DIR")" ||
    fail "cannot count the crossings of the saved game"
  [ "$n" = 0 ] || fail "the solved board has $n crossings, $touching of them lines that only touch"
}

sound_reached() { (($(file_size "$E2E_SOUND") >= $1)); }

no_circles_on_board() {
  screenshot "$E2E_TMP/circles.png"
  (($(colour_count "$E2E_TMP/circles.png" 173 216 230) == 0))
}

# expect_settings FILE KEY=VALUE...: each key holds that value in FILE.
expect_settings() {
  local file=$1 pair value
  shift
  for pair in "$@"; do
    value=$(ini_value "$file" "${pair%%=*}")
    [ "$value" = "${pair#*=}" ] || fail "${pair%%=*} is '$value', not ${pair#*=}"
  done
}

# write_saved_game DIR "X Y ..." "C1 C2 ..." CLICKS TICKS: a saved game in DIR
# of the circles at those centres and the lines between those circles (both
# numbered from 1; the unused element 0 is written first, as the game does).
write_saved_game() {
  python3 - "$@" <<'PY'
import struct, sys
folder, circles, lines, clicks, ticks = sys.argv[1:6]
def pairs(text):
    numbers = [0, 0] + [int(n) for n in text.split()]
    return struct.pack("<%di" % len(numbers), *numbers)
open(folder + "/zcircles.dat", "wb").write(pairs(circles))
open(folder + "/zlines.dat", "wb").write(pairs(lines))
open(folder + "/zclicks.dat", "wb").write(struct.pack("<2i", int(clicks), int(ticks)))
PY
}

# keys KEY...: key presses (xdotool names) to the game, one after another.
keys() {
  xdotool key --clearmodifiers --delay 40 "$@"
}

picture_signature_is() { [ "$(picture_signature)" = "$1" ]; }
