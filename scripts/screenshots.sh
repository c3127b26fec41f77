#!/usr/bin/env bash
# The README's pictures: every console script in docs/ played in a window on a virtual screen of a phone's shape,
# each writing its own picture into docs/. Run from the repository root (make screenshots).
set -euo pipefail
build="${1:-build}"
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is not installed (make deps)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for script in docs/*.txt; do
  rm -f "$work"/prefs.db*
  xvfb-run -a -s "-screen 0 540x960x24" "$build/quarrytail" --prefs "$work/prefs.db" --seed 3 \
    --now "2026-06-01 10:00:00" --script "$script" 2>"$work/err.txt" || { cat "$work/err.txt"; exit 1; }
  echo "screenshots: $script"
done
