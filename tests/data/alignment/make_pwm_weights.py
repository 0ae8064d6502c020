#!/usr/bin/python3
"""Position weights of an alignment, computed with numpy from their
definition: with c(x, i) the number of rows holding letter x in column i,
T(x) the count of x over all L columns, eps the pseudocount weight and the
sums over the standard letters only (A C G U, or the twenty amino acids),

  W(x, i) = log2((c(x, i) + eps T(x)) / (T(x) + eps sum_y T(y))) + log2(L),

the base-2 log of the count of x in column i over its mean count per
column, with pseudocounts in proportion to the letter's overall count.
Characters that are not standard letters (gaps, ambiguity codes, '?')
count for no standard letter.

Cases: the protein family sim_aa12_true.fas, and the small nucleotide
alignment NUC below (gaps, ambiguity codes and '?'), both with
eps = 0.0001, and NUC again with eps = 0.01.

Output (tab-separated, to stdout): per case a line "case NAME EPS L", for
the nucleotide case a line "rows" with its rows, then
one line per standard letter: the letter and its L weights (repr of the
double).

Run in this folder:  /usr/bin/python3 make_pwm_weights.py > pwm_weights.tsv
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
AA20 = "ARNDCQEGHILKMFPSTWYV"
NUC = ["ACGU-ACGUR", "ACGUAACG-U", "AC-GUACGNU", "UCGUAAC?GU", "GCGUAGCGUA", "AAGCA-CGUU"]


def read_fasta(path):
    seqs = []
    for line in open(path):
        line = line.strip()
        if line.startswith(">"):
            seqs.append("")
        elif line:
            seqs[-1] += line.upper()
    return seqs


def weights(seqs, letters, eps):
    a = np.array([list(s) for s in seqs])
    L = a.shape[1]
    c = np.array([(a == x).sum(axis=0) for x in letters], dtype=float)  # letters x columns
    T = c.sum(axis=1)
    W = np.log2((c + eps * T[:, None]) / (T[:, None] + eps * T.sum())) + np.log2(L)
    return W


def main():
    cases = [("sim_aa12_true.fas", read_fasta(os.path.join(HERE, "sim_aa12_true.fas")), AA20, 0.0001),
             ("nuc6", NUC, "ACGU", 0.0001), ("nuc6", NUC, "ACGU", 0.01)]
    for name, seqs, letters, eps in cases:
        W = weights(seqs, letters, eps)
        print("\t".join(["case", name, repr(eps), str(W.shape[1])]))
        if name == "nuc6":
            print("\t".join(["rows"] + seqs))
        for x, row in zip(letters, W):
            print("\t".join([x] + [repr(float(v)) for v in row]))


if __name__ == "__main__":
    main()
