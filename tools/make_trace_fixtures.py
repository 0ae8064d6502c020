#!/usr/bin/env python3
"""Writes the small trace fixtures of tests/data/formats/trace/.

mini.ab1  a minimal ABIF file made here: header, a directory with DATA 1-12
          (9-12 the analysed traces), FWO_ "GATC", PBAS 1/2 and PLOC 1/2.
mini.scf  the same read converted to SCF by io_lib itself (read_reading then
          write_reading through ctypes on libstaden-read.so).
mini.scf.gz  mini.scf packed by gzip itself (gzip -9 -n).

Run from the repository root: /usr/bin/python3 tools/make_trace_fixtures.py
"""
import ctypes
import ctypes.util
import os
import struct
import subprocess

OUT = os.path.join("tests", "data", "formats", "trace")
BASES = b"ACGTACGGTCAT"
SPACING = 10
NPOINTS = len(BASES) * SPACING + 10
ORDER = "GATC"  # channel k holds the trace of ORDER[k]


def traces():
    """One peak per called base in the channel of that base."""
    by_base = {b: [0] * NPOINTS for b in "ACGT"}
    locs = []
    for i, b in enumerate(BASES.decode()):
        centre = 5 + i * SPACING
        locs.append(centre)
        for d, h in ((-2, 100), (-1, 400), (0, 1000), (1, 400), (2, 100)):
            by_base[b][centre + d] = h
    return by_base, locs


def abif(entries):
    """entries: (tag, number, elemtype, elemsize, values bytes, count)."""
    header_len = 128
    data = bytearray()
    dir_entries = []
    for tag, num, etype, esize, payload, count in entries:
        if len(payload) <= 4:
            field = payload.ljust(4, b"\0")
        else:
            field = struct.pack(">i", header_len + len(data))
            data += payload
        dir_entries.append(struct.pack(">4sihhii", tag, num, etype, esize, count, len(payload)) + field + b"\0\0\0\0")
    dir_offset = header_len + len(data)
    head = b"ABIF" + struct.pack(">h", 101)
    head += struct.pack(">4sihhiii", b"tdir", 1, 1023, 28, len(dir_entries), 28 * len(dir_entries), dir_offset) + b"\0\0\0\0"
    head = head.ljust(header_len, b"\0")
    return head + bytes(data) + b"".join(dir_entries)


def shorts(values):
    return struct.pack(">%dh" % len(values), *values)


def main():
    by_base, locs = traces()
    entries = []
    for k in range(1, 9):  # raw data, not used by the readers
        entries.append((b"DATA", k, 4, 2, shorts([0] * 4), 4))
    for k, base in enumerate(ORDER):
        entries.append((b"DATA", 9 + k, 4, 2, shorts(by_base[base]), NPOINTS))
    entries.append((b"FWO_", 1, 2, 1, ORDER.encode(), 4))
    entries.append((b"PBAS", 1, 2, 1, BASES, len(BASES)))
    entries.append((b"PBAS", 2, 2, 1, BASES, len(BASES)))
    entries.append((b"PLOC", 1, 4, 2, shorts(locs), len(locs)))
    entries.append((b"PLOC", 2, 4, 2, shorts(locs), len(locs)))
    os.makedirs(OUT, exist_ok=True)
    abi_path = os.path.join(OUT, "mini.ab1")
    with open(abi_path, "wb") as f:
        f.write(abif(entries))

    lib = ctypes.CDLL(ctypes.util.find_library("staden-read") or "libstaden-read.so")
    lib.read_reading.restype = ctypes.c_void_p
    lib.read_reading.argtypes = [ctypes.c_char_p, ctypes.c_int]
    lib.write_reading.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.c_int]
    lib.read_deallocate.argtypes = [ctypes.c_void_p]
    read = lib.read_reading(abi_path.encode(), 2)  # TT_ABI
    if not read:
        raise SystemExit("io_lib could not read " + abi_path)
    if lib.write_reading(os.path.join(OUT, "mini.scf").encode(), read, 1) != 0:  # TT_SCF
        raise SystemExit("io_lib could not write mini.scf")
    lib.read_deallocate(read)
    with open(os.path.join(OUT, "mini.scf.gz"), "wb") as f:
        subprocess.run(["gzip", "-9", "-n", "-c", os.path.join(OUT, "mini.scf")], stdout=f, check=True)


if __name__ == "__main__":
    main()
