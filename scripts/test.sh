#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless
# (the real-window tests start their own X server through xvfb-run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VORLUNDE_BUILD_DIR:-$root/build}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
