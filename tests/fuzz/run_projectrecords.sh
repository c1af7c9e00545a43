#!/usr/bin/env bash
# Builds the project-record fuzz target (model catalogue, project description) with
# clang's libFuzzer and runs it. Usage: tests/fuzz/run_projectrecords.sh [seconds]
# (default 180). Not part of ctest or CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${FUZZ_DIR:-$root/build-fuzz}
objects=$out/projectrecords_objects
mkdir -p "$out/projectrecords_corpus" "$objects"
cp -n "$root"/tests/fuzz/projectrecords_corpus/* "$out/projectrecords_corpus/" 2>/dev/null || true
flags=(-std=c++20 -g -O1 -I"$root")
# Foundation goes into an archive, so only the units the records need are linked
# (a unit this clang cannot compile is left out with a note).
rm -f "$objects"/*.o "$objects/libfoundation.a"
for source in "$root"/foundation/*.cpp; do
  name=$(basename "$source" .cpp)
  clang++ "${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined -c "$source" -o "$objects/$name.o" 2>/dev/null ||
    echo "  left out: foundation/$name.cpp"
done
ar rcs "$objects/libfoundation.a" "$objects"/*.o
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined "$root/tests/fuzz/projectrecords_fuzz.cpp" \
  "$root"/projectfiles/*.cpp "$objects/libfoundation.a" -lpugixml -o "$out/projectrecords_fuzz" 2>&1 | sed 's/^/  /'
cd "$out"
./projectrecords_fuzz -max_total_time="${1:-180}" -max_len=4096 -timeout=5 projectrecords_corpus
