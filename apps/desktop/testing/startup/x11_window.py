#!/usr/bin/python3
"""Finds the program's windows by role and asks one to close, over Xlib (ctypes).

  x11_window.py find ROLE [TITLE]
                               prints the window id of the toplevel with that role whose
                               title starts with TITLE (default "Cantoradiant")
  x11_window.py close ID       sends WM_DELETE_WINDOW, as a window manager's close button does
"""
import ctypes
import ctypes.util
import subprocess
import sys

xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def find(role, title="Cantoradiant"):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        parts = line.split()
        if not parts or not parts[0].startswith("0x") or ('"' + title) not in line:
            continue
        prop = subprocess.run(["xprop", "-id", parts[0], "WM_WINDOW_ROLE"], capture_output=True, text=True).stdout
        if prop.strip().endswith('= "%s"' % role):
            return parts[0]
    return None


def close(window):
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


if __name__ == "__main__":
    if sys.argv[1] == "find":
        found = find(*sys.argv[2:4])
        if found:
            print(found)
        sys.exit(0 if found else 1)
    close(int(sys.argv[2], 16))
