#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# Paths inside the tree hash as relative ones, so every clone and worktree shares ccache hits.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# Precompiled headers: ccache cannot see macros or time stamps behind them, so it
# must be told to trust the header's contents, or nothing would ever hit.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# One tree with debug information fills ccache's default 5 GB alone; a second branch
# would then evict the first, and the next clone would start cold.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-15G}
# Qt Test defines the test folders' paths on every test program's command line, for
# macros (QFINDTESTDATA, QTEST_MAIN) that no file here uses: left in the hash, they
# would keep a clone in another folder from hitting the cache.
export CCACHE_IGNOREOPTIONS='-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*'
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
