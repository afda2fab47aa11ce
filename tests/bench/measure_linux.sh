#!/usr/bin/env bash
# Measures the running Linux program on a 300-circle board with every overlay
# and the clock on, in an X server of its own (Xvfb):
#   - idle CPU: the program's user + system time from /proc/PID/stat over
#     20 s while the clock ticks and nothing else happens;
#   - pointer move -> changed pixels: vennix_latency_probe drags a circle in
#     40 steps and polls the screen around its new place after each one;
# and, on a Hard board with every overlay but the clock, how long the program
# takes from its start to its finished first picture beside a plain GTK 3
# window (vennix_start_probe, ten starts of each, taken in turn; medians).
# Usage: bash tests/bench/measure_linux.sh [BUILD_FOLDER]   (default build/native)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/native}" && pwd)
program=$build/src/platform/gtk/vennix
probe=$build/tests/bench/vennix_latency_probe
start_probe=$build/tests/bench/vennix_start_probe
plain=$build/tests/bench/vennix_plain_window
for f in "$program" "$probe" "$start_probe" "$plain"; do
  [ -x "$f" ] || { echo "build $f first (cmake --build --preset native)" >&2; exit 1; }
done

source "$root/tools/lib/session.sh"
caption=$(session_caption "$(session_version "$build")")

work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  session_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# The menu's selectable entries and the first-run settings, from the files the
# end-to-end tests hold them in (separators take no place in the menu).
expect=$root/tests/e2e/expect
mapfile -t menu_items < <(grep -v '^#' "$expect/menu.txt" | grep -vx -- -)
menu_place() {
  local i
  for i in "${!menu_items[@]}"; do
    [ "${menu_items[$i]}" = "$1" ] && echo $((i + 1)) && return 0
  done
  echo "no menu entry \"$1\" in $expect/menu.txt" >&2
  return 1
}

# first_run_settings KEY=VALUE...: the first-run settings file with those keys
# changed; false when one of them is no settings key.
first_run_settings() {
  echo '[All]'
  grep -v '^#' "$expect/settings.txt" | awk -v changes="$*" '
    BEGIN { n = split(changes, c, " "); for (i = 1; i <= n; i++) { k = c[i]; sub(/=.*/, "", k); v[k] = c[i] } }
    { k = $0; sub(/=.*/, "", k) }
    k in v { print v[k]; delete v[k]; next }
    { print }
    END { for (k in v) { print "no settings key " k >"/dev/stderr"; exit 1 } }'
}

# The program keeps its settings beside itself when that folder is writable:
# a 300-circle board in an 800 x 800 window at the screen's corner, every
# overlay and the clock on, no celebration.
cp "$program" "$work/vennix"
first_run_settings Left=0 Top=0 Width=800 Height=800 CircleCount=300 LineCount=900 \
  ShowCNumbers=1 ShowLNumbers=1 ShowCrossList=1 ShowStats=1 ShowTime=1 Celebrate=0 >"$work/vennix.ini"

session_start_xvfb "$work" || { echo "Xvfb did not start" >&2; exit 1; }

cd "$work"
./vennix >/dev/null 2>&1 &
game=$!
window_shown() { [ -n "$(session_windows "$caption" | head -1)" ]; }
session_wait 10 window_shown || { echo "the program showed no window \"$caption\"" >&2; exit 1; }
window=$(session_windows "$caption" | head -1)
sleep 3

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 20
after=$(ticks)
echo "idle CPU with the clock running, 300 circles: $(awk -v d=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "%.1f", 100 * d / (20 * hz) }') % of a core"

# Where the circles are: Save Game from the popup menu, then zcircles.dat
# holds pairs of little-endian int32 from element 0.
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "ox=" $NF } /Absolute upper-left Y/ { print "oy=" $NF }')"
place=$(menu_place "Save Game")
xdotool mousemove $((ox + 30)) $((oy + 45)) click 3
sleep 0.5
xdotool key --delay 40 $(printf 'Down %.0s' $(seq "$place")) Return
for _ in $(seq 100); do [ -s zclicks.dat ] && break; sleep 0.1; done
# The circle taken is the highest-numbered one in the middle of the board
# with no other centre within its radius: it is drawn over every other
# circle, and a press at its centre takes it and no other.
read -r cx cy < <(od -An -v -t d4 -w8 zcircles.dat | awk '
  NR > 1 { n++; x[n] = $1; y[n] = $2 }
  END {
    for (i = n; i >= 1; i--) {
      if (x[i] < 200 || x[i] > 500 || y[i] < 150 || y[i] > 650) continue
      alone = 1
      for (j = 1; j <= n; j++)
        if (j != i && (x[j] - x[i]) ^ 2 + (y[j] - y[i]) ^ 2 <= 22 ^ 2) alone = 0
      if (alone) { print x[i], y[i]; exit }
    }
  }')
"$probe" $((ox + cx)) $((oy + cy)) 40 6 | tee "${PROBE_LOG:-/dev/null}" | tail -1 | sed 's/^/pointer move -> changed pixels, 300 circles: /'

kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=

# Start to first picture: a folder of its own with a Hard board, no clock (a
# ticking clock would keep changing the picture).
mkdir "$work/start"
cp "$program" "$work/start/vennix"
sed -e 's/^CircleCount=.*/CircleCount=12/' -e 's/^LineCount=.*/LineCount=30/' \
  -e 's/^ShowTime=.*/ShowTime=0/' "$work/vennix.ini" >"$work/start/vennix.ini"
cd "$work/start"
game_times=() plain_times=()
for _ in $(seq 10); do
  game_times+=("$("$start_probe" 800 ./vennix)")
  plain_times+=("$("$start_probe" 800 "$plain")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
game_ms=$(median "${game_times[@]}")
plain_ms=$(median "${plain_times[@]}")
echo "start to first picture, Hard board: ${game_ms} ms; a plain GTK 3 window: ${plain_ms} ms;" \
  "ratio $(awk -v g="$game_ms" -v p="$plain_ms" 'BEGIN { printf "%.2f", g / p }')"
