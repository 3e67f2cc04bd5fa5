#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR="${KAVRI_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# Two test programs a core: much of a test's time is spent waiting for the local service on
# loopback, so one a core leaves the processors idle (on two cores 221 s against 364 s).
status=0
ctest --output-on-failure --parallel "$(($(nproc) * 2))" --timeout 300 || status=$?
if [ "$status" != 0 ] && [ -f Testing/Temporary/LastTest.log ]; then
    # The whole output of a failed test is long and a log reader may keep only its two ends:
    # repeat why each one failed where the end of the log will show it.
    echo "---- why the failed tests failed ----"
    grep -a -E -A4 ': Failure$|\[walk\].* FAULT$|Segmentation|AddressSanitizer|Timeout|terminate called' \
        Testing/Temporary/LastTest.log | cut -c1-400 | tail -n 80 || true
fi
exit "$status"
