#!/usr/bin/env bash
# A stage of the real game in the real window under Xvfb: frames presented and shown each second.
#
#   bench/programs/stage_window.sh [build dir=build] [stage=13] [seconds of play=30]
#
# A scratch game folder whose save file names the stage; xdotool chooses "Play" once the menu is up and
# the measurement stops after the given seconds of the stage (nobody shoots: every enemy stays on).
# STAGE_WINDOW_RECORD=FILE records the run's journal there, as the game does; the game's CPU seconds
# printed at the end compare the two.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
stage=${2:-13}
seconds=${3:-30}
if [[ -z ${STAGE_WINDOW_INSIDE:-} ]]; then
  STAGE_WINDOW_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$stage" "$seconds"
fi

source "$(dirname "$0")/scratch_game.sh"
folder=$(scratch_game_folder "$build" "$stage" 90)
trap 'rm -rf "$folder"' EXIT

cd "$folder"
record=()
if [[ -n ${STAGE_WINDOW_RECORD:-} ]]; then record=(--record "$STAGE_WINDOW_RECORD"); fi
"$build/bench/stage_window_measure" "${record[@]}" -loadlevel > "$folder/counts.txt" &
game=$!
# The menu is up some eight seconds after the start, later on a busy machine; a held button over "Play"
# chooses it, again until the counts name the stage.
sleep 10
for attempt in $(seq 20); do
  xdotool mousemove 400 160 mousedown 1
  sleep 0.3
  xdotool mouseup 1 mousemove 780 580
  sleep 2
  if grep -q 'stage [1-9]' "$folder/counts.txt"; then break; fi
done
sleep $((seconds + 6))
# utime and stime, in clock ticks, of the whole game process (all its threads)
cpu=$(awk '{print ($14 + $15)}' "/proc/$game/stat" 2>/dev/null || echo 0)
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "game CPU seconds $(awk -v t="$cpu" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}')"
cat "$folder/counts.txt"
