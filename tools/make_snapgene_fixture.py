#!/usr/bin/env python3
"""Writes tests/data/formats/snapgene/mini.dna, a small SnapGene file made
here: header packet (DNA), a sequence packet, a notes packet (type 6, with
HTML entities), a binary packet (type 16) and a features packet (type 10).

Run from the repository root: /usr/bin/python3 tools/make_snapgene_fixture.py
"""
import os
import struct


def packet(ptype, data):
    return bytes([ptype]) + struct.pack(">I", len(data)) + data


def main():
    out = os.path.join("tests", "data", "formats", "snapgene")
    os.makedirs(out, exist_ok=True)
    header = packet(9, b"SnapGene" + struct.pack(">HHH", 1, 15, 19))
    body = packet(0, b"\x03" + b"atgcatgcTTAA")
    body += packet(6, b"<Notes><Description>Tiny &amp; test &lt;plasmid&gt;</Description></Notes>")
    body += packet(16, b"\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09")
    body += packet(10, b"  <Features><Feature name=\"ori\"/></Features>\n")
    with open(os.path.join(out, "mini.dna"), "wb") as f:
        f.write(header + body)


if __name__ == "__main__":
    main()
