"""What the end-to-end tests share: an X server of their own, screenshots, closing a window, waiting.

Every test runs inside a session bus of its own (CTest starts it under dbus-run-session), so the
program finds the same buses whatever the machine has installed or already running.
"""
import atexit
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WORK = tempfile.mkdtemp(prefix="pitaro-e2e-")
# How long after SIGTERM the program ends where its event loop cannot: the sanitizer build waits
# longer, for LeakSanitizer's report at the normal end.
QUIT_DEADLINE = 10 if os.environ.get("PITARO_SANITIZED") else 0.4
FAILED = False


def remove_work_folder():
    """The work folder goes with the test, unless the test failed: then it is kept to look into."""
    if FAILED:
        print(f"kept the work folder {WORK}")
    else:
        shutil.rmtree(WORK, ignore_errors=True)


def note_failure(kind, value, traceback):
    global FAILED
    FAILED = True
    sys.__excepthook__(kind, value, traceback)


atexit.register(remove_work_folder)
sys.excepthook = note_failure
# Services the bus starts on demand, the accessibility bus among them, put their sockets in the
# runtime folder: each test has its own, so that tests running side by side never share one.
os.environ["XDG_RUNTIME_DIR"] = WORK
subprocess.run(["dbus-update-activation-environment", f"XDG_RUNTIME_DIR={WORK}"], check=True)


def fail(message):
    global FAILED
    FAILED = True
    print("FAIL: " + message)
    sys.exit(1)


def run(env, *args):
    return subprocess.run(args, check=True, capture_output=True, text=True, env=env).stdout


def poll(condition, seconds, every=0.05):
    """The condition's first true answer, asked every 'every' seconds; None when 'seconds' pass
    without one, for a state that may rightly never come."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(every)
    return None


def terminal_output(reader):
    """What a program writes to a pseudo-terminal whose other end is 'reader', chunk by chunk,
    until the terminal closes."""
    with os.fdopen(reader, "rb", buffering=0) as terminal:
        while True:
            try:
                chunk = terminal.read(65536)
            except OSError:
                return
            if not chunk:
                return
            yield chunk


def wait_for(condition, seconds, what, every=0.05):
    """The same for a state that must come: the test fails, saying what it waited for, when it does not."""
    result = poll(condition, seconds, every)
    if not result:
        fail("timed out waiting for " + what)
    return result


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
    env = dict(os.environ, DISPLAY=":" + number)
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR"):
        env.pop(name, None)
    return server, env


class Picture:
    """An RGB picture: rows of pixels from the top, three bytes a pixel."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_ppm(cls, path):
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
        return cls(int(fields[1]), int(fields[2]), data[offset + 1:])

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def dark_pixels(self, left, top, right, bottom):
        return sum(1 for y in range(top, bottom) for x in range(left, right) if max(self.at(x, y)) < 90)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("padding", ctypes.c_char * 256)]


def x11():
    library = ctypes.CDLL(ctypes.util.find_library("X11"))
    library.XOpenDisplay.restype = ctypes.c_void_p
    library.XGetImage.restype = ctypes.POINTER(XImage)
    library.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    library.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    library.XFree.argtypes = [ctypes.c_void_p]
    library.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return library


class Grabber:
    """Reads a window's pixels straight from the X server: fast enough to see frames of an animation."""

    def __init__(self, env, window):
        self.x11 = x11()
        self.connection = self.x11.XOpenDisplay(env["DISPLAY"].encode())
        self.window = int(window)

    def grab(self):
        attributes = XWindowAttributes()
        self.x11.XGetWindowAttributes(self.connection, self.window, ctypes.byref(attributes))
        width, height = attributes.width, attributes.height
        image = self.x11.XGetImage(self.connection, self.window, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        raw = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        stride = image.contents.bytes_per_line
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)
        rows = b"".join(raw[y * stride:y * stride + 4 * width] for y in range(height))
        pixels = bytearray(3 * width * height)
        pixels[0::3], pixels[1::3], pixels[2::3] = rows[2::4], rows[1::4], rows[0::4]
        return Picture(width, height, bytes(pixels))

    def close(self):
        self.x11.XCloseDisplay(self.connection)


def screenshot(env, window):
    """The window's client area as it is on the X server now."""
    grabber = Grabber(env, window)
    try:
        return grabber.grab()
    finally:
        grabber.close()


def find_window(env, title="^Form1$", seconds=30, or_none=False):
    """The window, once it shows: one waiting search, as polling searches while the program starts
    have made its connection to the X server fail. None after 'seconds' where 'or_none' allows."""
    try:
        return subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title], check=True,
                              capture_output=True, text=True, env=env, timeout=seconds).stdout.split()[0]
    except subprocess.TimeoutExpired:
        if or_none:
            return None
        fail(f"no window titled {title} showed on the display {env['DISPLAY']}")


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


