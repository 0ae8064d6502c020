#!/usr/bin/python3
# Direct numeric likelihoods of a three-taxon star (each branch evolving
# from the ancestor for time 1, rates alpha * pi_j for transitions or
# synonymous changes and beta * pi_j for transversions or nonsynonymous
# changes), with P = scipy.linalg.expm(Q). Writes ratest_lnl.txt.
#   /usr/bin/python3 make_ratest_lnl.py > ratest_lnl.txt
import numpy as np
from scipy.linalg import expm

S1 = "AUGGCUAAAGGUCUGCCAGAUUUCACGGGACAUUUAGCCGUAACGAGUCCU"
S2 = "AUGGCAAAAGGCCUGCCGGAUUUUACGGGUCAUCUAGCAGUGACGAGCCCC"
S3 = "AUGGCGAAGGGACUCCCUGACUUCACAGGCCACUUGGCUGUCACUAGUCCA"
code = {}
bases = "UCAG"
aas = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG"
k = 0
for a in bases:
    for b in bases:
        for c in bases:
            code[a + b + c] = aas[k]; k += 1
nuc = "ACGU"
seqs = [S1, S2, S3]
L = len(S1)
cnt = np.zeros(4)
for s in seqs:
    for ch in s:
        cnt[nuc.index(ch)] += 1
pi = cnt / (3 * L)
def is_ts(i, j):
    return {i, j} in ({0, 2}, {1, 3})

def nuc_lnl(al, be):
    P = []
    for b in range(3):
        Q = np.zeros((4, 4))
        for i in range(4):
            for j in range(4):
                if i != j:
                    Q[i, j] = (al[b] if is_ts(i, j) else be[b]) * pi[j]
            Q[i, i] = -Q[i].sum()
        P.append(expm(Q))
    lnl = 0.0
    for s in range(L):
        x = [nuc.index(q[s]) for q in seqs]
        lnl += np.log(sum(pi[j] * P[0][j, x[0]] * P[1][j, x[1]] * P[2][j, x[2]] for j in range(4)))
    return lnl

sense = [c for c in (a + b + cc for a in bases for b in bases for cc in bases) if code[c] != '*']
n = len(sense)
cf = np.array([np.prod([pi[nuc.index(ch)] for ch in c]) for c in sense]); cf /= cf.sum()

def cod_lnl(al, be):
    P = []
    for b in range(3):
        Q = np.zeros((n, n))
        for i in range(n):
            for j in range(n):
                d = [p for p in range(3) if sense[i][p] != sense[j][p]]
                if len(d) == 1:
                    tgt = nuc.index(sense[j][d[0]])
                    Q[i, j] = (al[b] if code[sense[i]] == code[sense[j]] else be[b]) * pi[tgt]
            Q[i, i] = -Q[i].sum()
        P.append(expm(Q))
    lnl = 0.0
    for c in range(0, L - L % 3, 3):
        x = [sense.index(q[c:c + 3]) for q in seqs]
        lnl += np.log(sum(cf[a] * P[0][a, x[0]] * P[1][a, x[1]] * P[2][a, x[2]] for a in range(n)))
    return lnl

print("# model alpha0 alpha1 alpha2 beta0 beta1 beta2 lnL  (sequences in make_ratest_lnl.py)")
for al, be in [((0.1, 0.2, 0.3), (0.05, 0.04, 0.2)), ((1.5, 0.7, 2.0), (0.3, 0.9, 1.1))]:
    print("nuc", *al, *be, "%.10f" % nuc_lnl(al, be))
for al, be in [((0.1, 0.2, 0.3), (0.05, 0.04, 0.2)), ((50.0, 3.0, 40.0), (8.0, 0.5, 20.0))]:
    print("cod", *al, *be, "%.10f" % cod_lnl(al, be))
