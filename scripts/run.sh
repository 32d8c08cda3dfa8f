#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from its own folder (it reads its data there).
# Until the game's main flow is built, this starts the runtime demonstration (vorlunde_demo) instead:
# the window, drawing, hardware images, a sound on each click and the pointer; Esc ends it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${VORLUNDE_BUILD_DIR:-$root/build}
cd "$build/game"
if [[ -z "${DISPLAY:-}" ]]; then
  echo "run: no X display (DISPLAY is not set); try: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
exec ./vorlunde_demo "$@"
