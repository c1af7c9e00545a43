#!/usr/bin/env bash
# Installs, configures, builds and runs every test. Exits non-zero on any failure.
# Extra arguments go to ctest (for example: scripts/test.sh -L foundation).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# A program a test calls but the machine lacks is named here, not met as a failing test.
bash scripts/check-test-tools.sh
export LIBGL_ALWAYS_SOFTWARE=1
cd "${BUILD_DIR:-build}"
bash ../scripts/with-display.sh ctest --output-on-failure -j "$(nproc)" "$@"
