#!/usr/bin/env python3
"""Watches an X display from outside a program: when its first window is mapped (and how often
windows are mapped and unmapped), and when the screen first shows a non-blank picture.

Usage: x_watch.py TIMEOUT_S
Run it with DISPLAY set, before the program starts, on an X server whose root is black (Xvfb
-br). It prints "ready" once it listens; then, when the screen shows a picture or TIMEOUT_S
passed, "mapped T", "first_frame T" (wall times, seconds since the epoch, "-" when never seen),
"maps N" and "unmaps N", one per line. Uses libX11 through ctypes, so it needs nothing beyond the X client library.
"""
import ctypes
import ctypes.util
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
UNMAP_NOTIFY, MAP_NOTIFY = 18, 19
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: x_watch.py TIMEOUT_S")
    start, timeout = time.time(), float(sys.argv[1])
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XFlush.argtypes = [ctypes.c_void_p]
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit("x_watch.py: cannot open the X display")
    root = x.XDefaultRootWindow(d)
    w, h = x.XDisplayWidth(d, 0), x.XDisplayHeight(d, 0)
    x.XSelectInput(d, root, SUBSTRUCTURE_NOTIFY_MASK)
    x.XFlush(d)
    print("ready", flush=True)

    event = ctypes.create_string_buffer(192)  # an XEvent is 24 longs
    mapped = first_frame = None
    maps = unmaps = 0
    while time.time() - start < timeout and first_frame is None:
        while x.XPending(d):
            x.XNextEvent(d, event)
            kind = ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0]
            if kind == MAP_NOTIFY:
                maps += 1
                if mapped is None:
                    mapped = time.time()
            elif kind == UNMAP_NOTIFY:
                unmaps += 1
        if mapped is not None:
            now = time.time()
            img = x.XGetImage(d, root, 0, 0, w, h, ALL_PLANES, Z_PIXMAP)
            if img:
                n = img.contents.bytes_per_line * img.contents.height
                pixels = ctypes.string_at(img.contents.data, n)
                x.XFree(img.contents.data)
                x.XFree(img)
                # Non-blank: not one colour all over (the black root, or an empty window).
                if pixels.count(pixels[:4]) * 4 != n:
                    first_frame = now
        time.sleep(0.002)
    # Maps that come after the first frame (a window made again) are counted for a little longer.
    until = time.time() + 0.5
    while time.time() < until:
        while x.XPending(d):
            x.XNextEvent(d, event)
            kind = ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0]
            maps += kind == MAP_NOTIFY
            unmaps += kind == UNMAP_NOTIFY
        time.sleep(0.01)
    fmt = lambda t: "-" if t is None else "%.4f" % t
    print("mapped", fmt(mapped))
    print("first_frame", fmt(first_frame))
    print("maps", maps)
    print("unmaps", unmaps)


if __name__ == "__main__":
    main()
