# Keyboard play through to "Graph solved!" without the mouse: on a board of
# two crossed diagonals, Tab chooses circle 1, the arrows move it out of the
# crossing, Enter ends the move, and the puzzle is solved with one click.
# Escape first takes back a move begun by mistake. Without the clock the
# picture holds still between keys.
write_settings "$(program_settings "$GAME_DIR")" ShowTime=0
start_game
write_saved_game "$WORK_DIR" "100 100  300 100  300 300  100 300" "1 3  2 4" 0 0
menu_pick "Restore Game"
wait_for "$E2E_LIMIT" "the crossed board" red_on_board
# From here on the pointer rests over an empty part of the board (the keys
# go to the window under it) and neither moves nor clicks: only keys play.
xdotool mousemove $((CLIENT_X + CLIENT_W - 20)) $((CLIENT_Y + CLIENT_H / 2))
before=$(picture_signature)

keys Tab Right Right Right Right Right
wait_for "$E2E_LIMIT" "circle 1 to move" picture_changed_from "$before"
keys Escape Return
# Circle 1 back where it was, the focus ring gone: the first picture again.
wait_for "$E2E_LIMIT" "Escape to put circle 1 back" picture_signature_is "$before"

# 300 to the right and 100 down, in steps of 24 (Shift) and 4.
keys Tab
for i in $(seq 12); do keys shift+Right; done
keys Right Right Right shift+Down shift+Down shift+Down shift+Down Down
sound_reached 1 && fail "completion ran before the move was ended"
keys Return
wait_for "$E2E_LIMIT" "the crossing to go" no_red_on_board
# Completion ran: its sound played to its end.
wait_for "$E2E_LIMIT" "the completion sound" sound_reached 352800

save_game
[ "$(record "$WORK_DIR/zcircles.dat" 1)" = "400 200" ] ||
  fail "circle 1 is at $(record "$WORK_DIR/zcircles.dat" 1), not at (400, 200)"
[ "$(record "$WORK_DIR/zcircles.dat" 2) $(record "$WORK_DIR/zcircles.dat" 3)" = \
  "300 100 300 300" ] || fail "another circle moved"
read -r clicks ticks <<<"$(record "$WORK_DIR/zclicks.dat" 0)"
[ "$clicks" = 1 ] || fail "$clicks clicks after one keyboard move (Escape's counts none)"
exit_game
