#!/usr/bin/env bash
# What the game costs the machine with a full world, under Xvfb where a window is wanted:
# - the window's share of one core while the player leaves it alone with a full Zoo walking: with the focus, behind
#   other windows (the X focus taken from it) and minimised (unmapped), some seconds each;
# - the peak memory of a full world, every environment filled to its limit and visited in turn for ten seconds, the
#   shops, the index and the settings opened between and a full save every cycle, headless and in the window.
#   scripts/window-costs.sh [SECONDS] [CYCLES] [BUILD_DIR]      (defaults: 10 seconds each, 3 cycles, build/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
cycles="${2:-3}"
build="${3:-build}"
game="$build/quarrytail"
[[ -x "$game" ]] || { echo "window-costs: build the game first (make build)" >&2; exit 2; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# The start of a played game, then 22 creatures of each environment's own levels in the environments given as
# "FIRST LAST" dino numbers.
fill() {
  echo "set GameManager.currentEggSpawnTimer 1000000"
  echo "advance 4"
  echo "press Canvas/Sihlouette/Start"
  echo "press Canvas/WatchTut/No"
  echo "set GameManager.highestDinoUnlocked 36"
  echo "set GameManager.money 100000000"
  for range in "$@"; do
    read -r first last <<<"$range"
    for i in $(seq 0 21); do echo "spawn $((first + i % (last - first + 1))) 1"; done
  done
}

# Idle: a store with a full Zoo, then the window on it in each state.
{
  fill "1 5"
  echo "call SaveManager.SaveData"
} >"$dir/zoo.txt"
"$game" --headless --prefs "$dir/zoo.db" --script "$dir/zoo.txt"
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  set -euo pipefail
  "$1" --prefs "$2/zoo.db" >/dev/null 2>&1 & pid=$!
  sleep 4
  wid=$(xwininfo -root -tree | awk "/\"Quarrytail\"/ {print \$1; exit}")
  for state in focused background minimised; do
    python3 - "$state" "$wid" <<EOF
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
w = ctypes.c_ulong(int(sys.argv[2], 0))
if sys.argv[1] == "focused":
    x.XSetInputFocus(d, w, 2, ctypes.c_ulong(0))
elif sys.argv[1] == "background":
    x.XSetInputFocus(d, ctypes.c_ulong(0), 0, ctypes.c_ulong(0))
else:
    x.XUnmapWindow(d, w)
x.XSync(d, 0)
x.XCloseDisplay(d)
EOF
    sleep 1
    read -r -a a </proc/$pid/stat
    sleep "$3"
    read -r -a b </proc/$pid/stat
    ticks=$(( (b[13] + b[14]) - (a[13] + a[14]) ))
    echo "window-costs: idle $state: $(awk -v t=$ticks -v hz=$(getconf CLK_TCK) -v s=$3 "BEGIN {printf \"%.1f\", 100 * t / hz / s}")% of one core"
  done
  kill $pid; wait $pid || true
' _ "$game" "$dir" "$seconds"

# Memory: the full world visited in turn.
{
  fill "1 5" "6 16" "18 24" "25 31" "32 35"
  echo "advance 2"
  for _ in $(seq "$cycles"); do
    for env in ZOO COUNTRY PLANET SPACE DIVINE; do
      echo "call DinoManager._EnterEnvironment $env"
      echo "advance 10"
    done
    for op in "_ToggleShop EGG" "_ToggleShop UPG" "_ToggleDex" "_ToggleDex" "_ToggleSettings" "_ToggleSettings"; do
      echo "call UIManager.$op"
      echo "advance 1"
    done
    echo "call SaveManager.SaveData"
  done
} >"$dir/world.txt"
# Runs the game with the given options and prints its peak resident memory in KB, as the kernel counted it when the
# game ended (sampling while it runs misses a short headless run).
cat >"$dir/peak.py" <<'EOF'
import os, subprocess, sys
game = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, _, usage = os.wait4(game.pid, 0)
print(usage.ru_maxrss)
EOF
headless=$(python3 "$dir/peak.py" "$game" --headless --prefs "$dir/h.db" --script "$dir/world.txt")
echo "window-costs: full world headless, peak $((headless / 1024)) MB"
windowed=$(xvfb-run -a -s "-screen 0 1366x768x24" python3 "$dir/peak.py" "$game" --prefs "$dir/w.db" --script "$dir/world.txt")
echo "window-costs: full world in the window, peak $((windowed / 1024)) MB ($windowed KB)"
