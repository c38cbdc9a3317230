"""The X screen of DISPLAY read through libX11 in this process: the checks
poll the client's windows several times a second, and a process per window
per poll (xwininfo, ImageMagick's import) was most of their processor time.
Calls on a window that went meanwhile return None; a screen that went makes
every call return nothing (the checks find out why from the server's
process)."""

import ctypes
import ctypes.util
import os

_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", _Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _Image(ctypes.Structure):
    # The head of XImage up to the pixel layout; the rest is Xlib's.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


_IS_VIEWABLE = 2
_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFFFFFFFFFF)
_ANY_PROPERTY_TYPE = 0

_lib = None
_display = None  # (DISPLAY, Display*) of the open connection
_broken = set()  # displays whose connection failed: nothing more is asked of them

_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_IO_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)
_IO_ERROR_EXIT_HANDLER = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p)


# A window that went between two requests answers BadWindow: Xlib's default
# handler would end the script.
@_ERROR_HANDLER
def _on_error(display, event):
    return 0


# A connection lost (the screen ended) ends the process in Xlib by default,
# before the script could stop the client and the room: the display is marked
# and left alone instead.
@_IO_ERROR_HANDLER
def _on_io_error(display):
    _broken.add(display)
    return 0


@_IO_ERROR_EXIT_HANDLER
def _on_io_error_exit(display, data):
    _broken.add(display)


