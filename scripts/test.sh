#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless
# (the real-window tests start their own X server through xvfb-run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VORLUNDE_BUILD_DIR:-$root/build}
# The real-window tests read screenshots of a private X server and can miss a frame on a heavily loaded
# machine; a failing test gets one more run, and a failure that repeats fails the suite.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2

# Damaged data files must never crash or hang the game: a bounded libFuzzer run over the file readers
# and the settings file, in its own clang build with AddressSanitizer and UndefinedBehaviorSanitizer.
fuzz_build=$(realpath -m "${VORLUNDE_FUZZ_BUILD_DIR:-$root/build-fuzz}")
sanitizers="-g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang-16 \
  -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_CXX_FLAGS="$sanitizers" -DVORLUNDE_FUZZ=ON -DVORLUNDE_BENCH=OFF >/dev/null
cmake --build "$fuzz_build" -j "$(nproc)" --target data_files_fuzz
fuzz_work="$fuzz_build/fuzz-run"
rm -rf "$fuzz_work" && mkdir -p "$fuzz_work/corpus"
# The files the fuzzer writes live in memory when the machine has /dev/shm.
VORLUNDE_FUZZ_SCRATCH=$(mktemp -d /dev/shm/vorlunde-fuzz-XXXXXX 2>/dev/null || mktemp -d)
export VORLUNDE_FUZZ_SCRATCH
trap 'rm -rf "$VORLUNDE_FUZZ_SCRATCH"' EXIT
# Crash reports name source lines when a symbolizer is at hand (clang 14's serves clang 16's runtime).
symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
if [[ -n "$symbolizer" ]]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi
# New inputs go to the scratch corpus; the seeds in the repository are only read. The fuzzer works in
# its scratch folder, so every path given to it is absolute.
"$fuzz_build/tests/fuzz/data_files_fuzz" -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$fuzz_work/" "$fuzz_work/corpus" "$root/tests/fuzz/corpus" 2>"$fuzz_work/log" \
  || { tail -60 "$fuzz_work/log"; echo "test: the data-file fuzzer found a crash (see $fuzz_work)" >&2; exit 1; }
grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$fuzz_work/log" || true
echo "test: data-file fuzzer ran 60 s without a crash"
