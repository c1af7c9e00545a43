#!/usr/bin/env bash
# Builds the fuzz targets with clang (CMake option KASTRO_FUZZ) and runs each for a while.
# Usage: tests/fuzz/run.sh [seconds per target, default 180] [target names...]
# Not part of ctest or CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-180}
shift || true
targets=("$@")
# Every target kastro_fuzz() declares, unless names are given.
((${#targets[@]})) || mapfile -t targets < <(sed -n 's/^kastro_fuzz(\([A-Za-z0-9_]*\) .*/\1/p' "$root/tests/fuzz/CMakeLists.txt")

# clang and its runtimes are not among the project's build dependencies: name them when missing.
command -v clang++ >/dev/null || { echo "run.sh: needs clang: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
[ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] ||
  { echo "run.sh: needs clang's fuzzer runtime: apt-get install libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev" >&2; exit 1; }

# -O1 as libFuzzer advises: the sanitizers' checks stay, and the instrumented
# libraries compile in markedly less time than at -O2.
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASTRO_FUZZ=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" >/dev/null
cmake --build "$out" -j3 --target $(printf '%s_fuzz ' "${targets[@]}")

# A finding stops its own target only: the others still run, and the run fails at the end.
failed=()
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  [ -d "$root/tests/fuzz/corpus/$t" ] && cp -n "$root/tests/fuzz/corpus/$t"/* "$corpus/" 2>/dev/null || true
  # the script engine starts from the conformance programs
  [ "$t" = scriptengine ] && cp -n "$root"/tests/data/scripting/conformance/*.pas "$corpus/"
  echo "== $t ($seconds s)"
  (cd "$out" && ./fuzz/${t}_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 "$corpus") || failed+=("$t")
done
((${#failed[@]} == 0)) || { echo "findings in: ${failed[*]} (inputs saved in $out as crash-*, leak-*, timeout-*)" >&2; exit 1; }
