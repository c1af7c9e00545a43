#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them (all, or those named).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-bench} BUILD_TYPE=Release
bash scripts/build.sh
export LIBGL_ALWAYS_SOFTWARE=1
for b in "$BUILD_DIR"/bench/bench_*; do
  name=$(basename "$b")
  if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx "${name#bench_}"; then
    echo "== $name"
    bash scripts/with-display.sh "$b"
  fi
done
