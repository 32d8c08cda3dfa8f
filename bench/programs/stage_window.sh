#!/usr/bin/env bash
# A stage of the real game in the real window under Xvfb: frames presented and shown each second.
#
#   bench/programs/stage_window.sh [build dir=build] [stage=13] [seconds of play=30]
#
# A scratch game folder whose save file names the stage; xdotool chooses "Play" once the menu is up and
# the measurement stops after the given seconds of the stage (nobody shoots: every enemy stays on).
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
"$build/bench/stage_window_measure" -loadlevel > "$folder/counts.txt" &
game=$!
# The menu is up some eight seconds after the start; a held button over "Play" chooses it.
sleep 10
xdotool mousemove 400 160 mousedown 1
sleep 0.3
xdotool mouseup 1 mousemove 780 580
sleep $((seconds + 6))
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$folder/counts.txt"
