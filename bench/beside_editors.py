#!/usr/bin/env python3
"""Narumo beside the text editors a script's author would otherwise use on
Linux (FeatherPad, Mousepad), at process level, under one X server: the
time from starting each program with a script until its window is mapped
and it has gone idle, and its peak memory at that point.

    bench/beside_editors.py [--runs N] [--idle-ms MS] <bin folder> <script> <output.json>

Each program opens the benchmark script (bench/make_script.py) and a small
script cut from its first lines. Runs alternate between the programs so that
all see the same machine; the medians (times) and the largest peaks are
written as Google Benchmark JSON, and the rows are printed beside their
references. A program that is not installed gets a "not installed" row.

Ready is the later of two moments: the X server mapping the program's
top-level window (its _NET_WM_PID names the process), and the start of the
first quiet spell of --idle-ms after it, in which the process's threads use
no more CPU time than a caret's blink (3 ms). The quiet spell itself is not
counted. The first run of each program is not
counted either: it brings the files into the cache, and GTK probes the X
server's GL visuals once per server (Mousepad then maps Mesa's software
renderer, 50 MiB more), as on a desktop that has run a GTK program before.
"""
import argparse
import ctypes
import ctypes.util
import glob
import json
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratio_table import shown  # noqa: E402

SMALL_SCRIPT_BYTES = 4096
POLL_SECONDS = 0.005
BLINK_CPU_NS = 3_000_000
GIVE_UP_SECONDS = 120


