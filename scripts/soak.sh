#!/usr/bin/env bash
# A long headless session on a store file (24 game hours by default): eggs laid and bought, every pair merged, eggs
# opened, full saves and restarts; after every game minute the store must hold exactly what the game holds and every
# invariant of play must hold. Prints the minutes checked and the memory at the start, after the first hour, at the
# end and at its peak.
#   scripts/soak.sh [GAME_HOURS] [BUILD_DIR]      (defaults: 24 hours, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-24}"
build="${2:-build}"
source scripts/test-build.sh
ensure_test_build "$build"
echo "soak: $hours game hours on $build"
QT_SOAK_HOURS="$hours" "$build/tests/quarrytail_tests" --gtest_filter='SaveSoak.*'
