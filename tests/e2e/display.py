"""An X server of the test's own, or a headless Weston, and the program's windows on it: screenshots,
finding a window and closing it as its close button does."""
import ctypes
import ctypes.util
import os
import subprocess

from processes import WORK, fail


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


def headless_weston(env, socket, *options):
    """A headless Weston serving 'socket' in the work folder, its log beside it; --use-pixman makes
    the output render at all."""
    return subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
                             "--idle-time=0", "--no-config", *options],
                            env=env, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(WORK, f"weston-{socket}.log"), "w"))


class XServer:
    """Xvfb on a free display for the length of a 'with' block: 'env' uses it."""

    def __init__(self, size="800x600"):
        self.server, self.env = start_x_server(size)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.server.terminate()
        self.server.wait()
