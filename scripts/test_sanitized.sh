#!/usr/bin/env bash
# Builds every target with AddressSanitizer into build-asan/ (or $KAVRI_ASAN_BUILD_DIR) and runs
# the tests there; arguments go to ctest (for example -R ColumnLifetime). The ordinary build
# runs the column lifetime cases under the sanitizer already (ColumnLifetime.UnderAddressSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${KAVRI_ASAN_BUILD_DIR:-build-asan}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVRI_SANITIZE=address
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
# Test discovery runs the programs too, so the options go to ctest's own environment.
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
