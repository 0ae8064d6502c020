# The k1 and k2 of the best-outgroup TN93 table for the sequences of
# BestOutgroup_test.cpp (NucleotideKappaColumnsMatchACompositeLikelihoodFit),
# by maximizing the TN93 composite likelihood directly:
#   /usr/bin/python3 tests/data/trees/outgroup_tn93_composite.py
# One k1 (A<->G) and one k2 (C<->U) shared by the pairs, one distance per
# pair, base frequencies pooled over the pairs compared. Each pair enters
# through the proportions of its four site classes (A<->G differences, C<->U
# differences, transversions, identical sites; Tamura, Nei & Kumar 2004),
# each pair weighing the same, not through its full 4 x 4 table of site
# patterns.
import itertools
import numpy as np
from scipy.linalg import expm
from scipy.optimize import minimize

seqs = ["CGGUAAUGCUUUUCCCUAACAGAGUUCUUCGAACUCGUGUUGUCGAGCGACGGAAUUGGA",
        "CCUUAAUCCCUUUCCCUAACAGAGUUCCUCGAACUCGUGUUGUCGAGCGGCGGAACUAGA",
        "CCGUAAUGCCUUUCCCUAACAUAGUUUUUCGAACUAGCGUUGUCGGGCGACGGAAUUAGA",
        "UCAUGACGCCUUUCCCUAAUAGAGUUUUUCGAACUCGUCUUGUCGAGCGACGGAAUUAGA",
        "CCUUAAUGCUUUCCCCCAGCACAGUUCUUCGAACUCGUGCUGUCUAGCGACGGAAUUAGA",
        "CCGUAAUGCCUUUCCCUAACAGAGCUUUUGGAAGUCGUGUUGUCGAGCGACGGAACAGGC"]
idx = {c: i for i, c in enumerate("ACGU")}


def fit(pairs):
    cnt = np.zeros(4)
    for i, j in pairs:
        for c in seqs[i] + seqs[j]:
            cnt[idx[c]] += 1
    pi = cnt / cnt.sum()
    obs = []
    for i, j in pairs:
        m = np.zeros((4, 4))
        for a, b in zip(seqs[i], seqs[j]):
            m[idx[a], idx[b]] += 1
        ag, cu, same = m[0, 2] + m[2, 0], m[1, 3] + m[3, 1], np.trace(m)
        obs.append(np.array([ag, cu, m.sum() - ag - cu - same, same]) / m.sum())

    def classes(k1, k2, t):
        Q = np.tile(pi, (4, 1))
        Q[0, 2] *= k1; Q[2, 0] *= k1; Q[1, 3] *= k2; Q[3, 1] *= k2
        np.fill_diagonal(Q, 0); np.fill_diagonal(Q, -Q.sum(1))
        Q /= -(pi * np.diag(Q)).sum()
        F = pi[:, None] * expm(Q * t)
        ag, cu, same = F[0, 2] + F[2, 0], F[1, 3] + F[3, 1], np.trace(F)
        return np.array([ag, cu, 1 - ag - cu - same, same])

    def nll(x):
        k1, k2 = np.exp(x[:2])
        return -sum((o * np.log(classes(k1, k2, t))).sum() for o, t in zip(obs, np.exp(x[2:])))

    x = np.r_[np.log(2), np.log(2), np.full(len(pairs), np.log(0.05))]
    x = minimize(nll, x, method="Nelder-Mead", options=dict(maxiter=200000, maxfev=200000, xatol=1e-10, fatol=1e-14)).x
    x = minimize(nll, x, method="BFGS", options=dict(gtol=1e-10)).x
    return np.exp(x[:2]), np.exp(x[2:])


print("None", fit(list(itertools.combinations(range(4), 2))))
for q in (4, 5):
    print("o%d" % (q - 3), fit([(i, q) for i in range(4)]))
