# Distance matrices of dated tips with and without a sign of their dates,
# each with an independent root-to-tip regression (no library of the
# program):
#   /usr/bin/python3 make_tipdate_signal.py > tipdate_signal.txt
#
# Cases (every draw from numpy's default_rng with the seed given):
#   noise*  the distances of a clock tree whose tips were all sampled at one
#           date (twice the height of each pair's common ancestor), each
#           times 1 + e N(0, 1) for e = 1e-9, 1e-6, 1e-4, 1e-2, and sampling
#           dates drawn at random from 1990-2020: no sign of the dates.
#   reversed  a clock tree at 0.01 per year with its tips sampled 1990-2020
#           (tips' own rates and distance noise as for weak*), the dates
#           then handed out in reverse: later samples lie no further from
#           the others than earlier ones.
#   weak*   clock trees at 0.01 per year, tips sampled 1990-2020, each
#           tip's branch lengthened by N(0, s) (its own rate) and each
#           distance times 1 + 0.05 N(0, 1): a weak but real sign of the
#           dates (root-to-tip R squared 0.05 to 0.3).
#
# The independent regression: branch lengths of the tree (its root's two
# branches joined into one) fitted to the distances by ordinary least
# squares (numpy lstsq on the path design matrix), the root put on the
# branch that joins its two sides where the regression of root-to-tip
# distance on date fits best (the point of least residual sum of squares,
# found exactly: a linear model in the point), then
# scipy.stats.linregress of the root-to-tip distances on the dates: slope,
# two-sided p and R squared.
#
# The program's own test of the signal, made here in numpy from its
# definition (TipDating.h, TemporalSignal): within each node of the tree,
# each pair's distance and age sum (the ages counted back from the latest
# date) less their means over the node's pairs; summed over the pairs of
# each tip; t = -rho sqrt(df / (1 - rho^2)) of the correlation of the two
# sums over the tips, df = n - 2, one-sided p by scipy.stats.t.sf.
#
# Output rows (blank-separated): "case name n", "tree" (Newick, tips T1..Tn),
# "dates" (n), "dist" (the packed lower triangle (2,1), (3,1), (3,2), ...),
# "rtt slope p r2", "signal t df p", "expect rate|norate".
import numpy as np
from scipy import stats


def clades_of(tree):
    """Internal nodes of a nested-tuple tree as lists of child tip sets."""
    out = []

    def walk(t):
        if isinstance(t, int):
            return frozenset([t])
        kids = [walk(c) for c in t]
        out.append(kids)
        return frozenset().union(*kids)

    walk(tree)
    return out  # the root last


def newick(t):
    if isinstance(t, int):
        return "T%d" % (t + 1)
    return "(" + ",".join(newick(c) for c in t) + ")"


def pairs_of(n):
    return [(i, j) for i in range(1, n) for j in range(i)]


def mrca_index(nodes, i, j):
    best = None
    for k, kids in enumerate(nodes):
        tips = frozenset().union(*kids)
        if i in tips and j in tips and (best is None or len(tips) < best[1]):
            best = (k, len(tips))
    return best[0]


def rtt_regression(tree, n, D, dates):
    nodes = clades_of(tree)
    root = nodes[-1]
    assert len(root) == 2
    L, R = root
    below = [frozenset([i]) for i in range(n)] + [frozenset().union(*k) for k in nodes[:-1]]
    edges = [c for c in below if c not in (L, R)] + [L]  # L's edge stands for the joined root branch
    P = pairs_of(n)
    X = np.array([[1.0 if (i in c) != (j in c) else 0.0 for c in edges] for (i, j) in P])
    b = np.linalg.lstsq(X, D, rcond=None)[0]
    side = np.array([1.0 if i in L else -1.0 for i in range(n)])
    base = np.zeros(n)
    for i in range(n):
        own = L if i in L else R
        for e, c in enumerate(edges[:-1]):
            if i in c and c <= own:
                base[i] += b[e]
    broot = b[-1]
    # root-to-tip = z + x * side for the root x from L's end of the joined
    # branch: the least squares of z on (1, date, side) gives the best x.
    z = base + np.where(side > 0, 0.0, broot)
    coef = np.linalg.lstsq(np.column_stack([np.ones(n), dates, side]), z, rcond=None)[0]
    x = min(max(-coef[2], 0.0), broot) if broot > 0 else 0.0
    return stats.linregress(dates, z + x * side)


def clock_distances(tree, n, node_date, tip_date, rate):
    nodes = clades_of(tree)
    return np.array([rate * (tip_date[i] + tip_date[j] - 2 * node_date[mrca_index(nodes, i, j)])
                     for (i, j) in pairs_of(n)])


def node_dates(tree, tip_date, rng, step):
    """Each node some years before the earliest sample below it and its children."""
    nodes = clades_of(tree)
    out = []
    for kids in nodes:  # children before parents
        tips = frozenset().union(*kids)
        inner = [out[k] for k, o in enumerate(nodes[:len(out)]) if frozenset().union(*o) < tips]
        first = min([min(tip_date[i] for i in tips)] + inner)
        out.append(first - step * (1 + rng.random()))
    return out


