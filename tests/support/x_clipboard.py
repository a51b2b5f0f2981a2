"""Prints the X clipboard's text as UTF-8 bytes, as a program asking for it
gets it (Wine hands a Windows program's clipboard text to X this way).
Exits with 1 when nobody owns the clipboard or the owner does not answer.
Needs only libX11, through ctypes."""
import ctypes
import ctypes.util
import sys
import time

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Display = ctypes.c_void_p
Window = Atom = ctypes.c_ulong
x.XOpenDisplay.restype = Display
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = Window
x.XDefaultRootWindow.argtypes = [Display]
x.XCreateSimpleWindow.restype = Window
x.XCreateSimpleWindow.argtypes = [Display, Window] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x.XInternAtom.restype = Atom
x.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = Window
x.XGetSelectionOwner.argtypes = [Display, Atom]
x.XConvertSelection.argtypes = [Display, Atom, Atom, Atom, Window, ctypes.c_ulong]
x.XFlush.argtypes = [Display]
x.XPending.argtypes = [Display]
x.XNextEvent.argtypes = [Display, ctypes.c_void_p]
x.XGetWindowProperty.argtypes = [Display, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
                                 ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]


class SelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", Display), ("requestor", Window), ("selection", Atom), ("target", Atom),
                ("property", Atom), ("time", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("selection", SelectionEvent), ("pad", ctypes.c_long * 24)]


SELECTION_NOTIFY = 31


def main():
    dpy = x.XOpenDisplay(None)
    if not dpy:
        sys.exit("no display")
    clipboard = x.XInternAtom(dpy, b"CLIPBOARD", 0)
    if not x.XGetSelectionOwner(dpy, clipboard):
        sys.exit(1)
    win = x.XCreateSimpleWindow(dpy, x.XDefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0)
    prop = x.XInternAtom(dpy, b"DUZA_CLIPBOARD", 0)
    x.XConvertSelection(dpy, clipboard, x.XInternAtom(dpy, b"UTF8_STRING", 0), prop, win, 0)
    x.XFlush(dpy)
    event = Event()
    deadline = time.time() + 10
    while True:
        if time.time() > deadline:
            sys.exit(1)
        if not x.XPending(dpy):
            time.sleep(0.02)
            continue
        x.XNextEvent(dpy, ctypes.byref(event))
        if event.type == SELECTION_NOTIFY:
            break
    if event.selection.property == 0:
        sys.exit(1)
    kind, fmt = Atom(), ctypes.c_int()
    count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    x.XGetWindowProperty(dpy, win, prop, 0, 1 << 24, 1, 0, ctypes.byref(kind), ctypes.byref(fmt),
                         ctypes.byref(count), ctypes.byref(left), ctypes.byref(data))
    if not data:
        sys.exit(1)
    sys.stdout.buffer.write(ctypes.string_at(data, count.value * fmt.value // 8))
    x.XFree(data)


main()
