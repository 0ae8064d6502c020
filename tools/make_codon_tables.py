#!/usr/bin/env python3
"""Builds ORVAK's reference codon-usage data under data/codonusage/.

Sources (public data, Debian package emboss-data, /usr/share/EMBOSS/data/CODONS/):
the EMBOSS codon usage tables (*.cut) with their index Cut.index. Those
tables come from Mike Cherry's codon usage database (1992), the Transterm
database (1994), the EMBOSS team, and CUTG (Nakamura et al. 2000, Nucleic
Acids Res. 28:292) as each file's header says.

Outputs:
  data/codonusage/EmbossCut.Bin
      one 908-byte record slot per .cut file in name order, written as the
      program's own compiler writes it: short name (the file's bare name, 20
      bytes), long name (the species of Cut.index, else the file's
      "#Species:" line, 80 bytes), 64 codons of 3 letters (as in the file,
      T kept), 65 letter bytes (the last 0), 64 little-endian int32 counts
      (the "Number" column); the last record is not padded to its slot.
  data/codonusage/codon/<Genus_species>.ITE
      references of the index of translation elongation for the species
      with both a table of all genes (E<name>.cut) and one of highly
      expressed genes (E<name>_high.cut): N_HEG = the highly expressed
      genes' count, N_LEG = all genes' count minus N_HEG (0 when below),
      the approximation the program's help describes.

Run: apt-get install emboss-data; python3 tools/make_codon_tables.py
"""
import os
import struct
import sys

SRC = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/EMBOSS/data/CODONS"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "codonusage")
SLOT, DATA = 908, 613
ITE_PAIRS = ["Eecoli", "Eyeast", "Edrome", "Edicdi", "Eschpo", "Eemeni"]


def read_index(path):
    index = {}
    for line in open(path, encoding="latin-1"):
        line = line.rstrip("\r\n")
        if not line or line.startswith("#") or len(line) < 18:
            continue
        name = line[:16].strip()
        if name.endswith(".cut"):
            name = name[:-4]
        index[name] = line[17:].strip()
    return index


def read_cut(path):
    """(species line, [(codon, letter, count)] * 64) of one .cut file."""
    lines = open(path, encoding="latin-1").read().replace("\t", " ").splitlines()
    species, body = "", 0
    for i, line in enumerate(lines):
        if line.startswith("#Species:"):
            species = line[9:].strip()
        if "#" in line:
            body = i + 1
    rows = []
    for line in lines[body:]:
        w = line.split()
        if not w:
            continue
        rows.append((w[0][:3], w[1][0], int(w[4])))
        if len(rows) == 64:
            break
    return species, rows


def record(short, long_name, rows):
    b = short.encode("latin-1")[:20].ljust(20, b" ")
    b += long_name.encode("latin-1")[:80].ljust(80, b" ")
    b += b"".join(c.encode("latin-1")[:3].ljust(3, b" ") for c, _, _ in rows)
    b += bytes(ord(a) for _, a, _ in rows) + b"\0"
    b += b"".join(struct.pack("<i", n) for _, _, n in rows)
    assert len(b) == DATA
    return b


def main():
    index = read_index(os.path.join(SRC, "Cut.index"))
    names = sorted(f for f in os.listdir(SRC) if f.endswith(".cut"))
    out = bytearray()
    kept = 0
    for f in names:
        species, rows = read_cut(os.path.join(SRC, f))
        if len(rows) < 64:
            print("skipped (fewer than 64 rows):", f)
            continue
        short = f[:-4]
        if kept:
            out += b"\0" * (kept * SLOT - len(out))
        out += record(short, index.get(short, species), rows)
        kept += 1
    os.makedirs(os.path.join(OUT, "codon"), exist_ok=True)
    with open(os.path.join(OUT, "EmbossCut.Bin"), "wb") as fh:
        fh.write(out)
    print(kept, "tables in EmbossCut.Bin")
    for name in ITE_PAIRS:
        species, allrows = read_cut(os.path.join(SRC, name + ".cut"))
        _, high = read_cut(os.path.join(SRC, name + "_high.cut"))
        heg = {c.upper().replace("T", "U"): n for c, _, n in high}
        words = species.split()
        fname = "_".join(words[:2]) + ".ITE"
        text = ["#" + species + " (EMBOSS " + name + "_high.cut and " + name + ".cut)",
                "#AA Codon N_HEG  N_LEG"]
        for c, a, n in allrows:
            cu = c.upper().replace("T", "U")
            h = heg.get(cu, 0)
            text.append("%s   %s %8d %8d" % (a, cu, h, max(n - h, 0)))
        with open(os.path.join(OUT, "codon", fname), "w", newline="\n") as fh:
            fh.write("\n".join(text) + "\n")
        print("wrote", fname)


if __name__ == "__main__":
    main()
