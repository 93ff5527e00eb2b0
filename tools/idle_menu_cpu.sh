#!/usr/bin/env bash
# How much of a core the game uses while it idles on its main menu under Xvfb: the CPU time of the
# game's process over 8 seconds, after 4 seconds for start-up. An idle window draws nothing, so this
# stays small.
#   tools/idle_menu_cpu.sh [path to corvenna01]
set -euo pipefail
bin=${1:-build/release/apps/corvenna01/corvenna01}
[ -x "$bin" ] || { echo "idle_menu_cpu: no program at $bin (./run play builds it)" >&2; exit 2; }
display=:$((50 + RANDOM % 40))
Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$home"' EXIT
sleep 1
HOME=$home DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" >/dev/null 2>&1 &
game=$!
sleep 4
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(cpu)
sleep 8
after=$(cpu)
kill "$game"
wait "$game" 2>/dev/null || true
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f %% of a core on the idle menu\n", 100 * t / hz / 8 }'
