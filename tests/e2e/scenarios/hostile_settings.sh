# Settings files that must not stop the game: a pipe in place of the settings
# file (reading it would wait for ever), and a read-only one, which Exit
# leaves as it is.
settings=$(program_settings "$GAME_DIR")
rm -f "$settings"
mkfifo "$settings"
start_game
exit_game
[ -p "$settings" ] || fail "the pipe in place of the settings file was replaced"
rm -f "$settings"

write_settings "$settings" "R=8"
chmod a-w "$settings"
before=$(od -An -tx1 "$settings")
start_game
exit_game
[ "$(od -An -tx1 "$settings")" = "$before" ] || fail "Exit rewrote the read-only settings file"
[ ! -e "$settings.tmp" ] || fail "Exit left $settings.tmp behind"
chmod u+w "$settings"

# A settings file that is a symbolic link, into a folder of the player's own:
# Exit writes the file it leads to, as a write through the link would, and
# the link stays as it was.
kept=$(dirname "$settings")/kept
mkdir -p "$kept"
write_settings "$kept/vennix.ini" "R=8"
rm -f "$settings"
ln -s kept/vennix.ini "$settings"
start_game
exit_game
[ -L "$settings" ] || fail "Exit replaced the link in place of the settings file"
[ "$(readlink "$settings")" = kept/vennix.ini ] || fail "the link now leads to $(readlink "$settings")"
[ "$(ini_value "$kept/vennix.ini" R)" = 8 ] || fail "the linked file lost R=8"
[ -n "$(ini_value "$kept/vennix.ini" QuickSolve)" ] || fail "Exit did not write through the link"
[ ! -e "$kept/vennix.ini.tmp" ] && [ ! -e "$settings.tmp" ] || fail "Exit left a .tmp behind"
rm -f "$settings"
