#!/usr/bin/python3
"""Writes the scoring-matrix data files of data/matrices/ from published
matrix tables:

  AASubMat.Bin   25 amino-acid records of 1260 bytes: a 30-byte name field,
                 300 little-endian int32 values (the lower triangle with its
                 diagonal, row by row, over "ARNDCQEGHILKMFPSTWYVBZX*"), 30
                 unused bytes.
  NucSubMat.Bin  3 nucleotide records of 540 bytes: a 30-byte name field,
                 120 int32 values over "ACGURYMWSKDHVBN", 30 unused bytes.
  CustomSubMatAA.txt  the sample custom matrix: a header line, then the
                 lower triangle of BLOSUM62 over the 20 amino acids.

Sources (public matrix tables):
  BLOSUM30 .. BLOSUM90, BLOSUMN   Henikoff & Henikoff 1992, as distributed
                                  in EMBOSS data (Debian emboss-data,
                                  /usr/share/EMBOSS/data/EBLOSUM*)
  PAM40, PAM120, PAM250           Dayhoff et al. 1978, EMBOSS data EPAM*
  Gonnet                          Gonnet, Cohen & Benner 1992 (Figure 2),
                                  rounded to whole numbers
  JTT92                           Jones, Taylor & Thornton 1992 (Table I),
                                  times 10
  Johnson & Overington            Johnson & Overington 1993 (Table 3),
                                  times 100
  Structure-based                 the structure-based matrix STR (Overington
                                  et al. 1992) as printed in Henikoff &
                                  Henikoff 1993, Figure 1
  the last four from the tables shipped with Biopython
  (Bio/Align/substitution_matrices/data; Debian python3-biopython).
  For the 20-letter tables B is the rounded mean of the N and D rows, Z of
  Q and E, X the rounded mean over the twenty, and '*' takes the table's
  smallest score (1 against itself), as the BLOSUM tables do.
  BLOSUM100, StadenPep1 and StadenPep2 are not shipped by any of these
  packages: their records carry the name "not supplied" and all zeros, and
  the readers refuse them.

  Standard IUB        the IUB nucleotide matrix NUC.4.4 (EMBOSS EDNAFULL),
                      T read as U
  Transition bias     match 30, transition -10, transversion -30
  Transition bias 2   match 30, transition 0, transversion -30
  (the two transition-bias matrices are this program's own; an ambiguity
  code scores the rounded mean over the bases it stands for)

Run from the repository root:  python3 tools/make_score_matrices.py
"""
import os
import struct
import sys

EMBOSS = "/usr/share/EMBOSS/data"
BIO = "/usr/lib/python3/dist-packages/Bio/Align/substitution_matrices/data"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "matrices")

AA24 = "ARNDCQEGHILKMFPSTWYVBZX*"
NUC15 = "ACGURYMWSKDHVBN"


def read_table(path):
    """A square table with a header line of column letters."""
    rows = [l for l in open(path) if l.strip() and not l.startswith("#")]
    cols = rows[0].split()
    m = {}
    for r in rows[1:]:
        f = r.split()
        for c, v in zip(cols, f[1:]):
            m[(f[0], c)] = float(v)
            m[(c, f[0])] = float(v)
    return m


def rnd(x):
    # Halves away from zero, so that a table and its mirror agree.
    return int(x + 0.5) if x >= 0 else -int(-x + 0.5)


def full24(m, scale):
    """A 20-letter table scaled and widened to the 24-letter alphabet."""
    aa = "ARNDCQEGHILKMFPSTWYV"
    s = {(a, b): rnd(m[(a, b)] * scale) for a in aa for b in aa}
    groups = {"B": "ND", "Z": "QE", "X": aa}
    lo = min(s.values())

    def score(a, b):
        if a == "*" or b == "*":
            return 1 if a == b else lo
        ga, gb = groups.get(a, a), groups.get(b, b)
        vals = [s[(x, y)] for x in ga for y in gb]
        return rnd(sum(vals) / len(vals))

    return {(a, b): score(a, b) for a in AA24 for b in AA24}


def triangle(m, alpha):
    return [m[(alpha[i], alpha[j])] for i in range(len(alpha)) for j in range(i + 1)]


def emboss(name):
    m = read_table(os.path.join(EMBOSS, name))
    return {k: int(v) for k, v in m.items()}


IUB = {"A": "A", "C": "C", "G": "G", "U": "U", "R": "AG", "Y": "CU", "M": "AC", "W": "AU", "S": "CG",
       "K": "GU", "D": "AGU", "H": "ACU", "V": "ACG", "B": "CGU", "N": "ACGU"}


def nuc_from_bases(match, ts, tv):
    def base(a, b):
        if a == b:
            return match
        return ts if {a, b} in ({"A", "G"}, {"C", "U"}) else tv

    return {(a, b): rnd(sum(base(x, y) for x in IUB[a] for y in IUB[b]) / (len(IUB[a]) * len(IUB[b])))
            for a in NUC15 for b in NUC15}


def main():
    aa = []
    for n in (30, 35, 40, 45, 50, 55, 60, 62, 65, 70, 75, 80, 85, 90):
        aa.append(("Blosum%d" % n, emboss("EBLOSUM%d" % n)))
    aa.append(("Blosum100", None))
    aa.append(("BlosumN", emboss("EBLOSUMN")))
    for n in (40, 120, 250):
        aa.append(("Pam%d" % n, emboss("EPAM%d" % n)))
    aa.append(("StadenPep1", None))
    aa.append(("StadenPep2", None))
    aa.append(("Structure-based", full24(read_table(os.path.join(BIO, "STR")), 1)))
    aa.append(("Gonnet", full24(read_table(os.path.join(BIO, "GONNET1992")), 1)))
    aa.append(("JTT92", full24(read_table(os.path.join(BIO, "JONES")), 10)))
    aa.append(("Johnson & Overington", full24(read_table(os.path.join(BIO, "JOHNSON")), 100)))
    assert len(aa) == 25

    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "AASubMat.Bin"), "wb") as f:
        for name, m in aa:
            vals = triangle(m, AA24) if m else [0] * 300
            label = name if m else "not supplied"
            f.write(label.encode("ascii").ljust(30, b" "))
            f.write(struct.pack("<300i", *vals))
            f.write(b"\0" * 30)

    ednafull = read_table(os.path.join(EMBOSS, "EDNAFULL"))
    iub = {(a, b): int(ednafull[(a.replace("U", "T"), b.replace("U", "T"))]) for a in NUC15 for b in NUC15}
    nuc = [("Standard IUB", iub), ("Transition bias", nuc_from_bases(30, -10, -30)),
           ("Transition bias 2", nuc_from_bases(30, 0, -30))]
    with open(os.path.join(OUT, "NucSubMat.Bin"), "wb") as f:
        for name, m in nuc:
            f.write(name.encode("ascii").ljust(30, b" "))
            f.write(struct.pack("<120i", *triangle(m, NUC15)))
            f.write(b"\0" * 30)

    b62 = aa[7][1]
    aa20 = "ARNDCQEGHILKMFPSTWYV"
    with open(os.path.join(OUT, "CustomSubMatAA.txt"), "w", newline="\n") as f:
        f.write("Custom amino-acid matrix (BLOSUM62): lower triangle over ARNDCQEGHILKMFPSTWYV, row by row\n")
        for i, a in enumerate(aa20):
            f.write(" ".join("%3d" % b62[(a, aa20[j])] for j in range(i + 1)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
