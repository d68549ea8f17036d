#!/usr/bin/env bash
# From a clean clone: install what is missing, build, and start Narumo.
# Arguments are passed to the program (a script to open, /p to print it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
# Only the program and the libraries it loads: scripts/test.sh builds the
# tests and benchmarks.
cmake --build --preset default --target narumo_program
exec build/default/bin/Narumo "$@"
