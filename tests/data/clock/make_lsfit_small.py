# The least-squares clock test on four and five OTUs, computed directly
# (no library of the program):
#   /usr/bin/python3 make_lsfit_small.py > lsfit_small.txt
# For each matrix and rooted topology, the exact least-squares fits (power
# 0, branch lengths >= 0):
#   no clock: the unrooted tree (the root's two branches one branch), by
#     scipy.optimize.nnls on the path-length design matrix;
#   clock: node heights h with h(parent) >= h(child) >= 0, each pair's
#     distance 2 h(its most recent common ancestor), by scipy.optimize.nnls
#     on the generators of that cone (the indicators of the node sets closed
#     towards the root).
# The program's sums of squares count both orders of every pair (twice the
# sums over the pairs); with N pairs its statistics are
#   lnLRSS = -(N / 2) ln(RSS / N),  TwoDeltaLnLRSS = 2 (lnLRSS_u - lnLRSS_c),
#   AICu = ln(RSS / (N - k)) + (N + k) / (N - k - 2)  (k = n clock, 2n - 2 not;
#   "na" where N - k - 2 <= 0).
import numpy as np
from scipy.optimize import nnls

CASES = [
    # name, n, rooted tree (nested tuples of tip indices), packed distances
    # (1,0) (2,0) (2,1) (3,0) ...
    ("four", 4, ((0, 1), (2, 3)), [0.2, 0.5, 0.45, 0.62, 0.55, 0.3]),
    ("five", 5, ((0, 1), (2, (3, 4))), [0.2, 0.5, 0.5, 0.6, 0.6, 0.3, 0.62, 0.61, 0.31, 0.1]),
]


def tips(t):
    return [t] if isinstance(t, int) else [x for c in t for x in tips(c)]


def nodes(t):
    # internal nodes, each as its set of tips, with its internal children
    if isinstance(t, int):
        return []
    out = [t]
    for c in t:
        out += nodes(c)
    return out


def newick(t):
    return "T%d" % t if isinstance(t, int) else "(" + ",".join(newick(c) for c in t) + ")"


for name, n, tree, D in CASES:
    D = np.array(D, dtype=float)
    pairs = [(i, j) for i in range(1, n) for j in range(i)]
    assert len(pairs) == len(D)
    N = len(pairs)
    # no clock: every edge below the root, the root's second child's edge
    # merged into the first's
    r1, r2 = tree
    edges = []
    for v in [x for x in nodes(tree) if x is not tree] + list(range(n)):
        if v is r2 or (isinstance(v, int) and isinstance(r2, int) and v == r2):
            continue
        edges.append(set(tips(v)))
    A = np.array([[1.0 if (i in e) != (j in e) else 0.0 for e in edges] for i, j in pairs])
    x, _ = nnls(A, D, maxiter=100000)
    rss_u = float(np.sum((A @ x - D) ** 2))
    # clock
    inner = nodes(tree)

    def closed(v):
        out = [[id(v)]]
        for c in v:
            if not isinstance(c, int):
                out = [o + s for o in out for s in [[]] + closed(c)]
        return out

    U = closed(tree)

    def mrca(i, j):
        return min((v for v in inner if i in tips(v) and j in tips(v)), key=lambda v: len(tips(v)))

    M = [id(mrca(i, j)) for i, j in pairs]
    B = np.array([[2.0 if M[k] in u else 0.0 for u in U] for k in range(N)])
    y, _ = nnls(B, D, maxiter=100000)
    rss_c = float(np.sum((B @ y - D) ** 2))
    RSSu, RSSc = 2 * rss_u, 2 * rss_c

    def lnl(r):
        return -(N / 2.0) * np.log(r / N)

    def aicu(r, k):
        return "na" if N - k - 2 <= 0 else "%.15g" % (np.log(r / (N - k)) + (N + k) / (N - k - 2.0))

    print("# %s: %d OTUs T0 .. T%d, rooted %s;" % (name, n, n - 1, newick(tree)))
    print("%s_dist %s" % (name, " ".join("%.17g" % v for v in D)))
    print("%s_rss %.15g %.15g" % (name, RSSc, RSSu))
    print("%s_lnl %.15g %.15g" % (name, lnl(RSSc), lnl(RSSu)))
    print("%s_aicu %s %s" % (name, aicu(RSSc, n), aicu(RSSu, 2 * n - 2)))
    print("%s_twodelta %.15g" % (name, 2 * (lnl(RSSu) - lnl(RSSc))))