def close_and_expect_clean_end(env, window, program, what="the program"):
    close_window(env, window)
    if program.wait(timeout=10) != 0:
        fail(f"{what} did not end cleanly when its window closed")


def terminate_and_expect_clean_end(program, what="the program", seconds=5 + QUIT_DEADLINE):
    """Ends the program as the session's end does; on Wayland nothing else can ask a window to close.
    Answers how many seconds it took."""
    sent = time.monotonic()
    program.send_signal(signal.SIGTERM)
    try:
        status = program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        program.kill()
        fail(f"{what} did not end within {seconds} s of SIGTERM")
    if status != 0:
        fail(f"{what} did not end cleanly on SIGTERM: exit status {status}")
    return time.monotonic() - sent


def played(board, x, y, colour):
    """The board after a disc of 'colour' is placed on (x, y) and turns the discs it brackets."""
    other, rows = ("B" if colour == "W" else "W"), [list(row) for row in board]
    rows[y][x] = colour
    for dx, dy in ((0, -1), (-1, -1), (-1, 0), (-1, 1), (0, 1), (1, 1), (1, 0), (1, -1)):
        cx, cy, run = x + dx, y + dy, []
        while 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == other:
            run.append((cx, cy))
            cx, cy = cx + dx, cy + dy
        if run and 0 <= cx < 8 and 0 <= cy < 8 and board[cy][cx] == colour:
            for tx, ty in run:
                rows[ty][tx] = colour
    return ["".join(row) for row in rows]


def turned_by(board, x, y, colour):
    """The discs a disc of 'colour' ('W' or 'B') on the empty square (x, y) would turn, on a board of
    eight row strings."""
    after = played(board, x, y, colour)
    return sum(a != b for before_row, after_row in zip(board, after) for a, b in zip(before_row, after_row)) - 1


def legal_squares(board, colour):
    """The squares where 'colour' may place a disc, in reading order."""
    return [(x, y) for y in range(8) for x in range(8) if board[y][x] == "." and turned_by(board, x, y, colour)]


def discs(board):
    return sum(row.count("W") + row.count("B") for row in board)


GREEN, WHITE, BLACK = (0, 128, 0), (255, 255, 255), (0, 0, 0)
# What is shown over the board: the last move's red spot, a legal square's lighter green under the
# pointer and the keyboard cursor's yellow frame.
SPOT, SHADE, FRAME = (255, 0, 0), (63, 159, 63), (255, 255, 0)
SHOWN_COLOURS = {GREEN, WHITE, BLACK, SPOT, SHADE, FRAME}


def blend_share(picture, left, top, side):
    """The share of the board square's pixels that are not one of the colours drawn on or over it."""
    blends = sum(1 for y in range(top, top + side) for x in range(left, left + side)
                 if picture.at(x, y) not in SHOWN_COLOURS)
    return blends / (side * side)


PLUGIN_LOG = os.path.join(WORK, "plugins.log")


def logging_plugins(env):
    """The environment and the standard error for a program whose Qt plugins are checked once it
    has ended, with expect_no_image_format_plugin."""
    return dict(env, QT_DEBUG_PLUGINS="1"), open(PLUGIN_LOG, "w")


def expect_no_image_format_plugin(where):
    """The program reads only its own icons, with Qt's built-in readers: it must have loaded none of
    the image-format plugins installed. What else it wrote to standard error is passed on."""
    with open(PLUGIN_LOG) as f:
        lines = f.read().splitlines()
    sys.stderr.writelines(line + "\n" for line in lines if not re.match(r'qt\.core\.|"[^"]*" unloaded library', line))
    loaded = [line for line in lines if re.search(r"/imageformats/[^/]*\" loaded library", line)]
    if loaded:
        fail(f"{where}, the program loaded image-format plugins:\n" + "\n".join(loaded))
    if not any(re.search(r"/platforms/[^/]*\" loaded library", line) for line in lines):
        fail(f"{where}, the log of Qt's plugins shows no platform plugin loaded: is it complete?")


def headless_weston(env, socket, *options):
    """A headless Weston serving 'socket' in the work folder, its log beside it; --use-pixman makes
    the output render at all."""
    return subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
                             "--idle-time=0", "--no-config", *options],
                            env=env, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(WORK, f"weston-{socket}.log"), "w"))


def accessibility_env(env):
    """The environment for a program whose texts a test reads over the accessibility bus."""
    return dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


