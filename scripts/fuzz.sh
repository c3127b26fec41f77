#!/usr/bin/env bash
# Runs each libFuzzer target for a set time from its seed corpus (tests/fuzz/<target>/), in a fresh work corpus so that
# the time holds; prints the executions of each and stops with status 1 when any target found a crash, a leak or a
# hang (the input is kept under BUILD_DIR/findings/: add it to the suite as a regression case).
#   scripts/fuzz.sh [SECONDS_EACH] [BUILD_DIR]      (defaults: 60 seconds, build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build-fuzz}"
found=0
for target in content console store; do
  corpus="$build/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$build/findings"
  log="$build/fuzz-$target.log"
  echo "fuzz: $target for $seconds s"
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" "tests/fuzz/$target" >"$log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') executions, no finding"
  else
    found=1
    echo "fuzz: $target FOUND A FAULT (see $log and $build/findings/):"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5
  fi
done
exit "$found"