class XConnection:
    """Reports the top-level windows the X server maps, and whose they are."""

    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
    MAP_NOTIFY = 19

    class MapEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                    ("override_redirect", ctypes.c_int)]

    class Event(ctypes.Union):
        pass

    Event._fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_void_p)]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        # A window may be gone by the time its map is read (a program that
        # was closed): Xlib's own handler would end this process for it.
        self.ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda *_: 0)
        self.x11.XSetErrorHandler(self.ignore_errors)
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open the X display {display_name}")
        self.x11.XSelectInput(self.display, self.x11.XDefaultRootWindow(self.display),
                              self.SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.pid_atom = self.x11.XInternAtom(self.display, b"_NET_WM_PID", 0)
        self.socket = self.x11.XConnectionNumber(self.display)

    def window_pid(self, window):
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        cardinal = 6
        if self.x11.XGetWindowProperty(self.display, window, self.pid_atom, 0, 1, 0, cardinal,
                                       ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                       ctypes.byref(left), ctypes.byref(data)) != 0 or not data.value:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value else None
        self.x11.XFree(data)
        return pid

    def mapped_pids(self, timeout):
        """The processes whose top-level windows were mapped, waiting at most timeout."""
        if not self.x11.XPending(self.display):
            select.select([self.socket], [], [], timeout)
        pids = set()
        event = self.Event()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.MAP_NOTIFY and not event.map.override_redirect:
                pid = self.window_pid(event.map.window)
                if pid is not None:
                    pids.add(pid)
        return pids


def cpu_time(pid):
    """Nanoseconds the process's threads have run, and how many threads it has."""
    total, threads = 0, 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as file:
                total += int(file.read().split()[0])
            threads += 1
        except (OSError, ValueError, IndexError):
            pass
    return total, threads


def peak_memory(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    return 0


def start_x_server():
    """Starts Xvfb on a free display; returns the process and the display name."""
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed (Debian package xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Program:
    """One editor: how it is started on a script so that it opens it without
    asking anything, in a home of its own."""

    def __init__(self, name, command, home, settings_file=None):
        self.name, self.command, self.home = name, command, home
        self.settings_file = settings_file

    def environment(self, display):
        # The program's settings and state start empty on every run, and no
        # session bus or accessibility bridge is there for any of them.
        if self.settings_file and os.path.exists(self.settings_file):
            os.remove(self.settings_file)
        for entry in os.listdir(self.home):
            path = os.path.join(self.home, entry)
            shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
        # A Japanese desktop, as a script's author has: FeatherPad reads
        # text that is not UTF-8 in the code page of the language.
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "WAYLAND_DISPLAY",
                                      "QT_QPA_PLATFORM", "NARUMO_EXIT_AT_FIRST_PAINT", "XDG_STATE_HOME",
                                      "LANGUAGE") and not key.startswith("LC_")}
        environment.update(DISPLAY=display, HOME=self.home, XDG_CONFIG_HOME=self.home + "/.config",
                           XDG_CACHE_HOME=self.home + "/.cache", XDG_DATA_HOME=self.home + "/.local/share",
                           NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory", LANG="ja_JP.UTF-8")
        return environment


def narumo(bin_folder, scratch):
    """Narumo started from a folder of its own, so that its settings file,
    kept beside the program, is a new one on each run: no question of a
    restore or of anything else is asked."""
    folder = os.path.join(scratch, "narumo-program")
    os.makedirs(folder)
    program = os.path.join(bin_folder, "Narumo")
    if not os.path.exists(program):
        return None
    try:
        os.link(program, os.path.join(folder, "Narumo"))
    except OSError:
        shutil.copy2(program, folder)
    # The command libraries it may load, found beside the program.
    for library in glob.glob(os.path.join(bin_folder, "*.so")):
        os.symlink(os.path.abspath(library), os.path.join(folder, os.path.basename(library)))
    home = os.path.join(scratch, "narumo-home")
    os.makedirs(home)
    return Program("Narumo", [os.path.join(folder, "Narumo")], home, os.path.join(folder, "Narumo.ini"))


def others(scratch):
    """FeatherPad has neither an option nor a setting for the encoding: it
    takes CP932 for text that is not UTF-8 when the language is Japanese
    (see Program.environment). Mousepad is told Shift_JIS on its command
    line. Both then show the script as Narumo does."""
    found = []
    for name, command in (("FeatherPad", ["featherpad", "--standalone"]),
                          ("Mousepad", ["mousepad", "--disable-server", "--encoding=SHIFT_JIS"])):
        if shutil.which(command[0]):
            home = os.path.join(scratch, name.lower() + "-home")
            os.makedirs(home)
            found.append(Program(name, command, home))
        else:
            found.append(Program(name, None, None))
    return found


class QuietWatch:
    """Samples the CPU time of a process's threads and tells since when it
    has been quiet: using no more than a caret's blink takes (BLINK_CPU_NS)
    and keeping its threads. A blink is a repaint of a few pixels every half
    second; counted as work, it would end a quiet spell at random."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = []  # (seconds, CPU nanoseconds, threads)

    def sample(self, seconds):
        self.samples.append((seconds, *cpu_time(self.pid)))

    def quiet_since(self):
        _, cpu_now, threads_now = self.samples[-1]
        since = self.samples[-1][0]
        for seconds, cpu, threads in reversed(self.samples):
            if cpu_now - cpu > BLINK_CPU_NS or threads != threads_now:
                break
            since = seconds
        return since


def measure(program, script, display, x_connection, idle_seconds):
    """Seconds until ready and peak bytes, or None when the program failed."""
    environment = program.environment(display)
    x_connection.mapped_pids(0)  # what earlier runs left
    start = time.perf_counter()
    process = subprocess.Popen([*program.command, script], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped_at = None
        watch = QuietWatch(process.pid)
        while True:
            if time.perf_counter() - start > GIVE_UP_SECONDS or process.poll() is not None:
                print(f"{program.name} did not get ready with {script}", file=sys.stderr)
                return None
            if mapped_at is None and process.pid in x_connection.mapped_pids(POLL_SECONDS):
                mapped_at = time.perf_counter()
            elif mapped_at is not None:
                time.sleep(POLL_SECONDS)
            now = time.perf_counter()
            watch.sample(now)
            quiet_since = watch.quiet_since()
            if mapped_at is not None and now - quiet_since >= idle_seconds:
                return max(mapped_at, quiet_since) - start, peak_memory(process.pid)
    finally:
        stop(process)


def small_script(script, folder):
    """The first lines of the script, a few KB of them."""
    with open(script, "rb") as file:
        head = file.read(SMALL_SCRIPT_BYTES)
    path = os.path.join(folder, "small.wrd")
    with open(path, "wb") as file:
        file.write(head[:head.rfind(b"\r\n") + 2])
    return path


# (what, figure, script, reference, goal); the reference's version is added
# to what as the program reports it.
ROWS = [
    ("ready with the small script (window up, process idle) vs", "BM_Ready", "small", "FeatherPad", "<= 0.6"),
    ("ready with the 1 MiB script (window up, process idle) vs", "BM_Ready", "script", "FeatherPad",
     "<= 0.6"),
    ("ready with the 1 MiB script vs", "BM_Ready", "script", "Mousepad", "report"),
    ("peak memory with the 1 MiB script vs", "PeakMemory", "script", "Mousepad", "<= 1.0"),
    ("peak memory with the 1 MiB script vs", "PeakMemory", "script", "FeatherPad", "report"),
]


def version(program):
    """The name and version the program gives, e.g. "FeatherPad 1.3.5"."""
    if not program.command:
        return program.name
    answer = subprocess.run([program.command[0], "--version"], capture_output=True, text=True,
                            env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
    lines = answer.stdout.strip().splitlines()
    return lines[0] if lines else program.name


def print_rows(figures, installed, versions):
    print("| figure | time | reference | ratio | goal |")
    print("| --- | --- | --- | --- | --- |")
    for what, measure_name, content, reference, goal in ROWS:
        what = f"{what} {versions.get(reference, reference)}"
        mine = figures.get(f"{measure_name}/Narumo/{content}")
        theirs = figures.get(f"{measure_name}/{reference}/{content}")
        kind = "memory" if measure_name == "PeakMemory" else "time"
        if reference not in installed:
            print(f"| {what} | {shown(mine, kind) if mine else '(failed)'} | not installed | | {goal} |")
        elif not mine or not theirs:
            print(f"| {what} | (failed) | | | {goal} |")
        else:
            print(f"| {what} | {shown(mine, kind)} | {shown(theirs, kind)} | {mine / theirs:.2f}× | {goal} |")


def main():
    parser = argparse.ArgumentParser(description="Narumo beside FeatherPad and Mousepad: ready time and "
                                     "peak memory with a script, under one X server.")
    parser.add_argument("bin_folder")
    parser.add_argument("script")
    parser.add_argument("output")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-ms", type=int, default=200)
    arguments = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="narumo-beside-")
    server, display = start_x_server()
    try:
        x_connection = XConnection(display)
        programs = [p for p in [narumo(arguments.bin_folder, scratch), *others(scratch)] if p]
        if programs[0].name != "Narumo":
            sys.exit(f"no Narumo in {arguments.bin_folder}")
        installed = {p.name for p in programs if p.command}
        contents = [("small", small_script(arguments.script, scratch)), ("script", arguments.script)]
        figures, results = {}, []
        for content, script in contents:
            samples = {p.name: [] for p in programs if p.command}
            # One run of each that is not counted (see above).
            for run in range(arguments.runs + 1):
                for program in programs:
                    if program.command:
                        sample = measure(program, script, display, x_connection, arguments.idle_ms / 1000)
                        if sample and run:
                            samples[program.name].append(sample)
            for name, taken in samples.items():
                if not taken:
                    continue
                figures[f"BM_Ready/{name}/{content}"] = statistics.median(s for s, _ in taken)
                figures[f"PeakMemory/{name}/{content}"] = max(m for _, m in taken)
                results.append({"name": f"BM_Ready/{name}/{content}", "run_type": "iteration",
                                "real_time": figures[f"BM_Ready/{name}/{content}"], "time_unit": "s"})
                results.append({"name": f"PeakMemory/{name}/{content}", "run_type": "iteration",
                                "bytes": figures[f"PeakMemory/{name}/{content}"]})
        with open(arguments.output, "w") as file:
            json.dump({"benchmarks": results}, file, indent=1)
        print_rows(figures, installed, {p.name: version(p) for p in programs[1:]})
    finally:
        stop(server)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
