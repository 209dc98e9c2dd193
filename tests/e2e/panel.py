"""A desktop panel for the end-to-end tests: a dock window HEIGHT pixels high
along the bottom of the screen that reserves its strip through
_NET_WM_STRUT_PARTIAL, so that the window manager's work area leaves it out.
Prints "ready" once mapped and stays until it is killed or the X server ends.

usage: panel.py HEIGHT"""
import sys

from Xlib import X, Xatom, Xutil, display, error

height = int(sys.argv[1])
screen_display = display.Display()
screen = screen_display.screen()
width, screen_height = screen.width_in_pixels, screen.height_in_pixels
top = screen_height - height
panel = screen.root.create_window(0, top, width, height, 0, screen.root_depth,
                                  X.InputOutput, X.CopyFromParent,
                                  background_pixel=screen.white_pixel)


def atom(name):
    return screen_display.intern_atom(name)


panel.set_wm_name("panel")
# Placed where it asks to be, not where the window manager would put it.
panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition | Xutil.PSize, x=0,
                          y=top, width=width, height=height)
panel.change_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                      [atom("_NET_WM_WINDOW_TYPE_DOCK")])
# left, right, top, bottom, then where each strip starts and ends along its edge.
panel.change_property(atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                      [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
panel.change_property(atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [0, 0, 0, height])
panel.map()
screen_display.sync()
print("ready", flush=True)
try:
    while True:
        screen_display.next_event()
except error.ConnectionClosedError:
    pass