class Accessible:
    """The program as the accessibility bus shows it: its labels, status line and buttons."""

    def __init__(self, name="ピタロ"):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.atspi, self.glib = Atspi, GLib

        def application():
            # The list of applications follows the bus's signals, which are handled in GLib's loop.
            while GLib.MainContext.default().iteration(False):
                pass
            desktop = Atspi.get_desktop(0)
            desktop.clear_cache()
            for i in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(i)
                if child is not None and child.get_name() == name:
                    return child
            return None

        self.app = wait_for(application, 20, f"the application {name} on the accessibility bus")
        # Texts change all the time: read them from the program, never from a cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def parts(self, node=None):
        """The program's objects as they are now, each read once: its node, role and name. Objects
        come and go, as a notice does once it has been read: one gone meanwhile is left out, with
        what lay under it. What a notice holds is news, not the window's texts, and is left out."""
        node = node or self.app
        try:
            part = Part(node, node.get_role(), node.get_name())
            count = 0 if part.role == self.atspi.Role.NOTIFICATION else node.get_child_count()
        except self.glib.Error:
            return
        yield part
        for i in range(count):
            try:
                child = node.get_child_at_index(i)
            except self.glib.Error:
                continue
            if child is not None:
                yield from self.parts(child)

    def texts(self):
        """The labels' texts as the window shows them: their names are what a screen reader says."""
        return [self.shown(part.node) for part in self.parts() if part.role == self.atspi.Role.LABEL]

    def shown(self, label):
        """A label's text as the window shows it; one gone meanwhile shows none."""
        try:
            return self.atspi.Text.get_text(label, 0, -1)
        except self.glib.Error:
            return ""

    def text_like(self, pattern):
        found = [text for text in self.texts() if re.search(pattern, text)]
        return found[0] if found else None

    def label_like(self, pattern):
        """The node of the label whose text matches, to be read again quickly."""
        return next(part.node for part in self.parts()
                    if part.role == self.atspi.Role.LABEL and re.search(pattern, self.shown(part.node)))

    def turn(self):
        return self.text_like(r"^(PCの番|ユーザーの番|終了)$")

    def status(self):
        return self.text_like(r"^(あなた：|指定した|コンピューター)")

    def user_colour(self):
        text = self.text_like(r"^あなたの色：")
        return {"あなたの色：白": "W", "あなたの色：黒": "B"}.get(text)

    def named(self, name):
        for part in self.parts():
            if part.name == name:
                return part.node
        fail(f"nothing named {name} on the accessibility bus")

    def focused_part(self, name):
        """The name of the part of 'name' that has the focus, as a board square does; None while none has."""
        node = self.named(name)
        for i in range(node.get_child_count()):
            part = node.get_child_at_index(i)
            if part is not None and part.get_state_set().contains(self.atspi.StateType.FOCUSED):
                return part.get_name()
        return None

    def enabled(self, caption):
        for part in self.parts():
            if part.role == self.atspi.Role.PUSH_BUTTON and part.name == caption:
                return self.has_state(part, self.atspi.StateType.SENSITIVE)
        fail(f"no button {caption}")

    def focused(self, name):
        return any(part.name == name and self.has_state(part, self.atspi.StateType.FOCUSED) for part in self.parts())

    def focused_name(self):
        """The name of what has the focus; a board square counts as the board."""
        names = [part.name for part in self.parts() if self.has_state(part, self.atspi.StateType.FOCUSED)]
        return names[0] if names else None

    def has_state(self, part, state):
        """Whether the object is in the state now; one gone meanwhile is in none."""
        try:
            return part.node.get_state_set().contains(state)
        except self.glib.Error:
            return False

    def press(self, caption):
        for part in self.parts():
            if part.role == self.atspi.Role.PUSH_BUTTON and part.name == caption:
                for i in range(part.node.get_n_actions()):
                    if part.node.get_action_name(i) == "Press":
                        part.node.do_action(i)
                        return
        fail(f"no button {caption} with a Press action")


class Part:
    """One of the program's objects as the accessibility bus showed it when it was read."""

    def __init__(self, node, role, name):
        self.node, self.role, self.name = node, role, name


def board_pixel(picture, left, top, side, px, py):
    """The screen pixel that shows pixel (px, py) of the 640 x 640 board picture drawn as a square of 'side'."""
    return picture.at(left + int(px * side / 640), top + int(py * side / 640))


def read_board(picture, left, top, side):
    """The board as eight row strings of 'W', 'B' and '.', read inside each disc, left of the spot
    that marks the last move."""
    def cell(x, y):
        r, g, b = board_pixel(picture, left, top, side, 80 * x + 20, 80 * y + 35)
        if g > 100 and r < 90 and b < 90:  # green, or lighter green under the pointer
            return "."
        if r > 200 and g > 200 and b > 200:
            return "W"
        if r < 60 and g < 60 and b < 60:
            return "B"
        fail(f"square {x},{y} shows neither green nor a disc: {(r, g, b)}")
    return ["".join(cell(x, y) for x in range(8)) for y in range(8)]


