#!/usr/bin/env python3
"""Prints the table of benchmark ratios from Google Benchmark JSON files:
each figure beside its reference from the same run.

    bench/ratio_table.py <result.json>...
"""
import json
import sys

# (what, benchmark, reference, how the ratio reads, goal)
# "time" ratios are benchmark time / reference time (lower is better);
# "speed" ratios are reference time / benchmark time (higher is better).
ROWS = [
    ("decode the script (codepage/) vs iconv CP932", "BM_Decode", "BM_IconvDecode", "speed", ">= 4"),
    ("encode the script (codepage/) vs iconv CP932", "BM_Encode", "BM_IconvEncode", "speed", ">= 4"),
    ("decode the script vs memcpy", "BM_Decode", "BM_Memcpy", "time", "report"),
    ("encode the script vs memcpy", "BM_Encode", "BM_Memcpy", "time", "report"),
    ("open the script to first paint vs bare setPlainText", "BM_OpenToFirstPaint/script",
     "BM_BareSetPlainTextToFirstPaint/script", "time", "<= 1.1"),
    ("open a million empty lines to first paint vs bare setPlainText", "BM_OpenToFirstPaint/emptyLines",
     "BM_BareSetPlainTextToFirstPaint/emptyLines", "time", "report; < 1.5 s"),
    ("open one command of a million commas to first paint vs bare setPlainText",
     "BM_OpenToFirstPaint/manyCommas", "BM_BareSetPlainTextToFirstPaint/manyCommas", "time", "report"),
    ("a keystroke at the end of a line of a million bytes, painted, vs the same in a bare QPlainTextEdit",
     "BM_KeystrokeAtTheEndOfALongLine", "BM_BareKeystrokeAtTheEndOfALongLine", "time", "report; < 50 ms"),
    ("save the script vs QSaveFile", "BM_Save", "BM_BareSaveFile", "time", "<= 1.2"),
    ("one keystroke in the script vs in 1 KB", "BM_Keystroke/1048575", "BM_Keystroke/1024",
     "time", "<= 1.1"),
    ("find the last line from the top vs QTextDocument::find", "BM_FindLastLine",
     "BM_BareDocumentFind", "time", "<= 1.2"),
    ("replace all 5,000 @wait( (one undo step) vs a bare find and insert loop", "BM_ReplaceAll/waits",
     "BM_BareReplaceLoop/waits", "time", "<= 1.3"),
    ("replace every comma (one undo step) vs a bare find and insert loop", "BM_ReplaceAll/commas",
     "BM_BareReplaceLoop/commas", "time", "report; < 1 s"),
    ("command round trip (Pixmor.so, GinitSet, insert) vs trivial load", "BM_CommandRoundTrip",
     "BM_TrivialLibraryLoadRelease", "time", "report; < 2 ms"),
    ("a dialog entry point (Timing.so, WaitChr) to first paint vs a plain QDialog of as many "
     "widgets", "BM_DialogEntryToFirstPaint", "BM_PlainDialogToFirstPaint", "time", "<= 1.3"),
    ("screen preview at a caret near the end after an edit above it (all-commands script) vs "
     "reading that script once", "BM_PreviewAfterEditNearEnd", "BM_ReaderReadsCommandsScript", "time",
     "< 16 ms"),
    ("screen preview after a caret move near the end vs reading that script once",
     "BM_PreviewAfterCaretMove", "BM_ReaderReadsCommandsScript", "time", "< 16 ms"),
    ("the preview pane after a caret move, picture drawn, vs reading that script once",
     "BM_PreviewPaneAfterCaretMove", "BM_ReaderReadsCommandsScript", "time", "< 16 ms"),
    ("screen preview's first run to the end vs reading that script once",
     "BM_PreviewFirstRunToTheEnd", "BM_ReaderReadsCommandsScript", "time", "report"),
    ("timeline after an edit near the end (a lyric line) vs reading that script once",
     "BM_TimelineAfterEditNearEnd/command:0", "BM_ReaderReadsMixedScript", "time", "< 16 ms"),
    ("timeline after an edit near the end (a command made a @wait) vs reading that script once",
     "BM_TimelineAfterEditNearEnd/command:1", "BM_ReaderReadsMixedScript", "time", "< 16 ms"),
    ("timeline of the whole script vs reading that script once", "BM_TimelineWholeScript",
     "BM_ReaderReadsMixedScript", "time", "report"),
    ("start-up to first paint, empty, vs minimal Qt window", "BM_StartUp/Narumo/empty",
     "BM_StartUp/MinimalWindow/empty", "time", "<= 1.1"),
    ("start-up to first paint with the script vs minimal Qt window", "BM_StartUp/Narumo/script",
     "BM_StartUp/MinimalWindow/script", "time", "<= 1.1"),
    ("peak memory with the script vs minimal Qt window", "PeakMemory/Narumo/script",
     "PeakMemory/MinimalWindow/script", "memory", "<= 1.15"),
    ("start-up with a million empty lines vs minimal Qt window", "BM_StartUp/Narumo/empty-lines",
     "BM_StartUp/MinimalWindow/empty-lines", "time", "report; < 1.5 s"),
    ("peak memory with a million empty lines vs minimal Qt window", "PeakMemory/Narumo/empty-lines",
     "PeakMemory/MinimalWindow/empty-lines", "memory", "report; < 200 MB"),
    ("peak memory with a million commas vs minimal Qt window", "PeakMemory/Narumo/many-commas",
     "PeakMemory/MinimalWindow/many-commas", "memory", "report; < 150 MB"),
    ("peak memory with a line of a million bytes vs minimal Qt window", "PeakMemory/Narumo/long-line",
     "PeakMemory/MinimalWindow/long-line", "memory", "report"),
]


def load(paths):
    times = {}
    for path in paths:
        with open(path) as file:
            for run in json.load(file)["benchmarks"]:
                if run.get("run_type", "iteration") != "iteration" or "error_occurred" in run:
                    continue
                if "real_time" not in run:
                    times[run["name"]] = run["bytes"]
                    continue
                scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
                times[run["name"]] = run["real_time"] * scale
    return times


def shown(seconds, kind="time"):
    if kind == "memory":
        return f"{seconds / 2**20:.1f} MiB"
    return f"{seconds * 1e3:.3f} ms" if seconds >= 1e-4 else f"{seconds * 1e6:.2f} µs"


def main():
    files = sys.argv[1:]
    if not files or any(name.startswith("-") for name in files):
        sys.exit("usage: bench/ratio_table.py <benchmark.json>...")
    times = load(files)
    print("| figure | time | reference | ratio | goal |")
    print("| --- | --- | --- | --- | --- |")
    missing = False
    for what, name, reference, kind, goal in ROWS:
        if name not in times or reference not in times:
            print(f"| {what} | (not run) | | | {goal} |")
            missing = True
            continue
        mine, theirs = times[name], times[reference]
        ratio = theirs / mine if kind == "speed" else mine / theirs
        print(f"| {what} | {shown(mine, kind)} | {shown(theirs, kind)} | {ratio:.2f}× | {goal} |")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
