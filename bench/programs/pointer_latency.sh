#!/usr/bin/env bash
# Pointer latency of the real game under Xvfb: the game's pointer picture following XTest moves, 50 moves
# (or as many as asked) at the main menu and then in a stage, at the frame rate given.
#
#   bench/programs/pointer_latency.sh [build dir=build] [fps=90] [moves=50] [stage=8]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
fps=${2:-90}
moves=${3:-50}
stage=${4:-8}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${POINTER_LATENCY_INSIDE:-} ]]; then
  POINTER_LATENCY_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$fps" "$moves" "$stage"
fi
source "$here/scratch_game.sh"
folder=$(scratch_game_folder "$build" "$stage" "$fps")
trap 'rm -rf "$folder"' EXIT
cd "$folder"
"$build/game/vorlunde" -loadlevel > /dev/null 2>&1 &
game=$!
probe=("$build/bench/pointer_latency" "$folder/Images/cursor.png" "$folder/Images/cursor2.png" "$moves")
echo "pointer latency at $fps frames a second; load average $(cut -d' ' -f1-3 /proc/loadavg)"
# The menu: the strip left of the entries, where hovering changes nothing else. The first move waits for
# the menu to come up.
echo -n "menu: "
"${probe[@]}" 30 40 170 560 60 | tail -1
xdotool mousemove 400 160 mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 1
echo -n "stage $stage: "
"${probe[@]}" 60 150 740 560 60 | tail -1
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
