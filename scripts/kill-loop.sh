#!/usr/bin/env bash
# Kills the game at random moments while it buys, merges, taps, saves and erases, a thousand times, starting it
# again after every kill: the restarted game must hold exactly the last state another program saw committed, and that
# state one the game was in. Also checks that a game which never commits fails the same test.
#   scripts/kill-loop.sh [ROUNDS] [BUILD_DIR]      (defaults: 1000 rounds, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-1000}"
build="${2:-build}"
source scripts/test-build.sh
ensure_test_build "$build"
echo "kill loop: $rounds kills with restarts on $build/quarrytail"
QT_KILL_ROUNDS="$rounds" "$build/tests/quarrytail_tests" --gtest_filter='SaveKill.*'
