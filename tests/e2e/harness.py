"""What the end-to-end tests share: an X server of their own, screenshots, closing a window, waiting.

Every test runs inside a session bus of its own (CTest starts it under dbus-run-session), so the
program finds the same buses whatever the machine has installed or already running.
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile
import time

WORK = tempfile.mkdtemp(prefix="pitaro-e2e-")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(env, *args):
    return subprocess.run(args, check=True, capture_output=True, text=True, env=env).stdout


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def start_x_server(size="800x600"):
    """Starts Xvfb on a free display; answers the server and an environment that uses it."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                              pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    env = dict(os.environ, DISPLAY=":" + number, XDG_RUNTIME_DIR=WORK)
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR"):
        env.pop(name, None)
    return server, env


class Picture:
    """An RGB picture read from a binary PPM file."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields, offset = [], 0
        while len(fields) < 4:
            while data[offset:offset + 1].isspace():
                offset += 1
            end = offset
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[offset:end])
            offset = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def dark_pixels(self, left, top, right, bottom):
        return sum(1 for y in range(top, bottom) for x in range(left, right) if max(self.at(x, y)) < 90)


def screenshot(env, window):
    """The window's client area as it is on the X server now."""
    path = os.path.join(WORK, "shot.ppm")
    run(env, "import", "-window", window, "-depth", "8", path)
    return Picture(path)


def find_window(env, title="^Form1$"):
    return run(env, "xdotool", "search", "--sync", "--onlyvisible", "--name", title).split()[0]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("padding", ctypes.c_char * 96)]


def close_window(env, window):
    """Asks the window to close, as a window manager's close button does."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(env["DISPLAY"].encode())
    message = ClientMessage(type=33, window=int(window), format=32,
                            message_type=x11.XInternAtom(connection, b"WM_PROTOCOLS", 0))
    message.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, int(window), 0, 0, ctypes.byref(message))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def legal_squares(board, colour):
    """The squares where 'colour' ('W' or 'B') may place a disc on a board of eight row strings."""
    other = "B" if colour == "W" else "W"
    squares = []
    for y in range(8):
        for x in range(8):
            if board[y][x] != ".":
                continue
            for dx, dy in ((0, -1), (-1, -1), (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1)):
                cx, cy, seen = x + dx, y + dy, 0
                while 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == other:
                    cx, cy, seen = cx + dx, cy + dy, seen + 1
                if seen and 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == colour:
                    squares.append((x, y))
                    break
    return squares


def discs(board):
    return sum(row.count("W") + row.count("B") for row in board)
