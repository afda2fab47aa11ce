#!/usr/bin/env bash
# Measures the running Linux program, every overlay and the clock on, in an X
# server of its own (Xvfb, a screen big enough for an 800 x 800 window at two
# device pixels a side):
#   - idle CPU on a 300-circle board: the program's user + system time from
#     /proc/PID/stat over 20 s while the clock ticks and nothing else happens;
#   - pointer move -> changed pixels in a plain GTK 3 window that follows a
#     drag with one disc (vennix_plain_drag: the least a GTK 3 program takes),
#   - pointer move -> changed pixels at 5, 8, 12, 300 and 1000 circles, and at
#     12 and 300 circles with GDK_SCALE=2: vennix_latency_probe drags a circle
#     in 40 steps and polls the screen where it goes and where it was after
#     each one, with the program's CPU time per move;
#   - memory: the program's resident size on a Hard board at its start and
#     after MEASURE_DRAG_SECONDS (240 unless given; 0 leaves it out) of drags
#     by vennix_drag_probe;
# and, on a Hard board with every overlay but the clock, how long the program
# takes from its start to its finished first picture beside a plain GTK 3
# window (vennix_start_probe, ten starts of each, taken in turn; medians).
# It builds what it needs first (the native preset, or BUILD_FOLDER as it is
# configured).
# MEASURE_PROGRAM measures another build of the program with these probes.
# MEASURE_BOARDS (words of plain 5 8 12 300 1000 12x2 300x2, the last two at
# GDK_SCALE=2, plain the yardstick below) measures only the pointer moves on
# those boards and nothing else, e.g. MEASURE_BOARDS="5 8 12" for the small
# boards.
# MEASURE_MOVES sets the pointer moves measured on each board (40 unless
# given; more give steadier medians).
# MEASURE_PUZZLES names a folder that keeps the puzzle code of each board
# measured: a board with no code there yet is a new puzzle, whose code is
# written there (needs xclip); one with a code is that puzzle again, so two
# builds can be measured on the same boards.
# Usage: bash tests/bench/measure_linux.sh [BUILD_FOLDER]   (default build/native)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
targets=(vennix vennix_latency_probe vennix_start_probe vennix_plain_window vennix_plain_drag
  vennix_drag_probe)
if [ -n "${1:-}" ]; then
  cmake --build "$1" -j6 --target "${targets[@]}" >/dev/null
else
  (cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native -j6 --target "${targets[@]}" >/dev/null)
fi
build=$(cd "${1:-$root/build/native}" && pwd)
program=${MEASURE_PROGRAM:-$build/src/platform/gtk/vennix}
probe=$build/tests/bench/vennix_latency_probe
start_probe=$build/tests/bench/vennix_start_probe
plain=$build/tests/bench/vennix_plain_window
plain_drag=$build/tests/bench/vennix_plain_drag
drag_probe=$build/tests/bench/vennix_drag_probe
for f in "$program" "$probe" "$start_probe" "$plain" "$plain_drag" "$drag_probe"; do
  [ -x "$f" ] || { echo "$f was not built" >&2; exit 1; }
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

# An X server with one screen big enough for an 800 x 800 window at two
# device pixels a side.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1800x1800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
SESSION_XVFB_PID=$!
session_wait 60 grep -q '^[0-9][0-9]*$' "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")

