"""Prints the screen position of the middle of a showing control of Pelmora,
found through the accessibility bus by its role and name, as "X Y". Waits up
to ten seconds for it; exits with 1 when there is none."""

import sys
import time

import pyatspi


def find(node, role, name, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if (node.getRoleName() == role and node.name == name
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
        for index in range(node.childCount):
            found = find(node.getChildAtIndex(index), role, name, depth + 1)
            if found is not None:
                return found
    except Exception:
        # A control that goes away while it is read is simply not the one.
        return None
    return None


def main():
    role, name = sys.argv[1], sys.argv[2]
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != "Pelmora":
                continue
            control = find(application, role, name)
            if control is not None:
                box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(box.x + box.width // 2, box.y + box.height // 2)
                return 0
        time.sleep(0.2)
    print(f"no showing {role} named '{name}'", file=sys.stderr)
    return 1


sys.exit(main())
