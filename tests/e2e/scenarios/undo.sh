# Ctrl+Z puts the dragged circle back where it stood; Ctrl+Y moves it again.
start_game
save_game
cp "$WORK_DIR/zcircles.dat" "$E2E_TMP/before.dat"
read -r x y <<<"$(record "$E2E_TMP/before.dat" 1)"
dx=60 dy=40
((x + dx < CLIENT_W - 10)) || dx=-60
((y + dy < CLIENT_H - 10)) || dy=-40
drag "$x" "$y" $((x + dx)) $((y + dy))
save_game
[ "$(record "$WORK_DIR/zcircles.dat" 1)" = "$((x + dx)) $((y + dy))" ] ||
  fail "the drag did not move circle 1 to ($((x + dx)), $((y + dy)))"

ctrl_key z
save_game
read -r ux uy <<<"$(record "$WORK_DIR/zcircles.dat" 1)"
[ "$ux $uy" = "$x $y" ] || fail "after Ctrl+Z circle 1 is at ($ux, $uy), not back at ($x, $y)"
cmp -s "$WORK_DIR/zcircles.dat" "$E2E_TMP/before.dat" || fail "Ctrl+Z moved other circles too"
read -r clicks ticks <<<"$(record "$WORK_DIR/zclicks.dat" 0)"
[ "$clicks" = 1 ] || fail "$clicks clicks after one press and an undo"

ctrl_key y
save_game
read -r rx ry <<<"$(record "$WORK_DIR/zcircles.dat" 1)"
[ "$rx $ry" = "$((x + dx)) $((y + dy))" ] ||
  fail "after Ctrl+Y circle 1 is at ($rx, $ry), not at ($((x + dx)), $((y + dy)))"
exit_game
