# With Celebrate 0 a completed game plays nothing (the record still counts).
settings=$(program_settings "$GAME_DIR")
write_settings "$settings" QuickSolve=1 Celebrate=0
start_game
# As in the quick-solve scenario: wait for the whole solve, which ends
# without crossings, so the click completes the game.
solve_to_rest 3
click_at 5 $((CLIENT_H - 5))
exit_game
record=$(ini_value "$settings" RecordEasy)
((record < 4000)) || fail "RecordEasy is $record: the game was not completed"
[ ! -s "$E2E_SOUND" ] || fail "$(file_size "$E2E_SOUND") bytes of sound with Celebrate 0"
