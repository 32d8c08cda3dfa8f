#!/usr/bin/env bash
# The real game's CPU in the window beside the minimal textured-quad program at the same frame rate, rounds
# interleaved in one X server: the idle main menu, then stages 8 and 13 (nobody shoots), each for the
# seconds given. CPU is the whole process's, read from /proc, so any build of the game can be measured;
# with the measuring program (the default) each interval also gives frames presented and shown a second
# and the gaps between presents.
#
#   bench/programs/game_pair.sh [build dir=build] [rounds=3] [seconds=10] [fps=90]
#   GAME=/path/to/vorlunde bench/programs/game_pair.sh ...     (another build's game, CPU only)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-3}
seconds=${3:-10}
fps=${4:-90}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z ${GAME_PAIR_INSIDE:-} ]]; then
  GAME_PAIR_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$rounds" "$seconds" "$fps"
fi
source "$here/scratch_game.sh"
game=${GAME:-$build/bench/stage_window_measure}
ticks=$(getconf CLK_TCK)

# Only the measuring program takes SIGUSR1 (closing an interval); it would end a plain game.
interval() { if [[ -z ${GAME:-} ]]; then kill -USR1 "$1" 2>/dev/null || true; fi; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
# Percent of a core the process used over `seconds`; with the measuring program, its interval line too.
measure() {
  local pid=$1 before after
  interval "$pid"
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  interval "$pid"
  awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * (b - a) / t / s}'
}

echo "CPU in % of a core at $fps frames a second, $rounds rounds of $seconds s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A all
for ((round = 1; round <= rounds; ++round)); do
  per_frame=$("$build/bench/quad_reference" "$fps" "$seconds" | sed -n 's/^CPU per frame: \([0-9.]*\) ms.*/\1/p')
  reference=$(awk -v m="$per_frame" -v f="$fps" 'BEGIN {printf "%.1f", m * f / 10}')
  line="round $round: reference $reference"
  all[reference]+="$reference "
  for stage in 8 13; do
    folder=$(scratch_game_folder "$build" "$stage" "$fps")
    (cd "$folder" && exec "$game" -loadlevel > "$folder/counts.txt" 2>/dev/null) &
    pid=$!
    probe=("$build/bench/pointer_latency" "$folder/Images/cursor.png" "$folder/Images/cursor2.png" 1)
    "${probe[@]}" 30 40 170 560 60 > /dev/null  # returns once the menu is up
    sleep 1
    menu=$(measure "$pid")
    xdotool mousemove 400 160 mousedown 1
    sleep 0.3
    xdotool mouseup 1
    "${probe[@]}" 60 150 740 560 60 > /dev/null  # and once the stage shows the pointer
    sleep 1
    play=$(measure "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    line+=", menu $menu, stage $stage $play"
    all[menu]+="$menu " all[stage$stage]+="$play "
    grep '^interval' "$folder/counts.txt" | sed -n '2p;4p' | sed "s/^/  stage $stage run: /" || true
    rm -rf "$folder"
  done
  echo "$line"
done
r=$(echo ${all[reference]} | tr ' ' '\n' | median)
for what in menu stage8 stage13; do
  m=$(echo ${all[$what]} | tr ' ' '\n' | median)
  echo "median $what: $m % against $r %, ratio $(awk -v a="$m" -v b="$r" 'BEGIN {printf "%.2f", a / b}')"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
