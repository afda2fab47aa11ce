# The highlight (G) and the crossing marks (X) on and off. A run that never
# touches them leaves vennix.ini byte for byte as the run before wrote it;
# a run that changes one writes its key, and only that one.
settings=$(program_settings "$GAME_DIR")
write_settings "$settings" ShowTime=0
start_game
exit_game
cp "$settings" "$E2E_TMP/before.ini"
grep -q 'Highlight\|CrossMarks' "$E2E_TMP/before.ini" && fail "a first run wrote a switch's key"

# Keyboard play and the switches' keys touched, each switch back as it was.
start_game
keys Tab Right Escape g g x x
exit_game
cmp -s "$settings" "$E2E_TMP/before.ini" || fail "untouched switches changed vennix.ini"

# The diagonals of a square cross at (200, 200); a fifth circle keeps the
# difficulty the restore takes from the board as it was.
start_game
write_saved_game "$WORK_DIR" "100 100  300 100  300 300  100 300  500 400" "1 3  2 4" 0 0
menu_pick "Restore Game"
wait_for "$E2E_LIMIT" "the crossed board" red_on_board
xdotool mousemove $((CLIENT_X + CLIENT_W - 20)) $((CLIENT_Y + CLIENT_H / 2))
white_at_crossing() {
  screenshot "$E2E_TMP/marks.png"
  [ "$(convert "$E2E_TMP/marks.png" -format '%[hex:p{200,200}]' info:)" = FFFFFF ]
}
no_white() {
  screenshot "$E2E_TMP/marks.png"
  (($(colour_count "$E2E_TMP/marks.png" 255 255 255) == 0))
}
no_white || fail "white on the board before the marks are on"
keys x
wait_for "$E2E_LIMIT" "the mark at the crossing" white_at_crossing
# One mark, a disc of radius 6, and no other.
read -r mark_w mark_h <<<"$(bounding_box "$E2E_TMP/marks.png" 255 255 255)"
((mark_w <= 14 && mark_h <= 14)) || fail "white over ${mark_w}x${mark_h}, more than one mark"

# The highlight: circle 1 chosen by the keyboard, its line drawn wider.
screenshot "$E2E_TMP/plain.png"
plain=$(colour_count "$E2E_TMP/plain.png" 255 0 0)
keys g Tab
wider() {
  screenshot "$E2E_TMP/lit.png"
  (($(colour_count "$E2E_TMP/lit.png" 255 0 0) > plain * 6 / 5))
}
wait_for "$E2E_LIMIT" "the highlighted line" wider
keys Escape x
wait_for "$E2E_LIMIT" "the mark to go" no_white
exit_game
expect_settings "$settings" Highlight=1
[ -z "$(ini_value "$settings" CrossMarks)" ] || fail "CrossMarks, switched on and off, was written"
diff <(grep -v '^Highlight=' "$settings") "$E2E_TMP/before.ini" >&2 ||
  fail "switching the highlight changed other keys of vennix.ini"
