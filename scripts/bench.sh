#!/usr/bin/env bash
# Builds the benchmarks (default preset), writes the benchmark script
# (bench/make_script.py), runs every benchmark and the start-up timing
# (bench/startup.py) once, then prints each figure beside its reference from
# the same run as a ratio, and last Narumo beside FeatherPad and Mousepad
# under one X server (bench/beside_editors.py). Arguments are passed to every
# Google Benchmark executable (e.g. --benchmark_min_time=1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The editors Narumo is compared with; benchmarks alone need them, so they
# are not among the dependencies. Without root they are left out, and their
# rows say so.
editors=()
for editor in featherpad mousepad; do
  command -v "$editor" >/dev/null || editors+=("$editor")
done
if [ ${#editors[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${editors[@]}" >&2
fi
cmake --preset default >/dev/null
cmake --build --preset default --target codepage_bench command_insertion_bench editor_bench dialog_entry_bench \
  preview_bench timeline_bench tempo_bench Narumo minimal_window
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
for bench in codepage_bench command_insertion_bench editor_bench dialog_entry_bench preview_bench timeline_bench \
  tempo_bench; do
  echo "== $bench" >&2
  "build/default/bin/$bench" --benchmark_out="$out/$bench.json" --benchmark_out_format=json \
    "$@" >&2
done
echo "== start-up" >&2
bench/startup.py build/default/bin "$out/script.wrd" "$out/startup.json"
status=0
bench/ratio_table.py "$out"/*_bench.json "$out/startup.json" || status=$?
echo "== beside FeatherPad and Mousepad" >&2
bench/beside_editors.py build/default/bin "$out/script.wrd" "$out/beside_editors.json"
exit $status
