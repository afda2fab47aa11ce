#!/usr/bin/env bash
# The end-to-end tests: the real programs in one Xvfb, driven by xdotool as a
# player would. Builds nothing.
#
#   tests/e2e/run.sh [windows|linux ...]
#
# Without arguments every program whose launcher (programs/NAME.sh) exists
# and whose build is there. VENNIX_WINDOWS_BUILD (default build/windows) and
# VENNIX_NATIVE_BUILD (default build/native) choose the builds;
# VENNIX_COUNT_CROSSINGS the native checker (default: found in the native
# build). E2E_ONLY="name ..." runs only those scenarios. Prints one line per scenario and program, then "N passed, N failed";
# exits non-zero on any failure. E2E_KEEP=1 keeps the run's folder.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
export VENNIX_WINDOWS_BUILD=${VENNIX_WINDOWS_BUILD:-$root/build/windows}
export VENNIX_NATIVE_BUILD=${VENNIX_NATIVE_BUILD:-$root/build/native}

source "$here/lib.sh"

for tool in Xvfb xdotool import convert xprop; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing" >&2; exit 2; }
done

available() {
  [ -f "$here/programs/$1.sh" ] &&
    (source "$here/programs/$1.sh" && program_available)
}

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for file in "$here"/programs/*.sh; do
    name=$(basename "$file" .sh)
    available "$name" && programs+=("$name")
  done
fi
if [ ${#programs[@]} -eq 0 ]; then
  echo "e2e: no program is built" >&2
  exit 2
fi
for name in "${programs[@]}"; do
  available "$name" || { echo "e2e: program $name is not available" >&2; exit 2; }
done

count_crossings=${VENNIX_COUNT_CROSSINGS:-$VENNIX_NATIVE_BUILD/tests/e2e/count_crossings}
export E2E_COUNT_CROSSINGS=${count_crossings:-/nonexistent/count_crossings}

# One run folder: its own HOME, the Wine prefix, the sound sink, the scenarios.
run=$(mktemp -d "${TMPDIR:-/tmp}/vennix-e2e.XXXXXX")
export HOME=$run/home E2E_SOUND=$run/sound.raw
session_wine "$run/home/wineprefix"
mkdir -p "$HOME"
# Every sound the programs play lands in one file the scenarios can measure.
cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$E2E_SOUND"
  format "raw"
}
ASOUND

cleanup() {
  session_stop_xvfb
  if [ "${E2E_KEEP:-0}" = 1 ]; then echo "e2e: kept $run"; else rm -rf "$run"; fi
}
trap cleanup EXIT
session_start_xvfb "$run" || { echo "e2e: Xvfb did not start" >&2; exit 2; }

passed=0 failed=0
for name in "${programs[@]}"; do
  if ! (source "$here/programs/$name.sh" && program_setup) >"$run/setup-$name.log" 2>&1; then
    echo "FAIL setup [$name]"
    failed=$((failed + 1))
    continue
  fi
  for scenario in "$here"/scenarios/*.sh; do
    title=$(basename "$scenario" .sh)
    [[ -z "${E2E_ONLY:-}" || " $E2E_ONLY " == *" $title "* ]] || continue
    dir=$run/$name/$title
    mkdir -p "$dir/game" "$dir/work" "$dir/tmp"
    start=$SECONDS
    timeout --kill-after=15 300 bash -c '
      set -uo pipefail
      source "$1/lib.sh"
      source "$1/programs/$2.sh"
      export GAME_DIR=$3/game WORK_DIR=$3/work E2E_TMP=$3/tmp E2E_PROGRAM=$2
      trap program_stop EXIT
      rm -f "$E2E_SOUND"
      program_install "$GAME_DIR"
      [ "${E2E_TRACE:-0}" = 1 ] && { PS4="+ \${SECONDS}s "; set -x; }
      source "$4"
    ' _ "$here" "$name" "$dir" "$scenario" >"$dir/log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then
      echo "PASS $title [$name] ($((SECONDS - start))s)"
      passed=$((passed + 1))
    else
      [ $status -eq 124 ] && echo "    timed out" >>"$dir/log"
      echo "FAIL $title [$name] ($((SECONDS - start))s)"
      sed 's/^/  | /' "$dir/log"
      failed=$((failed + 1))
    fi
  done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
