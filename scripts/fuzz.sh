#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset, clang) and runs each for
# a bounded time, starting from its seed corpus in fuzz/corpus/<target>/.
# An optional argument gives the seconds per target (default 60).
#
# New inputs go to build/fuzz/corpus/<target>/, so the seeds in the
# repository stay as they are. An input that crashes a target is saved as
# build/fuzz/crashes/<target>-crash-<sha1> (or -leak-, -timeout-, -oom-);
# rerun it with build/fuzz/fuzz/<target> <file>. The script fails when any
# target found one.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

crashes=build/fuzz/crashes
mkdir -p "$crashes"
failed=()
for target in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "== $name: ${seconds} s"
  if ! "$target" "$corpus" "fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/$name-" -print_final_stats=1 >"build/fuzz/$name.log" 2>&1; then
    tail -n 60 "build/fuzz/$name.log"
    failed+=("$name")
  else
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "build/fuzz/$name.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}; the inputs are in $crashes/:" >&2
  ls -1 "$crashes" >&2
  exit 1
fi
echo "Fuzzing: no faults in $(ls build/fuzz/fuzz/*_fuzz | wc -l) targets."