def _library():
    global _lib
    if _lib is None:
        lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = _Window
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                                   ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_WindowAttributes)]
        lib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, _Window, _Window, ctypes.c_int, ctypes.c_int,
                                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(_Window)]
        lib.XInternAtom.restype = _Atom
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetWindowProperty.argtypes = [ctypes.c_void_p, _Window, _Atom, ctypes.c_long, ctypes.c_long,
                                           ctypes.c_int, _Atom, ctypes.POINTER(_Atom), ctypes.POINTER(ctypes.c_int),
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
        lib.XGetImage.restype = ctypes.POINTER(_Image)
        lib.XGetImage.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XDestroyImage.argtypes = [ctypes.POINTER(_Image)]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XSetErrorHandler(_on_error)
        lib.XSetIOErrorHandler(_on_io_error)
        lib.XSetIOErrorExitHandler.argtypes = [ctypes.c_void_p, _IO_ERROR_EXIT_HANDLER, ctypes.c_void_p]
        _lib = lib
    return _lib


def _connection():
    """The open Display* of DISPLAY, or None. A screen started anew under
    another name gets a connection of its own."""
    global _display
    name = os.environ.get("DISPLAY", "")
    if not name:
        return None
    if _display is None or _display[0] != name:
        lib = _library()
        display = lib.XOpenDisplay(name.encode())
        if not display:
            return None
        lib.XSetIOErrorExitHandler(display, _on_io_error_exit, None)
        _display = (name, display)
    display = _display[1]
    return None if display in _broken else display


def _attributes(lib, display, wid):
    attributes = _WindowAttributes()
    if not lib.XGetWindowAttributes(display, wid, ctypes.byref(attributes)) or display in _broken:
        return None
    return attributes


def _text_property(lib, display, wid, name, kind):
    actual = _Atom()
    fmt = ctypes.c_int()
    count = ctypes.c_ulong()
    after = ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    atom = lib.XInternAtom(display, name, 0)
    kind_atom = lib.XInternAtom(display, kind, 0) if kind else _ANY_PROPERTY_TYPE
    status = lib.XGetWindowProperty(display, wid, atom, 0, 4096, 0, kind_atom, ctypes.byref(actual),
                                    ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
    if status != 0 or not data:
        return None
    try:
        if fmt.value != 8 or not count.value:
            return None
        return ctypes.string_at(data, count.value).decode("utf-8", "replace")
    finally:
        lib.XFree(data)


def _title(lib, display, wid):
    """The window's title as xwininfo shows it (_NET_WM_NAME, else WM_NAME);
    None for a window without one."""
    return (_text_property(lib, display, wid, b"_NET_WM_NAME", b"UTF8_STRING") or
            _text_property(lib, display, wid, b"WM_NAME", None) or None)


def top_windows():
    """(id, title or None, viewable, width, height) of every top-level window,
    in xwininfo's order (its children of the root)."""
    display = _connection()
    if not display:
        return []
    lib = _library()
    root = lib.XDefaultRootWindow(display)
    root_return = _Window()
    parent = _Window()
    children = ctypes.POINTER(_Window)()
    count = ctypes.c_uint()
    if not lib.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return []
    try:
        # Bottom first from the server; xwininfo lists the topmost first.
        ids = [children[i] for i in reversed(range(count.value))]
    finally:
        if children:
            lib.XFree(children)
    found = []
    for wid in ids:
        attributes = _attributes(lib, display, wid)
        if attributes is None:
            continue
        found.append((wid, _title(lib, display, wid), attributes.map_state == _IS_VIEWABLE, attributes.width,
                      attributes.height))
    return found


def _placed(lib, display, wid):
    """The window's attributes and the screen position of its inside (past
    its border); None once it is gone."""
    attributes = _attributes(lib, display, wid)
    if attributes is None:
        return None
    x = ctypes.c_int()
    y = ctypes.c_int()
    child = _Window()
    if not lib.XTranslateCoordinates(display, wid, attributes.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                     ctypes.byref(child)) or display in _broken:
        return None
    return attributes, x.value, y.value


def geometry(wid):
    """x, y, width and height of the window on the screen as xwininfo gives
    them (the corner outside the border, the size inside); None once it is
    gone."""
    display = _connection()
    if not display:
        return None
    placed = _placed(_library(), display, wid)
    if placed is None:
        return None
    attributes, x, y = placed
    return x - attributes.border_width, y - attributes.border_width, attributes.width, attributes.height


def grab(wid):
    """The window's picture, cut to the part on the screen as ImageMagick's
    import takes it: (width, height, RGB bytes row by row), or None once it
    is gone."""
    display = _connection()
    if not display:
        return None
    lib = _library()
    placed = _placed(lib, display, wid)
    screen = _attributes(lib, display, lib.XDefaultRootWindow(display))
    if placed is None or screen is None:
        return None
    attributes, x, y = placed
    left, top = max(0, -x), max(0, -y)
    width = min(attributes.width, screen.width - x) - left
    height = min(attributes.height, screen.height - y) - top
    if width < 1 or height < 1:
        return None
    image = lib.XGetImage(display, wid, left, top, width, height, _ALL_PLANES, _Z_PIXMAP)
    if not image:
        return None
    try:
        head = image.contents
        if head.bits_per_pixel != 32:
            return None
        line = head.bytes_per_line
        raw = ctypes.string_at(head.data, line * height)
    finally:
        lib.XDestroyImage(image)
    if line != width * 4:
        raw = b"".join(raw[row * line:row * line + width * 4] for row in range(height))
    # 32-bit pixels of the screen's depth 24, blue first (little-endian).
    pixels = bytearray(width * height * 3)
    pixels[0::3] = raw[2::4]
    pixels[1::3] = raw[1::4]
    pixels[2::3] = raw[0::4]
    return width, height, bytes(pixels)


class _MapEvent(ctypes.Structure):
    # XMapEvent at the head of the XEvent union (24 longs).
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", _Window), ("window", _Window),
                ("override_redirect", ctypes.c_int), ("pad", ctypes.c_long * 20)]


_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapWatch:
    """Tells when a top-level window is mapped, from the server's own event
    rather than a poll: a connection of its own listens to the root's
    children. Make it before starting the program."""

    def __init__(self):
        lib = _library()
        lib.XSelectInput.argtypes = [ctypes.c_void_p, _Window, ctypes.c_long]
        lib.XPending.argtypes = [ctypes.c_void_p]
        lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_MapEvent)]
        lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._lib = lib
        self._display = lib.XOpenDisplay(os.environ["DISPLAY"].encode())
        if not self._display:
            raise SystemExit("cannot open the display " + os.environ["DISPLAY"])
        lib.XSelectInput(self._display, lib.XDefaultRootWindow(self._display), _SUBSTRUCTURE_NOTIFY_MASK)
        lib.XSync(self._display, 0)

    def close(self):
        self._lib.XCloseDisplay(self._display)

    def drain(self):
        """Forgets the events so far (windows of programs already stopped)."""
        event = _MapEvent()
        self._lib.XSync(self._display, 0)
        while self._lib.XPending(self._display):
            self._lib.XNextEvent(self._display, ctypes.byref(event))

    def wait(self, pattern, alive, timeout):
        """time.monotonic() when a window whose title holds `pattern` was
        mapped; None when `alive()` turns false or the time runs out."""
        import select
        import time
        deadline = time.monotonic() + timeout
        fd = self._lib.XConnectionNumber(self._display)
        event = _MapEvent()
        while time.monotonic() < deadline:
            while self._lib.XPending(self._display):
                self._lib.XNextEvent(self._display, ctypes.byref(event))
                if event.type != _MAP_NOTIFY:
                    continue
                at = time.monotonic()
                title = _title(self._lib, self._display, event.window) or ""
                if pattern in title:
                    return at
            if not alive():
                return None
            select.select([fd], [], [], 0.05)
        return None
