# Puzzle codes, the daily puzzle, restart and fit, as a player uses them.
# Ctrl+C puts the puzzle's code on the clipboard (read back with xclip);
# Ctrl+V, a code on the command line and D start a puzzle; R starts it again.
# Each gives byte for byte the saved game that code_game (the game's own
# start sequence on the headless platform) saves for the same code and
# client size. The Windows program also plays a code the Linux program
# copied (tests/web/linux_code.sh runs it in an X server of its own), pasted
# and on its command line, and saves the Linux program's game byte for byte.
# A bad code is refused in a box and the board stays. A run that touched no
# switch leaves the settings file byte for byte as a plain run does; a solved
# daily puzzle writes its date and best time. F fits a board made in a larger
# window after the window shrank: every circle visible, and Ctrl+Z puts them
# back.
CODE_GAME=${VENNIX_CODE_GAME:-$VENNIX_NATIVE_BUILD/tests/e2e/code_game}
[ -x "$CODE_GAME" ] || fail "code_game is not built ($CODE_GAME)"
command -v xclip >/dev/null || fail "xclip is missing"
settings=$(program_settings "$GAME_DIR")

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_has_code() { [[ "$(clipboard)" =~ ^[0-9A-Z]{5}(-[0-9A-Z]{1,5})+$ ]]; }

# expect_game CODE [--daily DATE]: the saved game code_game makes for CODE at
# this client size, in $E2E_TMP/expect.
expect_game() {
  rm -rf "$E2E_TMP/expect"
  mkdir -p "$E2E_TMP/expect"
  if [ "$1" = --daily ]; then
    (cd "$E2E_TMP/expect" && "$CODE_GAME" --daily "$2" "$CLIENT_W" "$CLIENT_H" >code) ||
      fail "code_game refused the daily puzzle"
  else
    (cd "$E2E_TMP/expect" && "$CODE_GAME" "$1" "$CLIENT_W" "$CLIENT_H" >code) ||
      fail "code_game refused the code $1"
  fi
}

# same_game WHAT: the saved game in WORK_DIR is the expected one, byte for byte.
same_game() {
  local f
  save_game
  for f in zlines.dat zcircles.dat zclicks.dat; do
    cmp -s "$WORK_DIR/$f" "$E2E_TMP/expect/$f" || fail "$1: $f differs from the code's game"
  done
}

press() { xdotool key --clearmodifiers "$1"; }

# changing KEY...: the keys, then a wait until the picture changed.
changing() {
  local before
  before=$(picture_signature)
  xdotool key --clearmodifiers "$@"
  wait_for "$E2E_LIMIT" "the picture to change after $*" picture_changed_from "$before"
}

# The code of the first puzzle, copied; the game it gives.
write_settings "$settings" ShowTime=0 Width=700 Height=560
start_game
ctrl_key c
wait_for "$E2E_LIMIT" "a code on the clipboard" clipboard_has_code
code=$(clipboard)
note "code $code"
expect_game "$code"
[ "$(cat "$E2E_TMP/expect/code")" = "$code" ] || fail "code_game gives the code $(cat "$E2E_TMP/expect/code")"
same_game "the first puzzle"

# Another puzzle, then Ctrl+V: the copied puzzle as it began.
drag_circle_one "$WORK_DIR/zcircles.dat"
changing ctrl+n
changing ctrl+v
same_game "the pasted code"

# R after a move: the puzzle as it began.
drag_circle_one "$WORK_DIR/zcircles.dat"
changing r
same_game "restart"

# A bad code: a box says so, the board stays.
xclip -quiet -selection clipboard -i <<<"NOT-A-CODE" >/dev/null 2>&1 &
owner=$!
wait_for "$E2E_LIMIT" "the bad code on the clipboard" clipboard_is NOT-A-CODE
windows_before=$(visible_windows)
ctrl_key v
wait_for "$E2E_LIMIT" "the refusal's box" new_window_since "$windows_before"
box=$NEW_WINDOW
xdotool key --clearmodifiers Return
wait_for "$E2E_LIMIT" "the box to close" window_gone "$box"
kill "$owner" 2>/dev/null
same_game "after a refused code"

# D: today's puzzle, as every program gives it.
today=$(date +%Y%m%d)
changing d
expect_game --daily "$today"
same_game "the daily puzzle"
exit_game