# start_game NAME CIRCLES LINES [ENVIRONMENT...]: the program in a folder of
# its own ($work/NAME; it keeps its settings beside itself when that folder is
# writable) with an NAME board of CIRCLES circles in an 800 x 800 window at the
# screen's corner, every overlay and the clock on, no celebration; sets game
# (its process), window, ox and oy (the window's place on the screen).
start_game() {
  local name=$1 circles=$2 lines=$3
  shift 3
  mkdir -p "$work/$name"
  cp "$program" "$work/$name/vennix"
  first_run_settings Left=0 Top=0 Width=800 Height=800 CircleCount="$circles" LineCount="$lines" \
    ShowCNumbers=1 ShowLNumbers=1 ShowCrossList=1 ShowStats=1 ShowTime=1 Celebrate=0 \
    >"$work/$name/vennix.ini"
  cd "$work/$name"
  local code=()
  [ -n "${MEASURE_PUZZLES:-}" ] && [ -s "$MEASURE_PUZZLES/$name" ] && code=("$(cat "$MEASURE_PUZZLES/$name")")
  env "$@" ./vennix "${code[@]}" >/dev/null 2>&1 &
  game=$!
  window_shown() { [ -n "$(session_windows "$caption" | head -1)" ]; }
  session_wait 20 window_shown || { echo "the program showed no window \"$caption\"" >&2; exit 1; }
  window=$(session_windows "$caption" | head -1)
  sleep 3
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "ox=" $NF } /Absolute upper-left Y/ { print "oy=" $NF }')"
  if [ -n "${MEASURE_PUZZLES:-}" ] && [ ! -s "$MEASURE_PUZZLES/$name" ]; then
    mkdir -p "$MEASURE_PUZZLES"
    xdotool windowfocus --sync "$window" key ctrl+c
    sleep 0.5
    xclip -o -selection clipboard >"$MEASURE_PUZZLES/$name" 2>/dev/null || true
  fi
}

stop_game() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
  cd "$work"
}

# take_circle SCALE [ALL]: Save Game from the popup menu, then zcircles.dat
# holds pairs of little-endian int32 from element 0. Prints the screen place
# of the circle taken: the highest-numbered one in the middle of the board
# (away from the crossover list and the clock) with no other centre within
# its radius, so it is drawn over every other circle and a press at its
# centre takes it and no other; with ALL, every circle's place.
take_circle() {
  local scale=$1 place
  place=$(menu_place "Save Game")
  rm -f zclicks.dat
  xdotool mousemove $((ox + 30 * scale)) $((oy + 45 * scale)) click 3
  sleep 0.5
  xdotool key --delay 40 $(printf 'Down %.0s' $(seq "$place")) Return
  for _ in $(seq 100); do [ -s zclicks.dat ] && break; sleep 0.1; done
  od -An -v -t d4 -w8 zcircles.dat | awk -v s="$scale" -v ox="$ox" -v oy="$oy" -v all="${2:-}" '
    NR > 1 { n++; x[n] = $1; y[n] = $2 }
    function alone(i, d,  j) {
      for (j = 1; j <= n; j++)
        if (j != i && (x[j] - x[i]) ^ 2 + (y[j] - y[i]) ^ 2 <= d ^ 2) return 0
      return 1
    }
    END {
      if (all != "") { for (i = n; i >= 1; i--) print ox + s * x[i], oy + s * y[i]; exit }
      # A small board may have no circle in the middle: then any with room
      # for the drag; a crowded one none with two radii free around it: then
      # one radius.
      for (pass = 1; pass <= 4; pass++)
        for (i = n; i >= 1; i--) {
          if (pass % 2 == 1 && (x[i] < 250 || x[i] > 560 || y[i] < 150 || y[i] > 650)) continue
          if (pass % 2 == 0 && (x[i] < 180 || x[i] > 680 || y[i] < 100 || y[i] > 680)) continue
          if (alone(i, pass <= 2 ? 44 : 22)) { print ox + s * x[i], oy + s * y[i]; exit }
        }
    }' 
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
moves=${MEASURE_MOVES:-40}
hz=$(getconf CLK_TCK)

# latency NAME CIRCLES LINES SCALE: pointer move -> changed pixels on a board
# of CIRCLES circles, with the program's CPU time per move.
latency() {
  local name=$1 circles=$2 lines=$3 scale=$4 x y before after result
  start_game "$name" "$circles" "$lines" GDK_SCALE="$scale"
  read -r x y < <(take_circle "$scale") || true
  [ -n "${x:-}" ] || { echo "no circle to take on the $name board" >&2; stop_game; return 0; }
  before=$(cpu_ticks)
  result=$("$probe" "$x" "$y" "$moves" $((6 * scale)) $((24 * scale)) | tee -a "${PROBE_LOG:-/dev/null}" | tail -1)
  after=$(cpu_ticks)
  echo "pointer move -> changed pixels, $name: $result;" \
    "CPU $(awk -v d=$((after - before)) -v hz="$hz" -v m="$moves" 'BEGIN { printf "%.1f", 1000 * d / hz / m }') ms a move"
  stop_game
}

# plain_latency: the same measurement of a plain GTK 3 window that follows a
# drag with one disc (vennix_plain_drag), the least any GTK 3 program takes.
plain_latency() {
  local result
  "$plain_drag" >/dev/null 2>&1 &
  game=$!
  plain_shown() { [ -n "$(session_windows "plain drag" | head -1)" ]; }
  session_wait 20 plain_shown || { echo "the plain window did not show" >&2; exit 1; }
  window=$(session_windows "plain drag" | head -1)
  sleep 1
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "ox=" $NF } /Absolute upper-left Y/ { print "oy=" $NF }')"
  result=$("$probe" $((ox + 300)) $((oy + 400)) "$moves" 6 24 | tail -1)
  echo "pointer move -> changed pixels, a plain GTK 3 window following a drag: $result"
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}

