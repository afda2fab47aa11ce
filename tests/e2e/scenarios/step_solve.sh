# Solve without Quick Solve moves one circle after another, about one and a
# half seconds each, and leaves a board without crossings. A New Game in the
# middle of a solve leaves a fresh, scrambled board that nothing moves
# afterwards. The clock is hidden, so only the solve changes the picture.
settings=$(program_settings "$GAME_DIR")
write_settings "$settings" QuickSolve=0 ShowTime=0
start_game

# Undisturbed: five circles take about 7.5 s. The longest still moment of a
# running solve is one circle already on its place (1.5 s), so 3 s without a
# change means the solve has ended.
solve_to_rest 3
((SOLVE_TOOK >= 5)) ||
  fail "the solve came to rest after ${SOLVE_TOOK}s; one circle after another takes 7.5 s"

# Interrupted: New Game while the circles move.
ctrl_key n
wait_for "$E2E_LIMIT" "a new board with crossings" red_on_board
before=$(picture_signature)
ctrl_key s
wait_for "$E2E_LIMIT" "the solve to start moving" picture_changed_from "$before"
ctrl_key n
wait_for "$E2E_LIMIT" "a fresh board with crossings" red_on_board
picture_still 4 || fail "something moved on the new board after the solve was ended"
save_game
n=$(crossings "$WORK_DIR") || fail "cannot count the crossings of the saved game"
((n > 0)) || fail "the new board has no crossings"
exit_game
