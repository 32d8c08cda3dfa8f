#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its own folder (it reads and writes its data
# there). Arguments go to the game: --reset (erase progress after a confirmation) or -loadlevel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VORLUNDE_BUILD_DIR:-$root/build}
cd "$build/game"
if [[ -z "${DISPLAY:-}" ]]; then
  echo "run: no X display to open the game's window on (DISPLAY is not set)" >&2
  exit 1
fi
exec ./vorlunde "$@"
