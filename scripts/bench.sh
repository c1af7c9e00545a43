#!/usr/bin/env bash
# Builds the benchmark program in release mode and runs its benchmarks: all, or those
# whose names match the patterns given (regular expressions, e.g. BM_ScenePick Workload).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-bench} BUILD_TYPE=Release
bash scripts/build.sh
export LIBGL_ALWAYS_SOFTWARE=1
filter=$(IFS='|'; echo "$*")
exec bash scripts/with-display.sh "$BUILD_DIR/bench/kastro_benchmarks" ${filter:+--benchmark_filter="$filter"}
