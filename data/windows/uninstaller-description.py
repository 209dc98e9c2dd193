#!/usr/bin/env python3
"""Rewrites the uninstaller's FileDescription, which makensis copies from the
installer, in place: usage: uninstaller-description.py EXE OLD NEW.

NEW must be no longer than OLD; the rest of OLD's room is filled with NULs,
so the version resource keeps its layout. The installer checks a CRC32 of the
file from byte 512 on, stored in its last 4 bytes: it is checked before and
made anew after."""
import struct
import sys
import zlib

CRC_START = 512


def main():
    path, old, new = sys.argv[1:4]
    data = bytearray(open(path, "rb").read())
    if struct.unpack("<I", data[-4:])[0] != zlib.crc32(data[CRC_START:-4]):
        sys.exit(f"{path}: its last 4 bytes are not the CRC this script knows")
    old_text = old.encode("utf-16-le") + b"\0\0"
    new_text = new.encode("utf-16-le")
    if len(new_text) >= len(old_text):
        sys.exit(f"'{new}' is longer than '{old}'")
    if data.count(old_text) != 1:
        sys.exit(f"{path}: '{old}' is there {data.count(old_text)} times, not once")
    at = data.find(old_text)
    data[at : at + len(old_text)] = new_text.ljust(len(old_text), b"\0")
    data[-4:] = struct.pack("<I", zlib.crc32(data[CRC_START:-4]))
    open(path, "wb").write(data)


main()
