# Ctrl+H, Ctrl+L and the difficulty items change what vennix.ini holds at exit.
settings=$(program_settings "$GAME_DIR")
start_game
ctrl_key h
wait_for "$E2E_LIMIT" "the circles to go" no_circles_on_board
ctrl_key l
menu_pick Medium
exit_game
expect_settings "$settings" HideCircles=1 ShowCrossList=1 CircleCount=8 LineCount=20

# Again, from those settings: Hard, and both switches back off.
start_game
(($(colour_count "$E2E_TMP/first.png" 173 216 230) == 0)) ||
  fail "circles are drawn although HideCircles was saved as 1"
ctrl_key h
ctrl_key l
menu_pick Hard
exit_game
expect_settings "$settings" HideCircles=0 ShowCrossList=0 CircleCount=12 LineCount=30

# And Easy brings the first difficulty back.
start_game
menu_pick Easy
exit_game
expect_settings "$settings" CircleCount=5 LineCount=12
