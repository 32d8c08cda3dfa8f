#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless
# (the real-window tests start their own X server through xvfb-run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VORLUNDE_BUILD_DIR:-$root/build}
# One rule for every pass, in run_tests: headless tests are deterministic, one run each, and any failure
# fails the suite. The real-window tests (label "window") and those timed by the wall clock (label
# "realtime") read screenshots of a private X server or real time; they judge only what holds on a busy
# machine, but an X server or a sound device starved for long can still miss a frame: one that fails is
# named with its first failure (printed above it) and gets one more run; a failure that repeats fails the
# suite.
realtime='^(window|realtime)$'
run_tests() {
  local dir=$1
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600 --label-exclude "$realtime"
  # grep reads every line (no -q), so ctest never meets a closed pipe
  ctest --test-dir "$dir" -N --label-regex "$realtime" | grep '^Total Tests: [1-9]' >/dev/null || return 0
  if ! ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600 --label-regex "$realtime"; then
    echo "test: retrying after a first failure:" >&2
    sed 's/^[0-9]*:/  /' "$dir/Testing/Temporary/LastTestsFailed.log" >&2
    ctest --test-dir "$dir" --output-on-failure --timeout 600 --label-regex "$realtime" --rerun-failed
  fi
}
run_tests "$build"

# Damaged data files, pictures, sounds and fonts must never crash or hang the game: bounded libFuzzer runs
# over the file readers and the settings file, over the picture, sound and font loaders with their real
# decoders, and over the run journal's reader, in their own clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer.
fuzz_build=$(realpath -m "${VORLUNDE_FUZZ_BUILD_DIR:-$root/build-fuzz}")
sanitizers="-g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang-16 \
  -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_CXX_FLAGS="$sanitizers" -DVORLUNDE_FUZZ=ON -DVORLUNDE_BENCH=OFF >/dev/null
cmake --build "$fuzz_build" -j "$(nproc)" --target data_files_fuzz loaders_fuzz game_input_fuzz game_input_seeds journal_fuzz
# The files the fuzzers write live in memory when the machine has /dev/shm.
VORLUNDE_FUZZ_SCRATCH=$(mktemp -d /dev/shm/vorlunde-fuzz-XXXXXX 2>/dev/null || mktemp -d)
export VORLUNDE_FUZZ_SCRATCH
trap 'rm -rf "$VORLUNDE_FUZZ_SCRATCH"' EXIT
# Crash reports name source lines when a symbolizer is at hand (clang 14's serves clang 16's runtime).
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
if [[ -n "$symbolizer" ]]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi
# New inputs go to a scratch corpus per fuzzer; the seeds in the repository are only read. The fuzzers
# work in the scratch folder, so every path given to them is absolute.
run_fuzzer() {
  local name=$1 seeds=$2 timeout=${3:-10}
  local work="$fuzz_build/fuzz-run/$name"
  rm -rf "$work" && mkdir -p "$work/corpus"
  "$fuzz_build/tests/fuzz/$name" -max_total_time=60 -timeout="$timeout" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$seeds" 2>"$work/log" \
    || { tail -60 "$work/log"; echo "test: $name found a crash (see $work)" >&2; exit 1; }
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$work/log" || true
  echo "test: $name ran 60 s without a crash"
}
run_fuzzer data_files_fuzz "$root/tests/fuzz/corpus"
run_fuzzer loaders_fuzz "$root/tests/fuzz/loader_corpus"
# The whole game on the fuzzer's mouse and keys, from the splash, over the normal build's game folder (its
# pictures, sounds and music); its first inputs are the scenario tests' scripts. One session plays up to
# 75 s of game time, which takes seconds under the sanitizers on a busy machine: a hang is a session
# still running after ten minutes.
"$fuzz_build/tests/fuzz/game_input_seeds" "$VORLUNDE_FUZZ_SCRATCH/game_seeds" "$root"/tests/fuzz/game_scripts/*.script
VORLUNDE_FUZZ_GAME_FOLDER="$build/game" run_fuzzer game_input_fuzz "$VORLUNDE_FUZZ_SCRATCH/game_seeds" 600
run_fuzzer journal_fuzz "$root/tests/fuzz/journal_corpus"

# The unit tests once more under the same sanitizers, in the fuzzers' build, by the same rule as above
# (the wall-clock ones too: the timer service's thread and the sound threads are worth the sanitizers):
# every test program but the real-window ones, which play the game and the demonstration program in an X
# server on the game folder's content, and those that need the generated game content: programs built
# with the content's generators or with the whole-game scenario harness, which plays on the game folder's
# content (its generators are tools, not the game, and would take long under the sanitizers).
sanitized=$(for program in $(ninja -C "$fuzz_build" -t targets all | sed -n 's/^\([a-z_]*_tests\): phony.*/\1/p' |
  grep -v '^cmake_' | grep -vx -e 'window_tests' -e 'menus_window_tests' | sort -u); do
  # grep reads every line (no -q): a listing cut short would fail the pipe and select the program anyway
  ninja -C "$fuzz_build" -t inputs "$program" | grep -E '^assets/|tests/support/' >/dev/null || echo "$program"
done)
cmake --build "$fuzz_build" -j "$(nproc)" --target $sanitized
for program in $sanitized; do
  run_tests "$(dirname "$(find "$fuzz_build/tests" -name "$program" -type f -perm -u+x -print -quit)")"
done
echo "test: the unit tests passed under AddressSanitizer and UndefinedBehaviorSanitizer"
