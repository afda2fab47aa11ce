# Restore Game with the largest board the game builds (1000 circles, 3000
# lines): it comes back and the window goes on answering. A board one circle
# larger, and a zlines.dat of 3 GiB (sparse: it takes no room), are refused
# and leave that board as it was.
python3 - "$E2E_TMP" <<'PY'
import random, struct, sys
random.seed(7)
def board(folder, circles, lines):
    with open(f"{folder}/zcircles.dat", "wb") as f:
        f.write(struct.pack("<2i", 0, 0))
        for _ in range(circles):
            f.write(struct.pack("<2i", random.randint(20, 680), random.randint(20, 480)))
    with open(f"{folder}/zlines.dat", "wb") as f:
        f.write(struct.pack("<2i", 0, 0))
        for _ in range(lines):
            f.write(struct.pack("<2i", random.randint(1, circles), random.randint(1, circles)))
    with open(f"{folder}/zclicks.dat", "wb") as f:
        f.write(struct.pack("<2i", 7, 40))
import os
for name, circles, lines in (("largest", 1000, 3000), ("larger", 1001, 3000)):
    os.makedirs(f"{sys.argv[1]}/{name}", exist_ok=True)
    board(f"{sys.argv[1]}/{name}", circles, lines)
PY
start_game
cp "$E2E_TMP"/largest/z*.dat "$WORK_DIR/"
menu_pick "Restore Game"
save_game
for f in zcircles.dat zlines.dat; do
  cmp -s "$WORK_DIR/$f" "$E2E_TMP/largest/$f" || fail "the largest board did not come back whole ($f)"
done

cp "$E2E_TMP"/larger/z*.dat "$WORK_DIR/"
menu_pick "Restore Game"
save_game
cmp -s "$WORK_DIR/zcircles.dat" "$E2E_TMP/largest/zcircles.dat" ||
  fail "a board of 1001 circles was restored"

truncate -s 3G "$WORK_DIR/zlines.dat"
menu_pick "Restore Game"
save_game
cmp -s "$WORK_DIR/zlines.dat" "$E2E_TMP/largest/zlines.dat" ||
  fail "a zlines.dat of 3 GiB was restored"
exit_game
