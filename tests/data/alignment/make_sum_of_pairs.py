#!/usr/bin/python3
"""Sum-of-pairs scores of two given multiple alignments, written from the
definition of the score (Carrillo & Lipman 1988; affine gap costs as in
Altschul 1989, "Gap costs for multiple sequence alignment"):

  - the score of an alignment is the sum over all pairs of its rows of the
    score of the pairwise alignment the pair induces, that is the two rows
    with the columns where both hold a gap removed;
  - an induced pair scores S(x, y) for every column of two residues and
    open + (k - 1) * extend for every maximal run of k columns in which the
    same row holds a gap (a run in one row followed at once by a run in the
    other row is two runs);
  - with end gaps counted every run is charged; with end gaps ignored the
    pair is compared only over the overlap of the two rows (from the later
    of their first residues to the earlier of their last residues), and a
    run that reaches the end of that overlap is free.

S is taken from Biopython's substitution matrices (Bio.Align.
substitution_matrices, Debian python3-biopython 1.80): BLOSUM62 for the
protein family, NUC.4.4 for the coding-DNA family. The pairwise rows of the
EMBOSS needle fixture (needle_cases.tsv, end gaps charged) are scored too,
as a check of this script: each must give the score needle printed.

Output (tab-separated, to stdout):
  pair   SET MODE NAME_I NAME_J L1 L2 SCORE   one line per pair, in the order
                                              (1,0), (2,0), (2,1), (3,0) ...
  total  SET MODE TOTAL
  matrix BLOSUM62 LETTER V1 .. V20            the 20 x 20 block of BLOSUM62
                                              over ARNDCQEGHILKMFPSTWYV
SET is the fixture file (ragged_aa12.fas is written by this script, see
write_ragged), MODE "counted" or "ignored", L1 and L2 the numbers
of residues of the two rows.

Run in this folder:  /usr/bin/python3 make_sum_of_pairs.py > sum_of_pairs.tsv
"""
import os

from Bio.Align import substitution_matrices

HERE = os.path.dirname(os.path.abspath(__file__))

SETS = [
    # file, matrix, gap open, gap extension
    ("sim_aa12_true.fas", "BLOSUM62", 10, 1),
    ("sim_nuc12_true.fas", "NUC.4.4", 15, 2),
    ("ragged_aa12.fas", "BLOSUM62", 11, 2),
]
AA20 = "ARNDCQEGHILKMFPSTWYV"


def read_fasta(path):
    names, seqs = [], []
    for line in open(path):
        line = line.strip()
        if not line:
            continue
        if line.startswith(">"):
            names.append(line[1:].split()[0])
            seqs.append("")
        else:
            seqs[-1] += line.upper()
    return names, seqs


def pair_score(a, b, S, go, ge, ignore_end):
    def is_res(ch):
        return ch in S.alphabet

    cols = list(range(len(a)))
    if ignore_end:
        ra = [c for c in cols if is_res(a[c])]
        rb = [c for c in cols if is_res(b[c])]
        lo, hi = max(ra[0], rb[0]), min(ra[-1], rb[-1])
        cols = [c for c in cols if lo <= c <= hi]
    induced = [(a[c], b[c]) for c in cols if is_res(a[c]) or is_res(b[c])]
    score, prev = 0, None  # prev: None, "a" (gap in a) or "b" (gap in b)
    runs = []  # (kind, length)
    for x, y in induced:
        if is_res(x) and is_res(y):
            score += int(S[x, y])
            prev = None
            continue
        kind = "a" if not is_res(x) else "b"
        if kind == prev:
            runs[-1][1] += 1
        else:
            runs.append([kind, 1])
        prev = kind
    if ignore_end and induced and prev is not None:
        runs.pop()  # the run that reaches the end of the overlap
    for _, k in runs:
        score -= go + (k - 1) * ge
    return score


def check_against_needle():
    names = {"EBLOSUM62": "BLOSUM62", "EPAM250": "PAM250", "EBLOSUM45": "BLOSUM45", "EDNAFULL": "NUC.4.4"}
    for line in open(os.path.join(HERE, "needle_cases.tsv")):
        if line.startswith("#"):
            continue
        f = line.rstrip("\n").split("\t")
        S = substitution_matrices.load(names[f[1]])
        got = pair_score(f[8], f[9], S, int(f[2]), int(f[3]), False)
        assert got == int(float(f[6])), (f[0], got, f[6])


def write_ragged():
    """ragged_aa12.fas: the protein family with ragged ends (row k loses its
    first 3k mod 13 and last 5k mod 11 columns to gaps) and a few unknown
    residues written '?' or '.', which count as gaps."""
    names, seqs = read_fasta(os.path.join(HERE, "sim_aa12_true.fas"))
    with open(os.path.join(HERE, "ragged_aa12.fas"), "w") as out:
        for k, (n, s) in enumerate(zip(names, seqs)):
            a, b = (3 * k) % 13, (5 * k) % 11
            s = "-" * a + s[a:len(s) - b] + "-" * b
            if k % 4 == 1:
                s = s[:40] + "?" + s[41:60] + "." + s[61:]
            out.write(">%s\n%s\n" % (n, s))


def main():
    check_against_needle()
    write_ragged()
    for fname, mname, go, ge in SETS:
        S = substitution_matrices.load(mname)
        names, seqs = read_fasta(os.path.join(HERE, fname))
        for mode in ("counted", "ignored"):
            total = 0
            for i in range(1, len(seqs)):
                for j in range(i):
                    s = pair_score(seqs[i], seqs[j], S, go, ge, mode == "ignored")
                    li = sum(ch in S.alphabet for ch in seqs[i])
                    lj = sum(ch in S.alphabet for ch in seqs[j])
                    print("\t".join(map(str, ["pair", fname, mode, names[i], names[j], li, lj, s])))
                    total += s
            print("\t".join(map(str, ["total", fname, mode, total])))
    S = substitution_matrices.load("BLOSUM62")
    for x in AA20:
        print("\t".join(["matrix", "BLOSUM62", x] + [str(int(S[x, y])) for y in AA20]))


if __name__ == "__main__":
    main()