if [ -n "${MEASURE_BOARDS:-}" ]; then
  for board in $MEASURE_BOARDS; do
    case $board in
      5) latency "5 circles" 5 12 1 ;;
      8) latency "8 circles" 8 20 1 ;;
      12) latency "12 circles (Hard)" 12 30 1 ;;
      300) latency "300 circles" 300 900 1 ;;
      1000) latency "1000 circles" 1000 3000 1 ;;
      12x2) latency "12 circles at GDK_SCALE=2" 12 30 2 ;;
      300x2) latency "300 circles at GDK_SCALE=2" 300 900 2 ;;
      plain) plain_latency ;;
      *) echo "no board \"$board\" to measure (plain 5 8 12 300 1000 12x2 300x2)" >&2; exit 2 ;;
    esac
  done
  exit 0
fi

start_game idle 300 900
before=$(cpu_ticks)
sleep 20
after=$(cpu_ticks)
echo "idle CPU with the clock running, 300 circles: $(awk -v d=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "%.1f", 100 * d / (20 * hz) }') % of a core"
stop_game

plain_latency
latency "5 circles" 5 12 1
latency "8 circles" 8 20 1
latency "12 circles (Hard)" 12 30 1
latency "300 circles" 300 900 1
latency "1000 circles" 1000 3000 1
latency "12 circles at GDK_SCALE=2" 12 30 2
latency "300 circles at GDK_SCALE=2" 300 900 2

# Memory over a long session: the resident size of a Hard board's program at
# its start and after minutes of drags that give its lines ever new shapes.
drag_seconds=${MEASURE_DRAG_SECONDS:-240}
if [ "$drag_seconds" != 0 ]; then
  start_game memory 12 30
  rss() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status"; }
  mapfile -t places < <(take_circle 1 all)
  sleep 2
  rss_start=$(rss)
  # shellcheck disable=SC2048,SC2086 # each place is two words
  "$drag_probe" "$drag_seconds" ${places[*]} >/dev/null
  sleep 2
  echo "memory, Hard board: ${rss_start} MB at the start, $(rss) MB after ${drag_seconds} s of drags"
  stop_game
fi

# Start to first picture: a folder of its own with a Hard board, no clock (a
# ticking clock would keep changing the picture).
mkdir "$work/start"
cp "$program" "$work/start/vennix"
sed -e 's/^CircleCount=.*/CircleCount=12/' -e 's/^LineCount=.*/LineCount=30/' \
  -e 's/^ShowTime=.*/ShowTime=0/' "$work/idle/vennix.ini" >"$work/start/vennix.ini"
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
