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
