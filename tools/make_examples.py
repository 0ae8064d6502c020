#!/usr/bin/env python3
"""Writes the sample FASTA files from the example data of Debian's paml
package (/usr/lib/paml/data). Run once by hand; the output is committed.

The PAML files are PHYLIP-like: a line with the counts, then either each
name followed by its sequence (sequential) or, with the flag "I", all names
first and then blocks of lines (interleaved). A "." means the same base as
the first sequence at that site.
"""
import re
import sys

SRC = "/usr/lib/paml/data/"


def read_paml(path):
    with open(path, encoding="ascii") as f:
        lines = [l.rstrip("\r\n") for l in f]
    head = lines[0].split()
    n, length = int(head[0]), int(head[1])
    interleaved = len(head) > 2 and head[2].upper() == "I"
    body = [l for l in lines[1:] if l.strip()]
    names, seqs = [], []
    if interleaved:
        names = [body[i].strip() for i in range(n)]
        seqs = ["" for _ in range(n)]
        rows = [l for l in body[n:] if not l.strip()[0].isdigit()]
        for i, row in enumerate(rows):
            seqs[i % n] += "".join(row.split())
    else:
        i = 0
        while len(names) < n:
            line = body[i].strip()
            i += 1
            # A name of up to ten characters may share its line with the
            # start of the sequence; otherwise the name has a line of its own.
            if len(line) > 10 and re.fullmatch(r"[A-Z.?*\- 0-9]+", line[10:].strip() or "x"):
                name, seq = line[:10].strip(), "".join(line[10:].split())
            else:
                name, seq = line, ""
            name = name.replace(" ", "_")
            # Digits at the ends of lines are site counters.
            seq = "".join(c for c in seq if not c.isdigit())
            while len(seq) < length:
                seq += "".join(c for c in "".join(body[i].split()) if not c.isdigit())
                i += 1
            names.append(name)
            seqs.append(seq)
    first = seqs[0]
    out = []
    for s in seqs:
        out.append("".join(first[k] if c == "." else c for k, c in enumerate(s)))
    for s in out:
        assert len(s) == length, (path, len(s), length)
    return names, out


def write_fasta(path, names, seqs, width=60):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for name, seq in zip(names, seqs):
            f.write(">" + name + "\n")
            for k in range(0, len(seq), width):
                f.write(seq[k:k + width] + "\n")


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else "."
    for src, dst in [("mtprim9.nuc", "SampleMtPrimates.fas"), ("abglobin.nuc", "SampleGlobin.fas"),
                     ("lysozymeSmall.nuc", "SampleLysozyme.fas"), ("stewart.aa", "SampleLysozymeAA.fas")]:
        names, seqs = read_paml(SRC + src)
        write_fasta(outdir + "/" + dst, names, seqs)


if __name__ == "__main__":
    main()