# The discs a move turns are seen turning for at most this long after the move.
SETTLING = 0.3
# The window at its stored size: the strip with the buttons and labels above the board, and the
# board's side.
PANEL, SIDE = 42, 237


def settled_board(env, window, accessible, left=0, top=PANEL, side=SIDE):
    """The board on screen once it shows what the texts say: as many discs of each colour as the
    score line counts, so that the discs a move turned have turned; the texts change at the move,
    the screen catches up. While a message stands in for the score line, once two screenshots agree."""
    shown = [None]

    def board():
        score = re.match(r"あなた：(\d+)　　ＰＣ：(\d+)", accessible.status() or "")
        previous, shown[0] = shown[0], read_board(screenshot(env, window), left, top, side)
        if not score:
            return shown[0] if shown[0] == previous else None
        user = accessible.user_colour()
        pc = "B" if user == "W" else "W"
        counts = {colour: sum(row.count(colour) for row in shown[0]) for colour in "WB"}
        return shown[0] if (counts[user], counts[pc]) == (int(score[1]), int(score[2])) else None
    return wait_for(board, 5, "the screen to show the discs the score line counts")


def board_on_users_turn(env, window, accessible, left=0, top=PANEL, side=SIDE):
    """The board once it is the user's turn and the screen shows it; None once the match is over."""
    wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn or the end")
    if accessible.turn() == "終了":
        return None
    return settled_board(env, window, accessible, left, top, side)


def play_match(accessible, read_board, place, pass_turn, answered=lambda: None):
    """The user's side of a whole match, taking the first legal square in reading order on each
    turn: 'read_board()' gives the board on the user's turn, 'place(board, x, y)' plays the square,
    'pass_turn(board)' passes; each returns once its move has been taken, and 'answered()' then
    follows the computer's answer. パス must be enabled exactly when no square is legal. Answers the
    number of moves and of passes."""
    colour = accessible.user_colour()
    moves = passes = 0
    while True:
        wait_for(lambda: accessible.turn() in ("ユーザーの番", "終了"), 10, "the user's turn or the end")
        if accessible.turn() == "終了":
            return moves, passes
        board = read_board()
        squares = legal_squares(board, colour)
        if accessible.enabled("パス") != (not squares):
            fail(f"パス is {'enabled' if squares else 'disabled'} with {len(squares)} legal squares on {board}")
        if squares:
            place(board, *squares[0])
            moves += 1
        else:
            pass_turn(board)
            passes += 1
        # On a busy machine the computer may have answered by the time the move was seen taken: then
        # the score line counts its disc, or says that it passed.
        taken = discs(board) + bool(squares)
        wait_for(lambda: accessible.turn() in ("PCの番", "終了") or answered_after(accessible, taken), 5,
                 "the computer's turn or the end")
        # A last move of the computer's is followed too.
        if accessible.turn() == "終了" and not answered_after(accessible, taken):
            return moves, passes
        answered()


def answered_after(accessible, taken):
    """Whether the computer has answered a move that left 'taken' discs on the board."""
    status = accessible.status() or ""
    score = re.match(r"あなた：(\d+)　　ＰＣ：(\d+)", status)
    return "コンピューター：パス" in status or bool(score) and int(score[1]) + int(score[2]) > taken


class XServer:
    """Xvfb on a free display for the length of a 'with' block: 'env' uses it."""

    def __init__(self, size="800x600"):
        self.server, self.env = start_x_server(size)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.server.terminate()
        self.server.wait()


class Program:
    """The program under test, started for the length of a 'with' block and killed at its end
    should it still run; 'close()' ends it as its window's close button does."""

    def __init__(self, command, env, window=True, accessible=True, **popen):
        self.env = env
        self.process = subprocess.Popen(command if isinstance(command, list) else [command], env=env, **popen)
        self.window = find_window(env) if window else None
        self.accessible = Accessible() if accessible else None

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def close(self, what="the program"):
        close_and_expect_clean_end(self.env, self.window, self.process, what)

    def keys(self, *names):
        run(self.env, "xdotool", "key", "--delay", "20", *names)

    def tab_to(self, name):
        """Tab until 'name' has the focus, each Tab awaited until the focus has moved."""
        for _ in range(4):
            if self.accessible.focused(name):
                return
            before = self.accessible.focused_name()
            self.keys("Tab")
            wait_for(lambda: self.accessible.focused_name() != before, 5, f"Tab to move the focus from {before}")
        if not self.accessible.focused(name):
            fail(f"Tab does not reach {name}")

    def click_square(self, x, y, panel=PANEL, side=SIDE):
        run(self.env, "xdotool", "mousemove", "--window", self.window, str((2 * x + 1) * side // 16),
            str(panel + (2 * y + 1) * side // 16), "click", "1")
