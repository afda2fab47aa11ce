# Dragging a circle moves exactly that circle to where the pointer lets go.
start_game
save_game
cp "$WORK_DIR/zcircles.dat" "$E2E_TMP/before.dat"
drag_circle_one "$E2E_TMP/before.dat"
save_game
read -r nx ny <<<"$(record "$WORK_DIR/zcircles.dat" 1)"
[ "$nx $ny" = "$tx $ty" ] || fail "circle 1 went from ($x, $y) to ($nx, $ny), not to ($tx, $ty)"
for i in 0 2 3 4 5; do
  [ "$(record "$WORK_DIR/zcircles.dat" "$i")" = "$(record "$E2E_TMP/before.dat" "$i")" ] ||
    fail "circle $i moved too"
done
read -r clicks ticks <<<"$(record "$WORK_DIR/zclicks.dat" 0)"
[ "$clicks" = 1 ] || fail "$clicks clicks after one press on a circle"
exit_game
