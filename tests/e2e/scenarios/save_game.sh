# Save Game writes the board of the current Easy game in three files.
start_game
save_game
[ "$(file_size "$WORK_DIR/zcircles.dat")" = 48 ] ||
  fail "zcircles.dat has $(file_size "$WORK_DIR/zcircles.dat") bytes, not 48 (5 circles)"
lines=$(($(file_size "$WORK_DIR/zlines.dat") / 8 - 1))
((lines >= 2 && lines <= 12)) || fail "zlines.dat holds $lines lines"
[ "$(($(file_size "$WORK_DIR/zlines.dat") % 8))" = 0 ] || fail "zlines.dat is not whole records"
read -r c1 c2 <<<"$(record "$WORK_DIR/zlines.dat" 0)"
[ "$c1 $c2" = "0 0" ] || fail "line record 0 is $c1 $c2"
for ((i = 1; i <= lines; i++)); do
  read -r c1 c2 <<<"$(record "$WORK_DIR/zlines.dat" "$i")"
  ((c1 >= 1 && c1 <= 5 && c2 >= 1 && c2 <= 5 && c1 != c2)) || fail "line $i joins $c1 and $c2"
done
read -r clicks ticks <<<"$(record "$WORK_DIR/zclicks.dat" 0)"
[ "$clicks" = 0 ] || fail "clicks $clicks before any click"
((ticks >= 0)) || fail "ticks $ticks"
n=$(crossings "$WORK_DIR") || fail "cannot count the crossings of the saved game"
((n >= 1)) || fail "the saved board has $n crossings"
exit_game
