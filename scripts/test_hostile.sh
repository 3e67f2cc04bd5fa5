#!/usr/bin/env bash
# Runs the hostile walk: every route opened against a local service that poisons its answers,
# one hostile kind a program. CTest's ordinary run (scripts/test.sh) holds it too.
#   scripts/test_hostile.sh                      every kind, in build/ (or $KAVRI_BUILD_DIR)
#   KAVRI_HOSTILE_KINDS=count-abc,count-null scripts/test_hostile.sh
#   KAVRI_WALK_ONLY=/home,/mine/follow KAVRI_HOSTILE_KINDS=count-abc scripts/test_hostile.sh
# A build folder that registers it (the default; -DKAVRI_HOSTILE_WALK=OFF does not) runs it through
# CTest (`ctest -L hostile`: the clean walk, then three shares side by side) unless kinds or
# routes are chosen; any other runs walk_tests itself. Other arguments go to walk_tests (e.g.
# --gtest_repeat=2).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${KAVRI_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${KAVRI_BUILD_TYPE:-Debug}"
fi
cmake --build "$BUILD_DIR" --target walk_tests --parallel "${KAVRI_JOBS:-$(nproc)}"
if grep -q '^KAVRI_HOSTILE_WALK:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" && [ -z "${KAVRI_HOSTILE_KINDS:-}" ] &&
   [ -z "${KAVRI_WALK_ONLY:-}" ] && [ $# -eq 0 ]; then
  cd "$BUILD_DIR"
  exec ctest -L hostile --output-on-failure --parallel 3
fi
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
export KAVRI_PICTURE_CACHE="${KAVRI_PICTURE_CACHE:-$PWD/$BUILD_DIR/picture_cache}"
exec "$BUILD_DIR/bin/walk_tests" --gtest_filter='HostileWalk.*' "$@"
