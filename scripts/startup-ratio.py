#!/usr/bin/python3
"""Starts Pelmora and a bare Qt window with a menu bar (of the size of
Pelmora's window) alternately, RUNS times each, on an X server of their own
(Xvfb), and prints the medians and the ratios of the start-up, from the
start of the process to the mapping of its window and to the first drawing
into it (X damage), and of the resident memory once it is drawn. Exits 1
only when it cannot measure.

usage: startup-ratio.py PELMORA BARE_WINDOW [RUNS]"""
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display, error
from Xlib.ext import damage

WAIT = 10.0  # seconds for the server, or a program's window, to come up
SETTLE = 0.5  # seconds after the first drawing before the memory is read


class CannotMeasure(Exception):
    pass


def start_server():
    """An Xvfb on the first display whose lock file is free; the lock file,
    made before the server listens, keeps concurrent runs apart."""
    for number in range(20, 100):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(
            ["Xvfb", f":{number}", "-screen", "0", "1366x768x24", "-nolisten", "tcp",
             "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline and server.poll() is None:
            try:
                with open(f"/tmp/.X{number}-lock") as lock:
                    if lock.read().strip() == str(server.pid):
                        return server, f":{number}", display.Display(f":{number}")
            except (OSError, error.DisplayError):
                pass
            time.sleep(0.05)
        stop(server)
    raise CannotMeasure("no Xvfb could be started")


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(WAIT)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError as error:
        raise CannotMeasure(f"cannot read the memory of process {pid}: {error}") from error
    raise CannotMeasure(f"no VmRSS for process {pid}")


def one_start(connection, screen_name, command):
    """Milliseconds to the mapping of a window and to the first drawing into
    it, KiB resident then, and the window's size."""
    environment = dict(os.environ, DISPLAY=screen_name, QT_QPA_PLATFORM="xcb")
    started = time.monotonic()
    program = command[0]
    try:
        process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError as error:
        raise CannotMeasure(f"cannot start {program}: {error}") from error
    try:
        mapped = drawn = None
        deadline = started + WAIT
        while drawn is None:
            if process.poll() is not None:
                raise CannotMeasure(f"{program} ended with {process.returncode} before drawing")
            if time.monotonic() > deadline:
                raise CannotMeasure(f"{program} drew no window within {WAIT:.0f} s")
            while connection.pending_events():
                event = connection.next_event()
                if event.type == X.CreateNotify:
                    # Watched from its creation, so no drawing goes unseen.
                    event.window.damage_create(damage.DamageReportNonEmpty)
                elif event.type == X.MapNotify and mapped is None:
                    mapped = time.monotonic()
                elif event.type == connection.extension_event.DamageNotify:
                    drawn = time.monotonic()
                    geometry = event.drawable.get_geometry()
                    break
            else:
                connection.flush()
                time.sleep(0.0005)
        time.sleep(SETTLE)
        if mapped is None:
            raise CannotMeasure(f"{program} drew into a window that was never mapped")
        return (mapped - started) * 1000.0, (drawn - started) * 1000.0, \
            resident_kib(process.pid), (geometry.width, geometry.height)
    finally:
        stop(process)
        connection.sync()
        while connection.pending_events():
            connection.next_event()


def main():
    runs = sys.argv[3] if len(sys.argv) == 4 else "15"
    if len(sys.argv) not in (3, 4) or not runs.isdigit() or int(runs) < 1:
        print(__doc__, file=sys.stderr)
        return 2
    pelmora, bare_window = sys.argv[1:3]
    runs = int(runs)
    try:
        server, screen_name, connection = start_server()
    except CannotMeasure as reason:
        print(f"startup-ratio: cannot measure: {reason}", file=sys.stderr)
        return 1
    try:
        if not connection.has_extension("DAMAGE"):
            raise CannotMeasure("the X server has no DAMAGE extension")
        connection.damage_query_version()
        # A window may be gone before its damage is asked for.
        connection.set_error_handler(lambda *_: None)
        connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        connection.sync()
        # One start of each first, to fill the caches both share; then
        # alternately, the other one first each round.
        *_, (width, height) = one_start(connection, screen_name, [pelmora])
        commands = {"pelmora": [pelmora], "bare window": [bare_window, str(width), str(height)]}
        one_start(connection, screen_name, commands["bare window"])
        figures = {name: ([], [], []) for name in commands}
        order = list(commands)
        for run in range(runs):
            for name in order if run % 2 == 0 else reversed(order):
                *measured, _ = one_start(connection, screen_name, commands[name])
                for values, value in zip(figures[name], measured):
                    values.append(value)
    except CannotMeasure as reason:
        print(f"startup-ratio: cannot measure: {reason}", file=sys.stderr)
        return 1
    finally:
        connection.close()
        stop(server)

    print(f"{runs} alternating starts each, windows of {width} x {height} px, medians:")
    for index, (figure, unit, scale) in enumerate([
            ("start-up to the window's mapping", "ms", 1),
            ("start-up to its first drawing", "ms", 1),
            ("resident memory once drawn", "MiB", 1024)]):
        pelmora_median, bare_median = (statistics.median(figures[name][index]) / scale
                                       for name in ("pelmora", "bare window"))
        print(f"{figure}: pelmora {pelmora_median:.1f} {unit}, "
              f"bare window {bare_median:.1f} {unit}, ratio {pelmora_median / bare_median:.2f}")
    return 0


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
