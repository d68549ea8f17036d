#!/usr/bin/env bash
# Builds the benchmarks (default preset), writes the benchmark script
# (bench/make_script.py), runs every benchmark and the start-up timing
# (bench/startup.py) once, then prints each figure beside its reference from
# the same run as a ratio. Arguments are passed to every Google Benchmark
# executable (e.g. --benchmark_min_time=1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target codepage_bench command_insertion_bench editor_bench dialog_entry_bench \
  preview_bench timeline_bench Narumo minimal_window
out=build/bench
mkdir -p "$out"
bench/make_script.py "$out/script.wrd"
bench/make_script.py --all-commands "$out/commands.wrd"
for worst in long-line empty-lines many-commas; do
  bench/make_script.py "--$worst" "$out/$worst.wrd"
done
export NARUMO_BENCH_SCRIPT=$PWD/$out/script.wrd NARUMO_BENCH_COMMANDS_SCRIPT=$PWD/$out/commands.wrd \
  NARUMO_BENCH_WORST_CASES=$PWD/$out \
  QT_QPA_PLATFORM=offscreen
for bench in codepage_bench command_insertion_bench editor_bench dialog_entry_bench preview_bench timeline_bench; do
  echo "== $bench" >&2
  "build/default/bin/$bench" --benchmark_out="$out/$bench.json" --benchmark_out_format=json \
    "$@" >&2
done
echo "== start-up" >&2
bench/startup.py build/default/bin "$out/script.wrd" "$out/startup.json"
bench/ratio_table.py "$out"/*_bench.json "$out/startup.json"
