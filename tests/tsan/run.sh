#!/usr/bin/env bash
# Builds the thread checks of tests/tsan with ThreadSanitizer (CMake option KASTRO_TSAN)
# in their own build folder and runs them. Not part of the default ctest run or CI.
# Usage: tests/tsan/run.sh        (TSAN_DIR overrides the folder, default build-tsan)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TSAN_DIR:-$root/build-tsan}
targets=$(sed -n 's/^add_executable(\([A-Za-z0-9_]*\) .*/\1/p' "$root/tests/tsan/CMakeLists.txt")

cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASTRO_TSAN=ON >/dev/null
cmake --build "$out" -j3 --target $targets
# Any race report fails the run.
cd "$out" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" ctest --output-on-failure -L tsan
