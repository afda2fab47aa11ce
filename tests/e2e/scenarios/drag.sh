# Dragging a circle moves exactly that circle to where the pointer lets go,
# and what the drag left on the screen is the picture the window paints whole
# when it is shown again (the clicks and the clock in the bottom right corner
# are left out: the clock goes on).
start_game
save_game
cp "$WORK_DIR/zcircles.dat" "$E2E_TMP/before.dat"
drag_circle_one "$E2E_TMP/before.dat"
# board_without_clock FILE: the client area with its bottom right corner blacked out.
board_without_clock() {
  screenshot "$1"
  convert "$1" -fill black -draw "rectangle $((CLIENT_W - 220)),$((CLIENT_H - 110)) $CLIENT_W,$CLIENT_H" "$1"
}
sleep 0.3
board_without_clock "$E2E_TMP/dragged.png"
window=$(game_window_id)
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_for "$E2E_LIMIT" "the board shown again" board_is_drawn
sleep 0.5
board_without_clock "$E2E_TMP/shown.png"
differ=$(compare -metric AE "$E2E_TMP/dragged.png" "$E2E_TMP/shown.png" null: 2>&1)
if [ "$differ" != 0 ]; then
  # Where they differ, for the report: the box round the differing pixels.
  box=$(convert "$E2E_TMP/dragged.png" "$E2E_TMP/shown.png" -compose difference -composite \
    -threshold 0 -trim -format '%wx%h%O' info: 2>/dev/null)
  fail "$differ pixels after the drag differ from the board shown again (within $box of the" \
    "client area; the circle went from ($x, $y) to ($tx, $ty))"
fi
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
