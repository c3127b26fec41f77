#!/usr/bin/env bash
# Kills the game at random moments while it plays and saves, a few hundred times, and checks after every kill that
# the store opens, every group of the save record is whole and no more than the last second of play was lost.
#   scripts/kill-loop.sh [ROUNDS] [BUILD_DIR]      (defaults: 300 rounds, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-300}"
build="${2:-build}"
if [[ ! -x "$build/tests/quarrytail_tests" ]]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target quarrytail quarrytail_tests
fi
echo "kill loop: $rounds rounds on $build/quarrytail"
QT_KILL_ROUNDS="$rounds" "$build/tests/quarrytail_tests" --gtest_filter='SaveKill.*'
