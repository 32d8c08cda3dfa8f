#!/usr/bin/env bash
# The window's CPU per frame beside the minimal reference, in one X server and one run: the two programs
# take turns for a number of rounds and the medians and their ratio are printed with the load average.
#
#   bench/programs/window_pair.sh [build dir=build] [rounds=5] [seconds=5] [fps=60]
#
# Starts its own Xvfb through xvfb-run unless WINDOW_PAIR_INSIDE is set (the script re-runs itself there).
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
seconds=${3:-5}
fps=${4:-60}
if [[ -z ${WINDOW_PAIR_INSIDE:-} ]]; then
  WINDOW_PAIR_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$rounds" "$seconds" "$fps"
fi

cpu_of() { sed -n 's/^CPU per .*frame: \([0-9.]*\) ms whole process.*/\1/p'; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

echo "window CPU per frame at $fps frames a second, $rounds rounds of $seconds s; load average $(cut -d' ' -f1-3 /proc/loadavg)"
ours=() reference=()
for ((round = 1; round <= rounds; ++round)); do
  # The game's present path: a band of the screen changes and the pointer is placed over it every frame.
  o=$("$build/bench/window_measure" "$fps" "$seconds" 1 | cpu_of)
  r=$("$build/bench/quad_reference" "$fps" "$seconds" | cpu_of)
  echo "round $round: ours $o ms, reference $r ms"
  ours+=("$o") reference+=("$r")
done
mo=$(printf '%s\n' "${ours[@]}" | median)
mr=$(printf '%s\n' "${reference[@]}" | median)
echo "median CPU per frame: ours $mo ms, reference $mr ms, ratio $(awk -v a="$mo" -v b="$mr" 'BEGIN {printf "%.2f", a / b}')"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
