#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its own folder (it reads its data there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VORLUNDE_BUILD_DIR:-$root/build}
cd "$build/game"
exec ./vorlunde "$@"
