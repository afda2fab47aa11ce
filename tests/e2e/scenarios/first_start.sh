# First start without a settings file: the window, its board and icons, and
# the settings Exit writes.
settings=$(program_settings "$GAME_DIR")
[ ! -e "$settings" ] || fail "a settings file exists before the first start"
start_game
window=$(game_window_id)
program_has_icon "$window" || fail "the window has no 32 x 32 and 16 x 16 icons"

# The settings' default placement gives an outer size of 800 x 600; the board
# fills the whole client area inside it.
((CLIENT_W > 700 && CLIENT_W <= 800 && CLIENT_H > 500 && CLIENT_H <= 600)) ||
  fail "client area ${CLIENT_W}x${CLIENT_H} does not fit an 800 x 600 window"
screenshot "$E2E_TMP/board.png"
read -r grey_w grey_h <<<"$(bounding_box "$E2E_TMP/board.png" 211 211 211)"
[ "$grey_w $grey_h" = "$CLIENT_W $CLIENT_H" ] ||
  fail "the grey board covers ${grey_w}x${grey_h} of the ${CLIENT_W}x${CLIENT_H} client area"
grey=$(colour_count "$E2E_TMP/board.png" 211 211 211)
blue=$(colour_count "$E2E_TMP/board.png" 0 0 255)
red=$(colour_count "$E2E_TMP/board.png" 255 0 0)
circles=$(colour_count "$E2E_TMP/board.png" 173 216 230)
black=$(colour_count "$E2E_TMP/board.png" 0 0 0)
note "grey $grey, blue $blue, red $red, light blue $circles, black $black"
((blue + red > 500)) || fail "too few line pixels"
# Five circles of radius 20 are about 5 x 1100 light-blue pixels; they may overlap.
((circles > 1000)) || fail "too few light-blue circle pixels"
((black > 300)) || fail "no circle outlines or text"

# Every fresh board has a crossing, but on about one board in ten thousand
# the crossed lines are so short that their circles hide them: New Game then
# gives a board whose red lines show.
for board in 2 3; do
  ((red > 100)) && break
  note "only $red red pixels; board $board"
  before=$(picture_signature)
  ctrl_key n
  wait_for "$E2E_LIMIT" "a new board" picture_changed_from "$before"
  screenshot "$E2E_TMP/board.png"
  red=$(colour_count "$E2E_TMP/board.png" 255 0 0)
done
((red > 100)) || fail "no red (crossed) lines on a fresh board"

exit_game
text=$(ini_text "$settings") || fail "Exit wrote no $settings"
[ "$(head -1 <<<"$text")" = "[All]" ] || fail "the settings do not start with [All]"
keys=$(awk -F= 'NR > 1 && NF { print $1 }' <<<"$text" | tr '\n' ' ')
[ "$keys" = "${SETTINGS_KEYS[*]} " ] || fail "keys out of order or missing: $keys"
for i in "${!SETTINGS_KEYS[@]}"; do
  value=$(ini_value "$settings" "${SETTINGS_KEYS[$i]}")
  [ "$value" = "${SETTINGS_DEFAULTS[$i]}" ] ||
    fail "${SETTINGS_KEYS[$i]} is '$value', not ${SETTINGS_DEFAULTS[$i]}"
done
grep -q '^MaxLoopCount= 10000$' <<<"$text" || fail "values are not written as ' 10000'"
