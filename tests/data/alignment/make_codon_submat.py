#!/usr/bin/python3
"""The 64 x 64 codon scoring matrix S(c1, c2) = B(aa1, aa2) - ND(c1, c2): B
an amino-acid matrix, aa1 and aa2 the translations of the codons, ND the
number of codon positions at which the two codons differ.

B comes from Biopython's substitution matrices and the translations from
Biopython's codon tables (Bio.Data.CodonTable, Debian python3-biopython
1.80). Stop codons are scored as X, the unknown amino acid, since the
amino-acid matrices have no row for a stop. With "hi" the amino-acid
values are first replaced by the largest whole number not above 0.9 times
them (the scaling for highly diverged sequences).

Codons are indexed 16 b1 + 4 b2 + b3 with A 0, C 1, G 2, U 3 (0 AAA, 1 AAC,
..., 63 UUU). Output (tab-separated, to stdout): for every case a line
"case NAME MATRIX TABLE_ID SCALING", then 64 lines of 64 values, row c1.

Run in this folder:  /usr/bin/python3 make_codon_submat.py > codon_submat.tsv
"""
import math

from Bio.Align import substitution_matrices
from Bio.Data import CodonTable

BASES = "ACGU"
CASES = [
    # name, Biopython matrix, NCBI genetic code, scaling
    ("blosum62_standard", "BLOSUM62", 1, "plain"),
    ("pam250_vertmito", "PAM250", 2, "plain"),
    ("blosum62_yeastmito_hi", "BLOSUM62", 3, "hi"),
]


def codons():
    return [a + b + c for a in BASES for b in BASES for c in BASES]


def main():
    for name, mname, code, scaling in CASES:
        B = substitution_matrices.load(mname)
        table = CodonTable.unambiguous_rna_by_id[code]
        aa = [table.forward_table.get(c, "X") for c in codons()]
        assert sum(a == "X" for a in aa) == len(table.stop_codons)
        print("\t".join(["case", name, mname, str(code), scaling]))
        for i, ci in enumerate(codons()):
            row = []
            for j, cj in enumerate(codons()):
                b = int(B[aa[i], aa[j]])
                if scaling == "hi":
                    b = math.floor(0.9 * b)
                nd = sum(x != y for x, y in zip(ci, cj))
                row.append(str(b - nd))
            print("\t".join(row))


if __name__ == "__main__":
    main()
