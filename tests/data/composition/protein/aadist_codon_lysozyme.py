# Amino-acid dissimilarity against the number of differing codon sites,
# under the standard code (Biopython's table 1), for the lysozyme genes of
# ../codon/lysozyme.fasta, with numpy and scipy:
#   /usr/bin/python3 aadist_codon_lysozyme.py > aadist_codon_lysozyme.txt
# Grantham's distance is his formula, 50.723 sqrt(1.833 dc^2 + 0.1018 dp^2
# + 0.000399 dv^2), on his composition, polarity and volume (AAindex
# GRAR740101-3 of R's seqinr) rounded to a whole number, S-G taken as the 56
# of his table (the formula gives 55.27).
# Lines:
#   group g N mean var wmean wvar   (g = sites differing; var with n - 1;
#       weights count(i) + count(k) of the two codons over all genes;
#       wvar = sum w (x - wmean)^2 / (sum w - 1), numpy's fweights)
#   model df SS MS F p / error df SS MS / total df SS   (scipy f_oneway)
#   G X Y d / meancod X Y m / mincod X Y m   for every pair, X after Y in
#       the order ARNDCQEGHILKMFPSTWYV
import itertools
import numpy as np
from scipy import stats
from Bio.Data.CodonTable import unambiguous_rna_by_id

aa = "ARNDCQEGHILKMFPSTWYV"
comp = [0, 0.65, 1.33, 1.38, 2.75, 0.89, 0.92, 0.74, 0.58, 0, 0, 0.33, 0, 0, 0.39, 1.42, 0.71, 0.13, 0.2, 0]
pol = [8.1, 10.5, 11.6, 13, 5.5, 10.5, 12.3, 9, 10.4, 5.2, 4.9, 11.3, 5.7, 5.2, 8, 9.2, 8.6, 5.4, 6.2, 5.9]
vol = [31, 124, 56, 54, 55, 85, 83, 3, 96, 111, 111, 119, 105, 132, 32.5, 32, 61, 170, 136, 84]


def grantham(a, b):
    if {a, b} == {"S", "G"}:
        return 56.0
    i, j = aa.index(a), aa.index(b)
    return float(round(50.723 * np.sqrt(1.833 * (comp[i] - comp[j]) ** 2 + 0.1018 * (pol[i] - pol[j]) ** 2 +
                                        0.000399 * (vol[i] - vol[j]) ** 2)))


code = unambiguous_rna_by_id[1].forward_table  # sense codons only
codons = sorted(code)
count = dict.fromkeys(codons, 0)
seqs = []
for line in open("../codon/lysozyme.fasta"):
    line = line.strip()
    if line.startswith(">"):
        seqs.append("")
    elif line:
        seqs[-1] += line.upper().replace("T", "U")
for s in seqs:
    for k in range(0, len(s) - 2, 3):
        if s[k:k + 3] in count:
            count[s[k:k + 3]] += 1

d = {1: [], 2: [], 3: []}
w = {1: [], 2: [], 3: []}
for x, y in itertools.combinations(codons, 2):
    if code[x] == code[y]:
        continue
    n = sum(p != q for p, q in zip(x, y))
    d[n].append(grantham(code[x], code[y]))
    w[n].append(count[x] + count[y])
for g in (1, 2, 3):
    x, f = np.array(d[g]), np.array(w[g])
    print("group", g, len(x), f"{x.mean():.9f} {x.var(ddof=1):.9f} {np.average(x, weights=f):.9f}",
          f"{np.cov(x, fweights=f, ddof=1):.9f}")
allx = np.concatenate([d[1], d[2], d[3]])
sst = ((allx - allx.mean()) ** 2).sum()
ssw = sum(((np.array(d[g]) - np.mean(d[g])) ** 2).sum() for g in (1, 2, 3))
dfb, dfw = 2, len(allx) - 3
F, p = stats.f_oneway(d[1], d[2], d[3])
print("model", dfb, f"{sst - ssw:.9f} {(sst - ssw) / dfb:.9f} {F:.9f} {p:.9g}")
print("error", dfw, f"{ssw:.9f} {ssw / dfw:.9f}")
print("total", dfb + dfw, f"{sst:.9f}")

fam = {a: [c for c in codons if code[c] == a] for a in aa}
for i in range(1, 20):
    for j in range(i):
        a, b = aa[i], aa[j]
        dist = [sum(p != q for p, q in zip(x, y)) for x in fam[a] for y in fam[b]]
        print("G", a, b, f"{grantham(a, b):.0f}")
        print("meancod", a, b, f"{np.mean(dist):.9f}")
        print("mincod", a, b, min(dist))
