# Ctrl+Z puts the dragged circle back where it stood; Ctrl+Y moves it again.
start_game
save_game
cp "$WORK_DIR/zcircles.dat" "$E2E_TMP/before.dat"
drag_circle_one "$E2E_TMP/before.dat"
save_game
[ "$(record "$WORK_DIR/zcircles.dat" 1)" = "$tx $ty" ] || fail "the drag did not move circle 1 to ($tx, $ty)"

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
[ "$rx $ry" = "$tx $ty" ] || fail "after Ctrl+Y circle 1 is at ($rx, $ry), not at ($tx, $ty)"
exit_game
