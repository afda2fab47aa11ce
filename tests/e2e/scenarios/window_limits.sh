# Window places and sizes in a hand-edited settings file beyond what the
# screen can show: the game still starts, keeps its window within what the
# window system can hold, and writes back places of the same sign.
settings=$(program_settings "$GAME_DIR")

# A close request to a window too small or too far off for the menu; it gets
# the keyboard first, as a click on it would give it.
close_game() {
  local window
  window=$(game_window_id)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  program_close_request "$window"
}
read -r SCREEN_W SCREEN_H < <(xdotool getdisplaygeometry)

# Far larger than the screen: the window is no larger than the screen and a
# frame around it (what a maximised window has on Windows), and the file is
# rewritten with that size at exit.
write_settings "$settings" Left=0 Top=0 Width=100000 Height=100000
start_game
note "client ${CLIENT_W}x${CLIENT_H} on a ${SCREEN_W}x${SCREEN_H} screen"
((CLIENT_W <= SCREEN_W + 32 && CLIENT_H <= SCREEN_H + 32)) ||
  fail "client area ${CLIENT_W}x${CLIENT_H} is larger than the ${SCREEN_W}x${SCREEN_H} screen"
((CLIENT_W > SCREEN_W / 2 && CLIENT_H > SCREEN_H / 2)) ||
  fail "client area ${CLIENT_W}x${CLIENT_H} is not the largest the screen shows"
exit_game
width=$(ini_value "$settings" Width) height=$(ini_value "$settings" Height)
((width > SCREEN_W / 2 && width <= SCREEN_W + 64 && height > SCREEN_H / 2 &&
  height <= SCREEN_H + 64)) || fail "Exit wrote ${width}x${height}"

# Zero and negative sizes: a window a player can still see and grab, never a
# single pixel.
write_settings "$settings" Left=40 Top=40 Width=0 Height=-7
program_start "$GAME_DIR" "$WORK_DIR"
wait_for 120 "the window \"$GAME_TITLE\"" game_window_exists
sleep 1
read_client_geometry
note "client ${CLIENT_W}x${CLIENT_H} from Width=0, Height=-7"
((CLIENT_W >= 60)) || fail "a client area ${CLIENT_W} pixels wide from Width=0"
close_game
program_wait_exit 120 || fail "the program did not end on the close request"
width=$(ini_value "$settings" Width) height=$(ini_value "$settings" Height)
((width >= 100 && height >= 20)) || fail "Exit wrote ${width}x${height} from Width=0, Height=-7"

# Places far off the screen on either side come back on the same side. A
# window wholly off the screen may be left unmapped by the window system, so
# it is found by its title whether it shows or not, and asked to close as
# the title bar's button would.
any_game_window() { xdotool search --name "^${GAME_TITLE//./\\.}\$" 2>/dev/null | head -1; }
game_window_made() { [ -n "$(any_game_window)" ]; }
write_settings "$settings" Left=-100000 Top=100000 Width=300 Height=200
program_start "$GAME_DIR" "$WORK_DIR"
wait_for 120 "the window \"$GAME_TITLE\"" game_window_made
sleep 2
python3 "$(dirname "${BASH_SOURCE[0]}")/../../../packaging/close_window.py" "$(any_game_window)" ||
  true
program_wait_exit 120 || fail "the program did not end on the close request"
left=$(ini_value "$settings" Left) top=$(ini_value "$settings" Top)
note "Left=$left Top=$top from -100000, 100000"
((left < -SCREEN_W && top > SCREEN_H)) || fail "Exit wrote Left=$left Top=$top from -100000, 100000"
