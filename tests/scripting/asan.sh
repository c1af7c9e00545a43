#!/usr/bin/env bash
# Builds the scripting test programs with AddressSanitizer (CMake option KASTRO_ASAN)
# in their own build folder and runs each one whole. Not part of the default run or CI.
# Usage: tests/scripting/asan.sh [test_scripting_engine ...]   (ASAN_DIR: folder, default build-asan)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${ASAN_DIR:-$root/build-asan}
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(test_scripting_engine test_scripting_bindings test_scripting test_scripting_pdf test_scripting_ui)

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASTRO_ASAN=ON >/dev/null
cmake --build "$out" -j2 --target "${programs[@]}"
# Leaks inside the font library are its own (asan.supp, which needs the full stacks of
# fast_unwind_on_malloc=0); any other report fails the run.
export ASAN_OPTIONS="detect_leaks=1 halt_on_error=1 fast_unwind_on_malloc=0 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/scripting/asan.supp print_suppressions=0 ${LSAN_OPTIONS:-}"
export LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=offscreen
cd "$out/tests"
for p in "${programs[@]}"; do
  echo "== $p"
  bash "$root/scripts/with-display.sh" "./$p" --gtest_brief=1
done
