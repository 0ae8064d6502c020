# The in-silico 2-D gel table of a few E. coli genes of
# ../codon/gbbct1_cds.fasta and two short made-up genes, with Biopython 1.80
# and numpy:
#   /usr/bin/python3 twodgel_gbbct1.py > twodgel_gbbct1.txt
# Line: name, coding sequence (U for T), pI, M (kDa), D, E, and the pI by
# bisection for comparison.
# - Protein: Biopython's translation with the standard table over whole
#   codons from the first base ('*' for stops; stops weigh nothing).
# - pI: the net charge (pK: R 12.5, K 10.79, H 6.5, Y 10.95, C 8.3,
#   E 4.25, D 3.91, amino terminus 8.56, carboxyl terminus 3.56) on the pH
#   grid 0.5, 1.0, ... 13.5; the quadratic through the grid point whose
#   charge is nearest 0 and its two neighbours (the three lowest or highest
#   at the ends) solved for charge 0 (numpy polyfit of pH on charge).
#   The last column is Biopython's IsoelectricPoint with the same pK set.
# - M: ProteinAnalysis.molecular_weight() (average masses) / 1000.
# - D: 16.573 exp(-0.0283 M).
# - E: codon families of the standard code; two codons: their counts; three
#   or four: third base U/C against A/G; six (Arg, Leu, Ser): the pair of
#   codons that differs only at the third base (AGA/AGG, UUA/UUG, AGC/AGU)
#   and the four-codon block by third base; E = sum (c1 - c2)^2 / (c1 + c2)
#   over the terms / sum (c1 + c2).
import numpy as np
from Bio.Seq import Seq
from Bio.SeqUtils.ProtParam import ProteinAnalysis
import Bio.SeqUtils.IsoelectricPoint as IP
from Bio.Data.CodonTable import unambiguous_rna_by_id

pos = {"R": 12.5, "K": 10.79, "H": 6.5}
neg = {"Y": 10.95, "C": 8.3, "E": 4.25, "D": 3.91}


def charge(prot, pH):
    q = 1 / (1 + 10 ** (pH - 8.56)) - 1 / (1 + 10 ** (3.56 - pH))
    q += sum(prot.count(a) / (1 + 10 ** (pH - k)) for a, k in pos.items())
    q -= sum(prot.count(a) / (1 + 10 ** (k - pH)) for a, k in neg.items())
    return q


def grid_pi(prot):
    pH = np.arange(1, 28) / 2
    q = np.array([charge(prot, x) for x in pH])
    k = min(max(int(np.argmin(np.abs(q))), 1), 25)
    return np.polyval(np.polyfit(q[k - 1:k + 2], pH[k - 1:k + 2], 2), 0.0)


code = unambiguous_rna_by_id[1].forward_table
fam = {}
for c in sorted(code):
    fam.setdefault(code[c], []).append(c)


def expression(rna):
    n = {}
    for k in range(0, len(rna) - 2, 3):
        n[rna[k:k + 3]] = n.get(rna[k:k + 3], 0) + 1
    cnt = lambda cs: sum(n.get(c, 0) for c in cs)
    third = lambda cs: (cnt([c for c in cs if c[2] in "UC"]), cnt([c for c in cs if c[2] in "AG"]))
    terms = []
    for a, cs in fam.items():
        if len(cs) == 2:
            terms.append((cnt(cs[:1]), cnt(cs[1:])))
        elif len(cs) in (3, 4):
            terms.append(third(cs))
        elif len(cs) == 6:
            block = [c for c in cs if sum(c[:2] == d[:2] for d in cs) == 4]
            pair = [c for c in cs if c not in block]
            terms += [(cnt(pair[:1]), cnt(pair[1:])), third(block)]
    terms = [t for t in terms if sum(t) > 0]
    return sum((x - y) ** 2 / (x + y) for x, y in terms) / sum(x + y for x, y in terms)


want = ["ECOLAC_79_1161", "ECOLAC_5727_6338", "X77160_97_1212", "M27612_25_1065", "X13776_1289_1879", "X77161_61_576"]
seqs, name = {}, None
for line in open("../codon/gbbct1_cds.fasta"):
    line = line.strip()
    if line.startswith(">"):
        name = line[1:].split()[0]
        seqs[name] = ""
    elif line:
        seqs[name] += line.upper().replace("T", "U")
genes = [(w, seqs[w]) for w in want]
# A stop inside and a partial last codon; a basic peptide of one lysine
# family.
genes += [("stop_in", "AUGGAUUAGCAUCACGGCGGAUGGUAAGC"), ("lys", "AUGAAAAAAAAGCGUCGCAGAUAA")]
for name, rna in genes:
    prot = str(Seq(rna[:len(rna) // 3 * 3]).translate())
    M = ProteinAnalysis(prot.replace("*", "")).molecular_weight() / 1000
    IP.positive_pKs.clear()
    IP.positive_pKs.update({"Nterm": 8.56, "K": 10.79, "R": 12.5, "H": 6.5})
    IP.negative_pKs.clear()
    IP.negative_pKs.update({"Cterm": 3.56, "D": 3.91, "E": 4.25, "C": 8.3, "Y": 10.95})
    IP.pKcterminal.clear()
    IP.pKnterminal.clear()
    bisect = IP.IsoelectricPoint(prot.replace("*", "")).pi()
    print(name, rna, f"{grid_pi(prot):.6f} {M:.6f} {16.573 * np.exp(-0.0283 * M):.6f} {expression(rna):.6f} {bisect:.4f}")
