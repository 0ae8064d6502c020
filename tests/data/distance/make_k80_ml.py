# Makes k80_ml_scipy.txt, the maximum-likelihood K80 fit of a site class
# by SciPy (python3-scipy 1.10, numpy 1.24):
#   cd tests/data/distance && /usr/bin/python3 make_k80_ml.py
# For sTs transition sites, sTv transversion sites and sAll sites in all,
# the log-likelihood at distance d and ratio kappa is
#   sTs ln P + sTv ln Q + (sAll - sTs - sTv) ln(1 - P - Q),
#   P = 1/4 + 1/4 exp(-4d/(kappa+2)) - 1/2 exp(-2(kappa+1)d/(kappa+2)),
#   Q = 1/2 - 1/2 exp(-4d/(kappa+2)),
# maximised over d > 0 and kappa >= 0 on its profile: for a kappa, the
# best d by scipy.optimize.minimize_scalar (bounded, d in [1e-9, 20]); the
# profile over kappa in [0, 50] from the best point of a grid (0, 0.01 ...
# 50) by minimize_scalar (bounded, in the grid cells either side), and
# kappa = 0 itself. Li's (1993) class
# terms at the maximum: A = -ln(1 - 2P - Q)/2 + ln(1 - 2Q)/4 and
# B = -ln(1 - 2Q)/2. Line:
#   k80 sTs sTv sAll d kappa P Q lnL A B
import numpy as np
from scipy.optimize import minimize_scalar

CASES = [
    (0, 1, 10),      # no transition against one transversion: kappa = 0
    (0, 3, 25),
    (0.5, 7, 20),    # transitions below a quarter of Q^2: kappa = 0
    (0, 6, 10),      # more than half the sites transversions: kappa = 0
    (1, 2, 20),      # 2P <= Q inside the model: the K80 formulas
    (2, 4, 30),
    (1.5, 1, 12),    # 2P > Q: the K80 formulas
]


def expected(d, k):
    e1 = np.exp(-4 * d / (k + 2))
    return 0.25 + 0.25 * e1 - 0.5 * np.exp(-2 * (k + 1) * d / (k + 2)), 0.5 - 0.5 * e1


def nll(x, s, v, n):
    with np.errstate(divide="ignore"):
        return nll_terms(x, s, v, n)


def nll_terms(x, s, v, n):
    P, Q = expected(x[0], x[1])
    out = -(v * np.log(Q) + (n - s - v) * np.log(1 - P - Q))
    if s > 0:
        out -= s * np.log(P)
    return out


def best_d(k, s, v, n):
    r = minimize_scalar(lambda d: nll((d, k), s, v, n), bounds=(1e-9, 20), method="bounded",
                        options={"xatol": 1e-13, "maxiter": 1000})
    return r.fun, r.x


out = open("k80_ml_scipy.txt", "w")
out.write("# cd tests/data/distance && /usr/bin/python3 make_k80_ml.py\n")
for s, v, n in CASES:
    grid = np.concatenate([np.arange(0, 1, 0.01), np.arange(1, 50.01, 0.25)])
    prof = [best_d(k, s, v, n)[0] for k in grid]
    i = int(np.argmin(prof))
    lo, hi = grid[max(i - 1, 0)], grid[min(i + 1, len(grid) - 1)]
    r = minimize_scalar(lambda k: best_d(k, s, v, n)[0], bounds=(lo, hi), method="bounded",
                        options={"xatol": 1e-12, "maxiter": 1000})
    k = r.x
    if best_d(0.0, s, v, n)[0] <= r.fun:
        k = 0.0
    d = best_d(k, s, v, n)[1]
    best = (nll((d, k), s, v, n),)
    P, Q = expected(d, k)
    A = -0.5 * np.log(1 - 2 * P - Q) + 0.25 * np.log(1 - 2 * Q)
    B = -0.5 * np.log(1 - 2 * Q)
    out.write("k80 %g %g %g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n" % (s, v, n, d, k, P, Q, -best[0], A, B))
out.close()
