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
    # Each failed test's lines that say why (a failed expectation, a walk's fault, a crash), or the
    # end of its output where none does (a check script's own message).
    awk '
        /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); n = 0; out = 0; next }
        /^Output:$/ { out = 1; next }
        /^<end of output>$/ { out = 0; next }
        out && !/^-+$/ { lines[n++] = $0; next }
        /^Test Failed/ {
            print "== " name
            said = 0
            for (i = 0; i < n; i++)
                if (lines[i] ~ /: Failure$|\[walk\].* FAULT$|Segmentation|ERROR: AddressSanitizer|Timeout|terminate called/) {
                    for (j = i; j < i + 5 && j < n; j++) print substr(lines[j], 1, 400)
                    said = 1
                }
            if (!said)
                for (i = (n > 30 ? n - 30 : 0); i < n; i++) print substr(lines[i], 1, 400)
        }' Testing/Temporary/LastTest.log | tail -n 120 || true
fi
exit "$status"
