#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build/fuzz and runs each one for a few seconds from its seeds. Any crash,
# sanitizer report, leak or time-out fails the run; the input that caused it
# is kept in build/fuzz/findings/ and replays with `<target> <file>`.
#   FUZZ_SECONDS  seconds per target (default 10)
#   CMAKE_BUILD_PARALLEL_LEVEL  build jobs (default: every processor)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
root=$PWD
seconds=${FUZZ_SECONDS:-10}
targets=(fuzz_number_reader fuzz_settings_reader fuzz_restore fuzz_puzzle_code)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${targets[@]}"

findings=$root/build/fuzz/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"
for target in "${targets[@]}"; do
  printf -- '-- %s, %s s\n' "$target" "$seconds"
  mkdir -p "$work/$target"
  # The first folder takes what the run finds; the seeds are only read.
  if ! TMPDIR="$work" "$root/build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$work/$target" "$root/tests/fuzz/seeds/$target" >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log" >&2
    echo "$target failed; the input is in $findings" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
done
echo "fuzzing found nothing"
