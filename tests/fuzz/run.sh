#!/usr/bin/env bash
# Builds the formula engine's fuzz target with clang's libFuzzer and runs it.
# Usage: tests/fuzz/run.sh [seconds]   (default 180). Not part of ctest or CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_DIR:-$root/build-fuzz}
mkdir -p "$out/corpus"
cp -n "$root"/tests/fuzz/corpus/* "$out/corpus/" 2>/dev/null || true
src=(expressionwords expressionfunctions expressionparser myexpressionparser systemconstants textlines numtext paths)
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/tests/fuzz/expressionparser_fuzz.cpp" $(printf "$root/foundation/%s.cpp " "${src[@]}") \
  -o "$out/expressionparser_fuzz" 2>&1 | sed 's/^/  /'
cd "$out"
./expressionparser_fuzz -max_total_time="${1:-180}" -max_len=512 -timeout=5 corpus
