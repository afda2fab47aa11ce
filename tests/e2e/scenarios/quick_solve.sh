# Ctrl+S with Quick Solve solves the board; a click on the solved board
# completes the game, plays the whole sound and sets the Easy record.
settings=$(program_settings "$GAME_DIR")
write_settings "$settings" QuickSolve=1
start_game
# All circles move together in ten steps of 250 ms: 3 s still means done.
solve_to_rest 3
[ ! -s "$E2E_SOUND" ] || fail "sound was played before the completion"

click_at 5 $((CLIENT_H - 5))
wait_for "$E2E_LIMIT" "the completion sound" sound_reached 352800
[ "$(file_size "$E2E_SOUND")" = 352800 ] ||
  fail "the sound sink got $(file_size "$E2E_SOUND") bytes, not 352800"
exit_game
record=$(ini_value "$settings" RecordEasy)
((record < 4000)) || fail "RecordEasy is $record after a completed game"
