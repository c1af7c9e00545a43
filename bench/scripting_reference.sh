#!/usr/bin/env bash
# Builds the script benchmark's workloads with Free Pascal (-O2), the language's
# reference compiler, and runs the benchmark with them, so each workload prints its
# ratio to the native build. Needs Debian's fp-compiler, used nowhere else but here
# and in tests/data/scripting/remake_expected.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v fpc >/dev/null; then
  sudo apt-get install -y fp-compiler
fi
out=${BUILD_DIR:-$root/build}/bench/scripting_reference
mkdir -p "$out"
for src in "$root"/bench/scripting/*.pas; do
  name=$(basename "$src" .pas)
  cp "$src" "$out/"
  (cd "$out" && fpc -O2 -Mdelphi -FaSysUtils,Math,DateUtils "$name.pas" >/dev/null)
done
cmake --build "${BUILD_DIR:-$root/build}" --target kastro_benchmarks -j4
SCRIPT_BENCH_REFERENCE="$out" "${BUILD_DIR:-$root/build}/bench/kastro_benchmarks" \
  --benchmark_filter='^(Workload|BoundHostCall|EventScriptAgainstLargeRegistry)' "$@"
