#!/usr/bin/env python3
"""Start-up to first paint and peak memory, at process level: Narumo and
the minimal reference window (bench/minimal_window.cpp), empty, with the
benchmark script and with the worst-case scripts beside it, offscreen, each exiting at its first paint
(NARUMO_EXIT_AT_FIRST_PAINT). Runs alternate between the two programs so
that both see the same machine; the medians are written as Google
Benchmark JSON for bench/ratio_table.py.

    bench/startup.py <bin folder> <script> <output.json> [runs]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(program, arguments, environment):
    start = time.perf_counter()
    process = subprocess.Popen([program, *arguments], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} {' '.join(arguments)} ended with status {status}")
    return seconds, usage.ru_maxrss * 1024


def main():
    arguments = sys.argv[1:]
    if not 3 <= len(arguments) <= 4 or any(a.startswith("-") for a in arguments):
        sys.exit("usage: bench/startup.py <bin folder> <script> <output.json> [runs]")
    bin_folder, script, output = arguments[:3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 7
    settings = tempfile.mkdtemp(prefix="narumo-startup-")
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", NARUMO_EXIT_AT_FIRST_PAINT="1",
                       HOME=settings, XDG_CONFIG_HOME=settings)
    programs = {"Narumo": os.path.join(bin_folder, "Narumo"),
                "MinimalWindow": os.path.join(bin_folder, "minimal_window")}
    results = []
    # The worst cases, written by make_script.py beside the script, each run
    # once: they take seconds.
    folder = os.path.dirname(os.path.abspath(script))
    contents = [("empty", [], runs), ("script", [script], runs)]
    for worst in ("empty-lines", "many-commas", "long-line"):
        path = os.path.join(folder, worst + ".wrd")
        if os.path.exists(path):
            contents.append((worst, [path], 1))
    for content, arguments, times in contents:
        samples = {name: [] for name in programs}
        for _ in range(times):
            for name, program in programs.items():
                samples[name].append(run(program, arguments, environment))
        for name in programs:
            seconds = statistics.median(s for s, _ in samples[name])
            peak = max(m for _, m in samples[name])
            results.append({"name": f"BM_StartUp/{name}/{content}", "run_type": "iteration",
                            "real_time": seconds, "time_unit": "s"})
            results.append({"name": f"PeakMemory/{name}/{content}", "run_type": "iteration",
                            "bytes": peak})
    with open(output, "w") as file:
        json.dump({"benchmarks": results}, file, indent=1)


if __name__ == "__main__":
    main()