def within_node_signal(tree, n, D, dates):
    """The regression of the tips' summed deviations within the nodes."""
    nodes = clades_of(tree)
    P = pairs_of(n)
    ages = max(dates) - np.asarray(dates)
    A = np.array([ages[i] + ages[j] for (i, j) in P])
    g = np.array([mrca_index(nodes, i, j) for (i, j) in P])
    x, y = A.copy(), np.asarray(D, float).copy()
    for k in set(g):
        x[g == k] -= x[g == k].mean()
        y[g == k] -= y[g == k].mean()
    X, Y = np.zeros(n), np.zeros(n)
    for k, (i, j) in enumerate(P):
        X[i] += x[k]; X[j] += x[k]; Y[i] += y[k]; Y[j] += y[k]
    rho = X @ Y / np.sqrt((X @ X) * (Y @ Y))
    df = n - 2
    t = -rho * np.sqrt(df / (1 - rho ** 2))
    return t, df, stats.t.sf(t, df)


def emit(name, tree, n, dates, D, expect):
    r = rtt_regression(tree, n, D, dates)
    t, df, p = within_node_signal(tree, n, D, dates)
    print("case %s %d" % (name, n))
    print("tree " + newick(tree) + ";")
    print("dates " + " ".join("%.4f" % d for d in dates))
    print("dist " + " ".join("%.17g" % d for d in D))
    print("rtt %.10g %.10g %.10g" % (r.slope, r.pvalue, r.rvalue ** 2))
    print("signal %.10g %d %.10g" % (t, df, p))
    print("expect " + expect)
    return r


def balanced(lo, hi):
    if hi - lo == 1:
        return lo
    mid = (lo + hi) // 2
    return (balanced(lo, mid), balanced(mid, hi))


print("# made by make_tipdate_signal.py (numpy %s, scipy %s)" % (np.__version__, __import__("scipy").__version__))

# No sign of the dates: the tree with a polytomy of four, and a
# bifurcating tree of 12.
poly = ((0, 1, 2, 3), ((4, 5), (6, 7)))
for e, seed in ((1e-9, 11), (1e-6, 12), (1e-4, 13), (1e-2, 14)):
    for tree, n, label in ((poly, 8, "poly8"), (balanced(0, 12), 12, "bif12")):
        rng = np.random.default_rng(seed)
        U = np.array([2 * (0.05 + 0.02 * mrca_index(clades_of(tree), i, j)) for (i, j) in pairs_of(n)])
        # Dates drawn until the independent regression finds no signal
        # (two-sided p 0.3 to 0.7), as in the data that had a rate printed.
        while True:
            D = U * (1 + e * rng.standard_normal(len(U)))
            dates = np.round(rng.uniform(1990, 2020, n), 2)
            r = rtt_regression(tree, n, D, dates)
            if 0.3 <= r.pvalue <= 0.7:
                break
        emit("noise%g_%s" % (e, label), tree, n, dates, D, "norate")

# Reversed dates on 8 tips: the signal of a clock tree at 0.01 per year
# (tips' own rates N(0, 0.1) as for the weak cases), the dates handed out
# in reverse, so that the regression finds a slope at or below 0 (p 0.3 or
# more), as in the data that had r = 0.389615 printed.
rng = np.random.default_rng(21)
tree = balanced(0, 8)
while True:
    tips = np.round(rng.uniform(1990, 2020, 8), 2)
    D = clock_distances(tree, 8, node_dates(tree, tips, rng, 20.0), tips, 0.01)
    extra = rng.normal(0, 0.1, 8)
    D = D + np.array([extra[i] + extra[j] for (i, j) in pairs_of(8)])
    D = D * (1 + 0.05 * rng.standard_normal(len(D)))
    rev = 4010 - tips
    r = rtt_regression(tree, 8, D, rev)
    if r.slope <= 0 and r.pvalue >= 0.3 and np.all(D > 0):
        break
emit("reversed8", tree, 8, rev, D, "norate")

# Weak but real signals.
for n, s, seed, lo, hi in ((40, 0.25, 31, 0.05, 0.12), (24, 0.18, 32, 0.12, 0.2), (16, 0.13, 33, 0.2, 0.3)):
    rng = np.random.default_rng(seed)
    tree = balanced(0, n)
    while True:
        tips = np.round(rng.uniform(1990, 2020, n), 2)
        D = clock_distances(tree, n, node_dates(tree, tips, rng, 20.0), tips, 0.01)
        extra = rng.normal(0, s, n)
        D = D + np.array([extra[i] + extra[j] for (i, j) in pairs_of(n)])
        D = D * (1 + 0.05 * rng.standard_normal(len(D)))
        r = rtt_regression(tree, n, D, tips)
        if r.slope > 0 and lo <= r.rvalue ** 2 <= hi and np.all(D > 0):
            break
    emit("weak%d" % n, tree, n, tips, D, "rate")
