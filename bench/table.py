#!/usr/bin/env python3
"""Prints ピタロ's benchmark table: what paints pixels against one bare fill of the 640 x 640 picture,
the repaints and animation frames also against a fill of their square, the rest as times, and start-up against the floor
program, without and with the accessibility bus, and the address space each needs at scale 20.

Usage: dbus-run-session -- python3 bench/table.py build
"""
import ctypes
import ctypes.util
import json
import os
import resource
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1]
STARTS = 25

SIZES = ["640/640", "1000/950", "1920/1080", "3840/2160", "7680/4320"]
# Benchmark, what it is, side of the square it paints (None: against the whole picture only; "time
# only" where no pixels are filled, as a ratio to a fill moves with the machine's memory against its
# cores).
ROWS = [
    ("BM_BareFill/640", "bare fill of the 640×640 picture (the unit)", None),
    ("BM_DrawBoard/start", "`DrawBoard`, starting position", "time only"),
    ("BM_DrawBoard/mid_game", "`DrawBoard`, mid-game (24 discs)", "time only"),
    ("BM_DrawBoard/full", "`DrawBoard`, full board", "time only"),
    ("BM_UserMove", "user move flipping 1 direction (2 redraws), with its views", "time only"),
    ("BM_ComputerMoveEightDirections", "computer move flipping 8 directions (10 redraws), with its views", "time only"),
] + [(f"BM_Repaint/{size}", f"repaint of the whole shown board, window {size.replace('/', '×')}", None)
     for size in SIZES] + [
    (f"BM_MoveAndRepaint/{size}", f"user move with its views and its repaint, window {size.replace('/', '×')}", None)
    for size in SIZES] + [
    ("BM_AnimationFrame/237/321", "animation frame, 8 discs turning, stored size", 237),
    ("BM_AnimationFrame/1000/950", "animation frame, 8 discs turning, 1000×950", 884),
    ("BM_AnimationFrame/7680/4320", "animation frame, 8 discs turning, 7680×4320", None),
    ("BM_MoveToSettledScreen/1000/950/real_time", "from a move turning 8 lines to the settled screen, 1000×950",
     "time only"),
    ("BM_MoveToSettledScreen/7680/4320/real_time", "from a move turning 8 lines to the settled screen, 7680×4320",
     "time only"),
    ("BM_UserCannotMove", "`UserCannotMove`, mid-game", "time only"),
]


