# Enter, Escape and F1 do nothing; a close request ends the game like Exit.
settings=$(program_settings "$GAME_DIR")
start_game
window=$(game_window_id)
xdotool key --clearmodifiers Return Escape F1
# The game still takes shortcuts afterwards: it neither ended nor stalled.
ctrl_key h
wait_for "$E2E_LIMIT" "the circles to go" no_circles_on_board
[ "$(game_window_id)" = "$window" ] || fail "the window changed after Enter, Escape and F1"
program_close_request "$window"
program_wait_exit 120 || fail "the program did not end on a close request"
[ "$(ini_value "$settings" HideCircles)" = 1 ] || fail "the close request did not save the settings"
