#!/usr/bin/env bash
# Installs, builds and starts Kastro from the build's program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target kastro program_data
cd "${BUILD_DIR:-build}/bin"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" ./kastro "$@"
fi
exec ./kastro "$@"
