# Window places and sizes in a hand-edited settings file beyond what the
# screen can show: the game still starts, keeps its window within what the
# window system can hold, and brings a window wholly off the screen onto it.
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

# A place wholly off the screen, on any side, comes onto the screen at its
# nearest edge, with the size asked for, and is written back from there; a
# window partly on the screen stays where it was put.
for row in "-100000 100000 300 200 moved" "100000 100000 300 200 moved" \
  "-100000 -100000 400 300 moved" "-100 -50 400 300 kept"; do
  read -r asked_left asked_top asked_width asked_height expected <<<"$row"
  write_settings "$settings" Left=$asked_left Top=$asked_top Width=$asked_width Height=$asked_height
  program_start "$GAME_DIR" "$WORK_DIR"
  wait_for 120 "the window \"$GAME_TITLE\" shown" game_window_exists
  sleep 1
  read_client_geometry
  note "client at ${CLIENT_X},${CLIENT_Y} ${CLIENT_W}x${CLIENT_H} from $row"
  close_game
  program_wait_exit 120 || fail "the program did not end on the close request"
  left=$(ini_value "$settings" Left) top=$(ini_value "$settings" Top)
  width=$(ini_value "$settings" Width) height=$(ini_value "$settings" Height)
  note "Exit wrote Left=$left Top=$top Width=$width Height=$height"
  ((width == asked_width && height == asked_height)) ||
    fail "Exit wrote ${width}x${height} from ${asked_width}x${asked_height}"
  if [ "$expected" = kept ]; then
    ((left == asked_left && top == asked_top)) ||
      fail "a window partly on the screen moved from $asked_left,$asked_top to $left,$top"
  else
    ((left >= 0 && top >= 0 && left + width <= SCREEN_W && top + height <= SCREEN_H)) ||
      fail "Left=$left Top=$top from $asked_left, $asked_top: not on the ${SCREEN_W}x${SCREEN_H} screen"
    # At the edge nearest to where it was asked for.
    if ((asked_left > 0)); then ((left + width == SCREEN_W)); else ((left == 0)); fi ||
      fail "Left=$left is not at the screen's edge nearest to $asked_left"
    if ((asked_top > 0)); then ((top + height == SCREEN_H)); else ((top == 0)); fi ||
      fail "Top=$top is not at the screen's edge nearest to $asked_top"
  fi
done
