# Tip dating of a clock-like tree at 0.01 substitutions per year, and the
# exact least-squares tip dating of a noisy copy (no library of the
# program):
#   /usr/bin/python3 make_tipdate_scales.py > tipdate_scales.txt
# Tree ((A@1980,B@1990)1975,((C@2000,F@1990)1990,(D@2010,E@2020)1995)1985)
# with its root in 1970; F is sampled at its parent's date (a branch of 0
# years). exact: each distance 0.01 times the years from the two samples
# to their common ancestor. noisy: each distance times 1 + N(0, 0.02).
# Least-squares tip dating: the rate r minimising SS(r) / r^2, where SS(r)
# is the least sum of squares of a clock tree (node heights with
# h(parent) >= h(child) >= 0) fitted to d(i,j) + r (age(i) + age(j)),
# ages counted back from the latest sample; SS(r) by scipy.optimize.nnls
# on the cone's generators (the node sets closed towards the root), r by
# scipy.optimize.minimize_scalar to 1e-12. The node dates are the latest
# date minus each fitted height over r.
import numpy as np
from scipy.optimize import nnls, minimize_scalar

names = ["A@1980", "B@1990", "C@2000", "D@2010", "E@2020", "F@1990"]
dates = np.array([1980, 1990, 2000, 2010, 2020, 1990], float)
# internal nodes: tips below, parent, date
nodes = {"root": ({0, 1, 2, 3, 4, 5}, None, 1970), "AB": ({0, 1}, "root", 1975),
         "CFDE": ({2, 3, 4, 5}, "root", 1985), "CF": ({2, 5}, "CFDE", 1990), "DE": ({3, 4}, "CFDE", 1995)}
n = len(names)
pairs = [(i, j) for i in range(1, n) for j in range(i)]
def mrca(i, j):
    return min((k for k, v in nodes.items() if i in v[0] and j in v[0]), key=lambda k: len(nodes[k][0]))
M = [mrca(i, j) for i, j in pairs]
exact = np.array([0.01 * (dates[i] + dates[j] - 2 * nodes[M[k]][2]) for k, (i, j) in enumerate(pairs)])
rng = np.random.default_rng(5)
noisy = exact * (1 + rng.normal(0, 0.02, len(exact)))
ages = dates.max() - dates

def closed(k):
    out = [[k]]
    for c, v in nodes.items():
        if v[1] == k:
            out = [o + s for o in out for s in [[]] + closed(c)]
    return out
U = closed("root")
B = np.array([[2.0 if M[k] in u else 0.0 for u in U] for k in range(len(pairs))])
def fit(D, r):
    y = D + r * np.array([ages[i] + ages[j] for i, j in pairs])
    g, _ = nnls(B, y, maxiter=100000)
    return float(np.sum((B @ g - y) ** 2)), g
def crit(D, r):
    return fit(D, r)[0] / r ** 2
def solve(D):
    res = minimize_scalar(lambda r: crit(D, r), bounds=(1e-4, 0.1), method="bounded",
                          options={"xatol": 1e-14, "maxiter": 1000})
    r = res.x
    g = fit(D, r)[1]
    h = {k: sum(g[m] for m, u in enumerate(U) if k in u) for k in nodes}
    return r, {k: dates.max() - h[k] / r for k in nodes}
print("# names", " ".join(names))
print("# packed distances (1,0) (2,0) (2,1) (3,0) ... in that order")
print("exact", " ".join("%.17g" % v for v in exact))
print("noisy", " ".join("%.17g" % v for v in noisy))
for label, D in (("exact", exact), ("noisy", noisy)):
    r, nd = solve(D)
    print("%s_rate %.12g" % (label, r))
    print("%s_dates %s" % (label, " ".join("%s=%.9f" % (k, nd[k]) for k in ("root", "AB", "CFDE", "CF", "DE"))))