def benchmarks():
    # The offscreen platform's screen is 800 x 600 unless told otherwise: every window gets a
    # screen it fits on, as it would on a desktop, up to 7680 x 4320.
    with tempfile.TemporaryDirectory() as folder:
        screens = os.path.join(folder, "screens.json")
        with open(screens, "w") as config:
            json.dump({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 7680, "height": 4320,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, config)
        out = subprocess.run([os.path.join(BUILD, "bench/pitaro_bench"), "--benchmark_format=json",
                              "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                             check=True, capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen:configfile=" + screens)).stdout
    results, counters = {}, {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median" or entry.get("run_type") == "iteration":
            unit = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry["time_unit"]]
            results[entry["run_name"]] = entry["real_time"] * unit  # nanoseconds
            counters[entry["run_name"]] = {key: value for key, value in entry.items()
                                           if key in ("pixels", "of_the_board", "median_share", "largest_share", "frames", "core_share")}
    return results, counters


class MapWatcher:
    """Tells when a top-level window is mapped on the X display."""

    class Event(ctypes.Union):
        _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.connection = self.x11.XOpenDisplay(display.encode())
        self.x11.XSelectInput(self.connection, self.x11.XDefaultRootWindow(self.connection), 1 << 19)

    def wait_for_map(self, timeout=10):
        event = self.Event()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.x11.XPending(self.connection):
                self.x11.XNextEvent(self.connection, ctypes.byref(event))
                if event.type == 19:  # MapNotify
                    return time.monotonic()
            time.sleep(0.0005)
        raise RuntimeError("no window was mapped")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime and stime


def x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
    env.update(DISPLAY=display)
    return server, env


def start_up(programs, env):
    """Medians of the time to a visible window and of the memory 2 s later. The programs take
    turns at going first, so that neither always starts right after the other."""
    watcher = MapWatcher(env["DISPLAY"])
    times = {name: [] for name in programs}
    memory = {name: [] for name in programs}
    for start in range(STARTS):
        order = list(programs.items())
        for name, path in order if start % 2 == 0 else reversed(order):
            started = time.monotonic()
            program = subprocess.Popen([path], env=env, stderr=subprocess.DEVNULL)
            times[name].append(watcher.wait_for_map() - started)
            time.sleep(max(0.0, started + 2 - time.monotonic()))
            memory[name].append(resident_kib(program.pid))
            program.send_signal(signal.SIGTERM)
            program.wait()
    return ({name: statistics.median(values) for name, values in times.items()},
            {name: statistics.median(values) for name, values in memory.items()})


def idle_after_a_move(path, env):
    """CPU ticks over 10 s on the user's turn, after the user's move and the computer's answer."""
    program = subprocess.Popen([path], env=env, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form1$"], env=env,
                                check=True, capture_output=True, text=True).stdout.split()[0]
        time.sleep(1.5)  # a computer that opens has moved
        # A click on every square: the first legal one is the user's move, the others are refused.
        clicks = []
        for y in range(8):
            for x in range(8):
                clicks += ["mousemove", "--window", window, str((2 * x + 1) * 237 // 16),
                           str(42 + (2 * y + 1) * 237 // 16), "click", "1"]
        subprocess.run(["xdotool"] + clicks, env=env, check=True)
        time.sleep(2.5)  # the computer has answered and its discs have turned
        before = cpu_ticks(program.pid)
        time.sleep(10)
        return cpu_ticks(program.pid) - before
    finally:
        program.send_signal(signal.SIGTERM)
        program.wait()


# The keys of a move: Tab to the board, then every square round the middle with Return; the first
# where the user may play takes the disc. The floor takes the keys and does nothing with them.
MOVE_KEYS = ["Tab", "Tab", "Right", "Right", "Down", "Down", "Return"] + \
    [key for step in ("Right", "Right", "Right", "Down", "Down", "Down", "Left", "Left", "Left", "Up", "Up")
     for key in (step, "Return")]


def starts_and_plays(path, env, limit_mib):
    """Whether the program, limited to this much address space, shows its window at scale 20 and
    draws it, takes a move and is still running, then ends on SIGTERM without a crash. A window
    that Qt could find no memory to paint ("QPainter::begin: Paint device returned engine == 0")
    shows nothing, and does not count."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit_mib << 20, limit_mib << 20))
    errors = tempfile.TemporaryFile()
    program = subprocess.Popen([path], env=dict(env, QT_SCALE_FACTOR="20"), stderr=errors, preexec_fn=limit)
    try:
        shown = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form1$"], env=env,
                               capture_output=True, text=True, timeout=10).returncode == 0
    except subprocess.TimeoutExpired:
        shown = False
    if shown:
        time.sleep(1.5)  # a computer that opens has moved
        subprocess.run(["xdotool", "key", "--delay", "30"] + MOVE_KEYS, env=env, capture_output=True)
        time.sleep(1.5)  # the computer answers
    running = program.poll() is None
    program.send_signal(signal.SIGTERM)
    try:
        status = program.wait(timeout=10)
    except subprocess.TimeoutExpired:  # Qt may wait for ever for a thread it could not start
        program.kill()
        program.wait()
        return False
    errors.seek(0)
    drawn = b"QPainter::begin" not in errors.read()
    return shown and drawn and running and status in (0, -signal.SIGTERM)


def smallest_address_space(path, env):
    """The smallest limit on the address space, to 4 MiB, under which the program starts and plays,
    found by halving the range between a limit that fails and one that does not."""
    fails, works = 32, 2048
    while works - fails > 4:
        middle = (fails + works) // 2
        if starts_and_plays(path, env, middle):
            works = middle
        else:
            fails = middle
    return works


def accessibility_bus(env):
    """Starts the accessibility bus, on for every program as when a screen reader runs."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                stderr=subprocess.DEVNULL)
    time.sleep(1)
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], env=env, check=True, capture_output=True)
    return launcher


def duration(nanoseconds):
    return f"{nanoseconds / 1000:.1f} µs" if nanoseconds < 1e6 else f"{nanoseconds / 1e6:.2f} ms"


results, counters = benchmarks()
unit = results["BM_BareFill/640"]
print("| figure | time | × bare fill | × fill of its square |")
print("|---|---|---|---|")
for name, what, side in ROWS:
    if side == "time only":
        print(f"| {what} | {duration(results[name])} | | |")
        continue
    square = f"{results[name] / results[f'BM_BareFill/{side}']:.2f}" if side else ""
    print(f"| {what} | {duration(results[name])} | {results[name] / unit:.2f} | {square} |")
print()
print("| what a move's repaint paints, window filling the screen | device pixels | share of the board |")
print("|---|---|---|")
for size in SIZES:
    moved = counters[f"BM_MoveAndRepaint/{size}"]
    print(f"| a match's first move, one disc turned, {size.replace('/', '×')} | {moved['pixels'] / 1e6:.3f} M "
          f"| {moved['of_the_board'] * 100:.1f} % |")
for size in ("3840/2160", "7680/4320"):
    shares = counters[f"BM_MatchRepaintShare/{size}/iterations:1"]
    print(f"| every move of 4 whole matches, {size.replace('/', '×')}: median, largest | "
          f"| {shares['median_share'] * 100:.1f} %, {shares['largest_share'] * 100:.1f} % |")
for size in ("1000/950", "7680/4320"):
    print(f"| turning frames in a move's 274 ms, 16 ms apart, {size.replace('/', '×')} "
          f"| {counters[f'BM_MoveToSettledScreen/{size}/real_time']['frames']:.0f} | |")
print()
print("| CPU while idle on the user's turn, over 10 s | share of a core |")
print("|---|---|")
for pad, what in ((0, "no pad"), (1, "SDL's virtual pad plugged in, untouched")):
    share = counters[f"BM_IdleCpu/{pad}/iterations:1/repeats:1/real_time"]["core_share"]
    print(f"| {what} | {share * 100:.2f} % |")
PROGRAMS = {"pitaro": os.path.join(BUILD, "pitaro"), "floor": os.path.join(BUILD, "bench/pitaro_floor")}
server, env = x_server()
runtime = tempfile.TemporaryDirectory()
env["XDG_RUNTIME_DIR"] = runtime.name
# Services the session bus starts on demand, the accessibility registry among them, use it too.
subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={runtime.name}"], check=True)
try:
    idle = idle_after_a_move(PROGRAMS["pitaro"], env)
    times, memory = start_up(PROGRAMS, env)
    address_space = {name: smallest_address_space(path, env) for name, path in PROGRAMS.items()}
    launcher = accessibility_bus(env)
    try:
        bus_times, _ = start_up(PROGRAMS, env)
    finally:
        launcher.terminate()
        launcher.wait()
finally:
    server.terminate()
    server.wait()
print()
print("| start-up | ピタロ | floor | × floor |")
print("|---|---|---|---|")
for what, measured in (("", times), (", accessibility bus on", bus_times)):
    print(f"| time to a visible window{what} (median of {STARTS}) | {measured['pitaro'] * 1000:.1f} ms | "
          f"{measured['floor'] * 1000:.1f} ms | {measured['pitaro'] / measured['floor']:.3f} |")
print(f"| resident memory 2 s after start | {memory['pitaro'] / 1024:.1f} MiB | {memory['floor'] / 1024:.1f} MiB | "
      f"{memory['pitaro'] / memory['floor']:.3f} |")
print(f"| smallest address space to start at scale 20 and play a move | {address_space['pitaro']} MiB | "
      f"{address_space['floor']} MiB | {address_space['pitaro'] / address_space['floor']:.2f} |")
print(f"| CPU while idle on the user's turn, 10 s after a move | {idle} ticks | | |")
