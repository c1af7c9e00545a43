#!/usr/bin/env bash
# Measures what a clean build costs: configures and builds the tree into a fresh
# scratch folder with the compiler cache off, then prints the CPU seconds of the
# whole build (user + system of every child), the number of compiles and the
# costliest translation units from .ninja_log.
#   scripts/build-cost.sh [scratch folder]     (JOBS=n, TOP=n; default nproc, 20)
# The scratch folder must not exist yet; it is kept so it can be looked at again.
set -euo pipefail
cd "$(dirname "$0")/.."
SCRATCH=${1:-$(mktemp -d /tmp/kastro-cost.XXXXXX)}
if [ -e "$SCRATCH" ] && [ -n "$(ls -A "$SCRATCH")" ]; then
  echo "build-cost: $SCRATCH is not empty" >&2
  exit 2
fi
JOBS=${JOBS:-$(nproc)}
TOP=${TOP:-20}
export CCACHE_DISABLE=1

# GNU time's %U/%S cover every waited-for child, so the compilers under ninja count.
/usr/bin/time -f '%U %S %e' -o "$SCRATCH.time" bash -c '
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
  cmake --build "$1" -j "$2" >"$1.log"' _ "$SCRATCH" "$JOBS"

read -r user sys wall <"$SCRATCH.time"
# .ninja_log v5: start ms, end ms, mtime, output, hash; a rebuilt output keeps its last line.
units=$(awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { ms[$4] = $2 - $1 }
  END { for (o in ms) printf "%.1f\t%s\n", ms[o] / 1000, o }' "$SCRATCH/.ninja_log")
compiles=$(printf '%s\n' "$units" | grep -c .)
compile_s=$(printf '%s\n' "$units" | awk '{ s += $1 } END { printf "%.0f", s }')

printf 'commit:        %s\n' "$(git rev-parse --short HEAD 2>/dev/null || echo none)"
printf 'jobs:          %s\n' "$JOBS"
printf 'CPU user:      %.0f s\n' "$user"
printf 'CPU system:    %.0f s\n' "$sys"
awk -v u="$user" -v s="$sys" 'BEGIN { printf "CPU total:     %.0f s (%.1f min)\n", u + s, (u + s) / 60 }'
printf 'wall:          %.0f s\n' "$wall"
printf 'compiles:      %s (%s compile-seconds wall in .ninja_log)\n' "$compiles" "$compile_s"
printf 'costliest %s units (s):\n' "$TOP"
printf '%s\n' "$units" | sort -rn | head -n "$TOP" | sed "s|^|  |"
printf 'build folder:  %s\n' "$SCRATCH"
