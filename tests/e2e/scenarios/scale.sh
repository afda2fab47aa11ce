# One settings file, the desktop at scale 1 and at scale 2 (GDK_SCALE, which
# only the Linux program follows): the same window in logical pixels, the
# same numbers written back, and at scale 2 a picture drawn with the device's
# pixels rather than doubled ones.
settings=$(program_settings "$GAME_DIR")

# start_at SCALE: starts the game on the settings file, records the client
# area's geometry in device pixels and a screenshot, and exits.
start_at() {
  write_settings "$settings" Left=100 Top=100 Width=300 Height=200 HideCircles=1
  GDK_SCALE=$1 start_game
  geometry[$1]="$CLIENT_X $CLIENT_Y $CLIENT_W $CLIENT_H"
  note "scale $1: client ${geometry[$1]}"
  screenshot "$E2E_TMP/scale$1.png"
  exit_game
  local key expected=(100 100 300 200) i=0
  for key in Left Top Width Height; do
    [ "$(ini_value "$settings" $key)" = "${expected[$i]}" ] ||
      fail "scale $1: Exit wrote $key=$(ini_value "$settings" $key), not ${expected[$i]}"
    i=$((i + 1))
  done
}

# blended FILE W H: pixels of the top-left W x H that blend the board's grey
# with the text's black (grey, neither of the two). Lines beneath the text
# blend with colours of their own and are not counted.
blended() {
  convert "$1" -crop "${2}x${3}+0+0" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 == $4 && $4 == $5 && $3 != 211 && $3 != 0 { n++ } END { print n + 0 }'
}

declare -A geometry
start_at 1
start_at 2
read -r x1 y1 w1 h1 <<<"${geometry[1]}"
read -r x2 y2 w2 h2 <<<"${geometry[2]}"
if [ "${geometry[2]}" = "${geometry[1]}" ]; then
  # The Windows program draws at scale 1 whatever GDK_SCALE says; the Linux
  # one must follow it.
  [ "$E2E_PROGRAM" != linux ] || fail "at GDK_SCALE=2 the client is ${geometry[2]}, as at scale 1"
  note "the program draws at scale 1 whatever GDK_SCALE says"
else
  [ "$x2 $y2 $w2 $h2" = "$((2 * x1)) $((2 * y1)) $((2 * w1)) $((2 * h1))" ] ||
    fail "at scale 2 the client is ${geometry[2]}, not twice ${geometry[1]}"
  # The word "Nodes:" at the top-left is the same on every board (whose
  # circles are hidden, so that none lies under it). Its edges
  # are twice as long at scale 2; drawn with the device's pixels its blended
  # edge pixels are about twice as many too, where a doubled picture has four
  # times as many and a stretched one more still.
  one=$(blended "$E2E_TMP/scale1.png" 115 30)
  two=$(blended "$E2E_TMP/scale2.png" 230 60)
  note "blended edge pixels of \"Nodes:\": $one at scale 1, $two at scale 2"
  ((one > 100 && two < 3 * one)) || fail "the picture at scale 2 is not sharp ($one, $two)"
fi
