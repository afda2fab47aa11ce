# Dragging a circle moves exactly that circle to where the pointer lets go.
start_game
save_game
cp "$WORK_DIR/zcircles.dat" "$E2E_TMP/before.dat"
read -r x y <<<"$(record "$E2E_TMP/before.dat" 1)"
# Move circle 1 by (60, 40), or back when that would leave the client area.
dx=60 dy=40
((x + dx < CLIENT_W - 10)) || dx=-60
((y + dy < CLIENT_H - 10)) || dy=-40
drag "$x" "$y" $((x + dx)) $((y + dy))
save_game
read -r nx ny <<<"$(record "$WORK_DIR/zcircles.dat" 1)"
[ "$nx $ny" = "$((x + dx)) $((y + dy))" ] ||
  fail "circle 1 went from ($x, $y) to ($nx, $ny), not to ($((x + dx)), $((y + dy)))"
for i in 0 2 3 4 5; do
  [ "$(record "$WORK_DIR/zcircles.dat" "$i")" = "$(record "$E2E_TMP/before.dat" "$i")" ] ||
    fail "circle $i moved too"
done
read -r clicks ticks <<<"$(record "$WORK_DIR/zclicks.dat" 0)"
[ "$clicks" = 1 ] || fail "$clicks clicks after one press on a circle"
exit_game
