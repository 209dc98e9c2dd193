"""Tabs through a window of Pelmora, found through the accessibility bus by
its caption, from the control that has the focus until the focus comes back
to it. Each focused control must lie wholly within what the window shows of
it: within the work area of the screen, X Y WIDTH HEIGHT, and within every
one of its ancestors, the window and the scroll area's viewport among them.
Exits with 1 when one does not, or when Tab reaches another number of
controls than COUNT.

usage: focus_walk.py CAPTION COUNT X Y WIDTH HEIGHT"""

import subprocess
import sys
import time

import pyatspi

WAIT = 10.0


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.x + box.width, box.y + box.height


def focused(node, depth=0):
    if node is None or depth > 40:
        return None
    try:
        # A list's current entry keeps its focused state when the list
        # loses the focus; it has the focus only on the list's behalf.
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            if node.getRole() != pyatspi.ROLE_LIST_ITEM:
                return node
            if node.parent.getState().contains(pyatspi.STATE_FOCUSED):
                return node.parent
        for index in range(node.childCount):
            found = focused(node.getChildAtIndex(index), depth + 1)
            if found is not None:
                return found
    except Exception:
        # A control that goes away while it is read is not the focused one.
        return None
    return None


def window(caption):
    """The window captioned so; the first calls also start the bus's registry."""
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != "Pelmora":
                continue
            for index in range(application.childCount):
                frame = application.getChildAtIndex(index)
                if frame is not None and frame.name == caption:
                    return frame
        time.sleep(0.2)
    sys.exit(f"no window captioned '{caption}' on the accessibility bus")


def identity(node):
    """A control by its place among its ancestors' children."""
    path = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        path.append(node.getIndexInParent())
        node = node.parent
    return tuple(path)


def visible_part(node, work_area):
    """The part of the work area in which every ancestor of node shows it."""
    left, top, right, bottom = work_area
    ancestor = node.parent
    while ancestor is not None and ancestor.getRole() != pyatspi.ROLE_APPLICATION:
        a_left, a_top, a_right, a_bottom = extents(ancestor)
        left, top = max(left, a_left), max(top, a_top)
        right, bottom = min(right, a_right), min(bottom, a_bottom)
        ancestor = ancestor.parent
    return left, top, right, bottom


def focus_in(frame, other_than):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        node = focused(frame)
        if node is not None and identity(node) != other_than:
            return node
        time.sleep(0.05)
    sys.exit("the focus did not move")


def main():
    caption, count = sys.argv[1], int(sys.argv[2])
    x, y, width, height = (int(number) for number in sys.argv[3:7])
    work_area = (x, y, x + width, y + height)
    frame = window(caption)
    first = focus_in(frame, None)
    reached = []
    control = first
    while True:
        name = f"{control.getRoleName()} '{control.name}'"
        left, top, right, bottom = extents(control)
        v_left, v_top, v_right, v_bottom = visible_part(control, work_area)
        if left < v_left or top < v_top or right > v_right or bottom > v_bottom:
            sys.exit(f"{name} at {left},{top}-{right},{bottom} is not wholly within "
                     f"{v_left},{v_top}-{v_right},{v_bottom}, what the window shows")
        print(f"{name} at {left},{top}-{right},{bottom}, "
              f"within {v_left},{v_top}-{v_right},{v_bottom}")
        reached.append(identity(control))
        if len(reached) > count:
            break
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Tab"], check=True)
        control = focus_in(frame, identity(control))
        if identity(control) == identity(first):
            break
    if len(set(reached)) != count:
        sys.exit(f"Tab reached {len(set(reached))} controls, not {count}")
    return 0


sys.exit(main())
