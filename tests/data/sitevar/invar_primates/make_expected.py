# Makes expected.txt, the figures of "Estimate proportion of invariant
# sites" on a tree for the primates (python3-scipy 1.10, numpy 1.24):
#   cd tests/data/sitevar/invar_primates && /usr/bin/python3 make_expected.py
# From baseml's rst (made by make_rst.sh), read here from its first "List
# of extant and reconstructed sequences" (the marginal reconstruction) and
# the branch list under the tree: for every site the transitions Ts and
# transversions Tv over the nb = 15 branches whose ends differ. The site's
# count is nb times the K80 distance of (Ts / nb, Tv / nb), plus 0.01,
# rounded half to even; the K80 distance is -ln(1 - 2P - Q)/2 - ln(1 -
# 2Q)/4 while both logarithms' arguments are at least 1e-7, else the
# maximum-likelihood K80 distance over d > 0 and kappa >= 0 (SciPy's
# bounded searches, on the profile over kappa, as make_k80_ml.py does).
# The fit of Poisson + invariant sites to the table of counts: x of the
# sites with count 0 taken as invariant, N = sites - x, lambda the mean
# count of the N sites, expectations N Poisson(lambda, i) for the classes
# below the last, the last class the rest of the probability, the top
# classes pooled down while their expectation is at most 1 (not below class
# 4), phi = sqrt(X^2 / N); phi minimised over x in [0, sites with count 0]
# by scipy.optimize.minimize_scalar (bounded); P(invariant) = x / (x + N).
# Lines:
#   counts c(1) ... c(L)           the count of every site
#   poisson x pinv phi             the minimum
import math

import numpy as np
from scipy.optimize import minimize_scalar

rst = open("rst").read().splitlines()
# The branch list: the first line made of "a..b" fields only.
branches = None
for line in rst:
    f = line.split()
    if f and all(".." in w for w in f):
        branches = [tuple(int(x) for x in w.split("..")) for w in f]
        break
start = rst.index("List of extant and reconstructed sequences")
seqs = {}
for line in rst[start + 1:]:
    if line.startswith("Overall accuracy"):
        break
    f = line.split()
    if not f or f[0].isdigit():
        continue
    if f[0] == "node":
        seqs[int(f[1].lstrip("#"))] = "".join(f[2:])
    else:
        seqs[int(f[0][1:])] = "".join(f[1:])
L = len(seqs[1])
nb = len(branches)
assert nb == 15 and all(len(s) == L for s in seqs.values())

purine = set("AG")


def k80_ml(P, Q):
    def nll(d, k):
        e1 = math.exp(-4 * d / (k + 2))
        pe = 0.25 + 0.25 * e1 - 0.5 * math.exp(-2 * (k + 1) * d / (k + 2))
        qe = 0.5 - 0.5 * e1
        out = -Q * math.log(qe) - (1 - P - Q) * math.log(1 - pe - qe)
        return out - (P * math.log(pe) if P > 0 else 0)

    def best_d(k):
        r = minimize_scalar(lambda d: nll(d, k), bounds=(1e-9, 20), method="bounded", options={"xatol": 1e-13})
        return r.fun, r.x

    grid = np.concatenate([np.arange(0, 1, 0.01), np.arange(1, 50.01, 0.25)])
    i = int(np.argmin([best_d(k)[0] for k in grid]))
    r = minimize_scalar(lambda k: best_d(k)[0], bounds=(grid[max(i - 1, 0)], grid[min(i + 1, len(grid) - 1)]),
                        method="bounded", options={"xatol": 1e-12})
    k = 0.0 if best_d(0.0)[0] <= r.fun else r.x
    return best_d(k)[1]


counts = []
n_ml = 0
for s in range(L):
    ts = tv = 0
    for a, b in branches:
        x, y = seqs[a][s], seqs[b][s]
        if x != y:
            if (x in purine) == (y in purine):
                ts += 1
            else:
                tv += 1
    P, Q = ts / nb, tv / nb
    if ts == 0 and tv == 0:
        d = 0.0
    elif 1 - 2 * P - Q >= 1e-7 and 1 - 2 * Q >= 1e-7:
        d = -0.5 * math.log(1 - 2 * P - Q) - 0.25 * math.log(1 - 2 * Q)
    else:
        assert 1 - 2 * P - Q > 0, "a saturated site"
        d = k80_ml(P, Q)
        n_ml += 1
    counts.append(int(np.rint(nb * d + 0.01)))

table = np.bincount(counts).astype(float)
m = len(table)
c0 = table[0]


def phi(x):
    f = table.copy()
    f[0] = c0 - x
    N = f.sum()
    lam = (np.arange(m) * f).sum() / N
    P = np.array([math.exp(i * math.log(lam) - lam - math.lgamma(i + 1)) for i in range(m)])
    P[m - 1] = 1 - P[: m - 1].sum()
    g = m - 1
    while N * P[g] <= 1 and g >= 4:
        g -= 1
    E = np.concatenate([N * P[:g], [N * P[g:].sum()]])
    O = np.concatenate([f[:g], [f[g:].sum()]])
    return math.sqrt(((O - E) ** 2 / E).sum() / N), N


r = minimize_scalar(lambda x: phi(x)[0], bounds=(0, c0), method="bounded", options={"xatol": 1e-10})
x = r.x
value, N = phi(x)
with open("expected.txt", "w") as out:
    out.write("# cd tests/data/sitevar/invar_primates && /usr/bin/python3 make_expected.py\n")
    out.write("# %d sites, %d by the maximum-likelihood K80 distance; table of counts %s\n"
              % (L, n_ml, " ".join("%d" % v for v in table)))
    out.write("counts " + " ".join(str(c) for c in counts) + "\n")
    out.write("poisson %.10f %.10f %.10f\n" % (x, x / (x + N), value))
