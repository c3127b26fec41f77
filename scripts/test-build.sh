#!/usr/bin/env bash
# Sourced by the long-running test scripts: builds the game and the test program into BUILD_DIR when they are missing.
#   ensure_test_build BUILD_DIR
ensure_test_build() {
  local build="$1"
  [[ -x "$build/tests/quarrytail_tests" ]] && return
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quarrytail quarrytail_tests
}
