# Restore Game: with a file missing nothing changes; a whole set brings its
# board back.
start_game
save_game
mkdir -p "$E2E_TMP/a" "$E2E_TMP/b"
cp "$WORK_DIR"/z*.dat "$E2E_TMP/a/"
ctrl_key n
save_game
cp "$WORK_DIR"/z*.dat "$E2E_TMP/b/"
cmp -s "$E2E_TMP/a/zcircles.dat" "$E2E_TMP/b/zcircles.dat" && fail "New Game kept the board"

# Game A's board and lines without its counters: Restore must not load them.
rm -f "$WORK_DIR"/z*.dat
cp "$E2E_TMP/a/zcircles.dat" "$E2E_TMP/a/zlines.dat" "$WORK_DIR/"
menu_pick "Restore Game"
save_game
for f in zcircles.dat zlines.dat; do
  cmp -s "$WORK_DIR/$f" "$E2E_TMP/b/$f" || fail "Restore with zclicks.dat missing changed $f"
done

# The whole set of game A.
cp "$E2E_TMP/a"/z*.dat "$WORK_DIR/"
menu_pick "Restore Game"
save_game
for f in zcircles.dat zlines.dat; do
  cmp -s "$WORK_DIR/$f" "$E2E_TMP/a/$f" || fail "the restored $f is not game A's"
done
exit_game
