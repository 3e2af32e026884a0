#!/usr/bin/env python3
"""Writes a short XM module for the tool's end-to-end steps: one channel, one 4-row pattern at
speed 6 and 125 BPM (4 x 6 x 882 = 21168 frames, 0.48 s), one instrument "square" whose sample is
"square wave". usage: write_short_module.py OUT.xm"""
import struct
import sys


def text(value, length):
    return value.encode("latin-1").ljust(length, b"\0")


rows = 4
cells = bytearray()
cells += bytes([49, 1, 0, 0, 0])  # C-4, instrument 1
cells += bytes([0x80]) * (rows - 1)  # empty cells, packed
header = b"Extended Module: " + text("Short Square", 20) + b"\x1a" + text("tarvolin tests", 20)
header += struct.pack("<HI", 0x0104, 276)
header += struct.pack("<8H", 1, 0, 1, 1, 1, 1, 6, 125) + bytes(256)
pattern = struct.pack("<IBHH", 9, 0, rows, len(cells)) + bytes(cells)

frames = 32
wave = [40] * (frames // 2) + [-40] * (frames // 2)
deltas, previous = bytearray(), 0
for value in wave:
    deltas.append((value - previous) & 0xFF)
    previous = value
instrument = struct.pack("<I", 263) + text("square", 22) + bytes([0]) + struct.pack("<HI", 1, 40)
instrument += bytes(96 + 96) + bytes(16) + bytes(22)
assert len(instrument) == 263
sample = struct.pack("<III", frames, 0, frames) + bytes([48, 0, 1, 128, 0, 0]) + text("square wave", 22)
with open(sys.argv[1], "wb") as out:
    out.write(header + pattern + instrument + sample + bytes(deltas))