# The daily puzzle solved: its best time goes to DailyDate and DailyBest, the
# difficulty records stay. (A day whose solution has lines that only touch
# cannot come out without crossings; that day the keys are not looked for.)
write_settings "$settings" QuickSolve=1
start_game
changing d
changing ctrl+s
wait_for 120 "the solve to come to rest" picture_still 2
save_game
read -r n touching <<<"$("$E2E_COUNT_CROSSINGS" --touching "$WORK_DIR")" || fail "cannot count the crossings"
click_at 3 $((CLIENT_H - 3))
exit_game
if [ "$n" = 0 ]; then
  expect_settings "$settings" "DailyDate=$today" RecordEasy=4000 RecordMedium=4000 RecordHard=4000
  best=$(ini_value "$settings" DailyBest)
  [[ "$best" =~ ^[0-9]+$ ]] || fail "DailyBest is '$best'"
else
  note "today's solution has lines that only touch ($n crossings); no daily best to look for"
fi

# The code on the command line; the settings as a run without codes leaves them.
write_settings "$settings" ShowTime=0 Width=700 Height=560
start_game
exit_game
cp "$settings" "$E2E_TMP/plain.ini"
start_game "$code"
expect_game "$code"
same_game "the command line's code"
ctrl_key c
press f
exit_game
cmp -s "$settings" "$E2E_TMP/plain.ini" || fail "the settings file changed though no switch was touched"

if [ "$E2E_PROGRAM" = windows ]; then
  linux=$E2E_TMP/linux
  mkdir -p "$linux"
  write_settings "$linux/vennix.ini" ShowTime=0 Width=700 Height=500
  linux_code=$(bash "$E2E_HERE/../web/linux_code.sh" "$linux" 2>"$E2E_TMP/linux-code.log")
  status=$?
  if [ $status = 2 ]; then
    note "no Linux program to copy a code from: $(cat "$E2E_TMP/linux-code.log")"
  else
    [ $status = 0 ] || fail "the Linux program gave no code: $(cat "$E2E_TMP/linux-code.log")"
    note "the Linux program's code $linux_code"
    for f in zlines.dat zcircles.dat zclicks.dat; do cp "$linux/work/$f" "$E2E_TMP/expect/$f"; done
    write_settings "$settings" ShowTime=0 Width=900 Height=800
    start_game
    xclip -quiet -selection clipboard -i <<<"$linux_code" >/dev/null 2>&1 &
    owner=$!
    wait_for "$E2E_LIMIT" "the Linux code on the clipboard" clipboard_is "$linux_code"
    changing ctrl+v
    kill "$owner" 2>/dev/null
    same_game "the Linux program's code, pasted"
    exit_game
    start_game "$linux_code"
    same_game "the Linux program's code, on the command line"
    exit_game
  fi
fi

# F after the window shrank: a board made in a large window has circles out
# of sight once the window is made small, until F brings them all in; Ctrl+Z
# puts them back. The window is shrunk as a player would (xdotool); where the
# window system does not follow, a game saved in a large window is restored
# in a small one instead.
all_visible() {
  local n=$(($(file_size "$1") / 8 - 1)) i x y
  for ((i = 1; i <= n; i++)); do
    read -r x y <<<"$(record "$1" "$i")"
    ((x >= 20 && y >= 20 && x < CLIENT_W - 20 && y < CLIENT_H - 20)) || return 1
  done
}
client_small() {
  read_client_geometry
  ((CLIENT_W <= 400 && CLIENT_H <= 340))
}
write_settings "$settings" ShowTime=0 Width=900 Height=800
start_game
save_game
cp "$WORK_DIR/zcircles.dat" "$E2E_TMP/large.dat"
xdotool windowsize "$(game_window_id)" 360 300
if session_wait 10 client_small; then
  note "the window was shrunk to ${CLIENT_W}x$CLIENT_H"
else
  note "the window stayed ${CLIENT_W}x$CLIENT_H; restoring into a small window instead"
  exit_game
  write_settings "$settings" ShowTime=0 Width=360 Height=300
  start_game
  menu_pick "Restore Game"
  save_game
  cmp -s "$WORK_DIR/zcircles.dat" "$E2E_TMP/large.dat" || fail "the restore gave another board"
  read_client_geometry
fi
! all_visible "$E2E_TMP/large.dat" || fail "the large board fits the small window already"
changing f
save_game
all_visible "$WORK_DIR/zcircles.dat" || fail "after F a circle lies outside the ${CLIENT_W}x$CLIENT_H window"
ctrl_key z
save_game
cmp -s "$WORK_DIR/zcircles.dat" "$E2E_TMP/large.dat" || fail "Ctrl+Z after F did not put every circle back"
exit_game
