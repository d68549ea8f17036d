#!/usr/bin/env bash
# From a clean clone: install what is missing, build, and run every test.
# An optional argument names the preset: "default" (the usual build) or
# "asan" (AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$(nproc)"
