# A shallow tree for the least-squares clock test, and the exact
# least-squares fits of its distances (no library of the program):
#   /usr/bin/python3 make_lsfit_shallow.py > lsfit_shallow.txt
# 12 sequences of 20,000 sites evolved (Jukes-Cantor) along a coalescent
# tree of depth 1e-4 with lognormal rate noise per branch; JC69 distances
# (largest 3.0e-4, some 0: pairs without a difference). The fits are of
# the tree's topology:
#   no clock: the unrooted tree, branch lengths >= 0, by
#     scipy.optimize.nnls on the path-length design matrix;
#   clock: node heights h with h(parent) >= h(child) >= 0, each pair's
#     distance 2 h(its most recent common ancestor), by scipy.optimize.nnls
#     on the cone's generators (the indicators of the node sets closed
#     towards the root, whose nonnegative sums are exactly those heights).
# Sums of squares over the pairs, each pair once (the program's figures
# count both orders: twice these), and TwoDeltaLnLRSS = N ln(RSSc / RSSu).
import numpy as np
from scipy.optimize import nnls

rng = np.random.default_rng(11)
n, L = 12, 20000
heights = {i: 0.0 for i in range(n)}
children = {}
t, nxt, active = 0.0, n, list(range(n))
while len(active) > 1:
    k = len(active)
    t += rng.exponential(1.0 / (k * (k - 1) / 2))
    a, b = rng.choice(active, 2, replace=False)
    active.remove(a); active.remove(b)
    children[nxt] = (a, b); heights[nxt] = t; active.append(nxt); nxt += 1
root = active[0]
f = 1e-4 / heights[root]
for v in heights:
    heights[v] *= f
parent = {c: p for p, cs in children.items() for c in cs}
blen = {v: (heights[parent[v]] - heights[v]) * np.exp(rng.normal(0, 0.5)) for v in parent}
seq = {root: rng.integers(0, 4, L)}
for p in sorted(children, key=lambda v: -heights[v]):
    for c in children[p]:
        s = seq[p].copy()
        m = rng.random(L) < 0.75 * (1 - np.exp(-4.0 / 3.0 * blen[c]))
        s[m] = (s[m] + rng.integers(1, 4, m.sum())) % 4
        seq[c] = s
names = ["T%02d" % i for i in range(n)]

def newick(v):
    return names[v] if v < n else "(" + newick(children[v][0]) + "," + newick(children[v][1]) + ")"

def tips(v):
    return [v] if v < n else tips(children[v][0]) + tips(children[v][1])

pairs = [(i, j) for i in range(1, n) for j in range(i)]
D = []
for i, j in pairs:
    p = np.mean(seq[i] != seq[j])
    D.append(-0.75 * np.log(1 - 4.0 / 3.0 * p) if p > 0 else 0.0)
D = np.array(D)

# no clock: every branch of the rooted tree but the root's second (the
# root's two branches are one branch of the unrooted tree)
r1, r2 = children[root]
branches = [set(tips(v)) for v in parent if v != r2]
A = np.array([[1.0 if (i in b) != (j in b) else 0.0 for b in branches] for i, j in pairs])
x, _ = nnls(A, D, maxiter=100000)
rss_u = float(np.sum((A @ x - D) ** 2))

# clock: internal nodes and the root-closed sets of them
internal = [v for v in children]
def closed(v):
    out = [[v]]
    for c in children[v]:
        if c >= n:
            out = [o + s for o in out for s in [[]] + closed(c)]
    return out
U = closed(root)
def mrca(i, j):
    return min((v for v in internal if i in tips(v) and j in tips(v)), key=lambda v: len(tips(v)))
M = [mrca(i, j) for i, j in pairs]
B = np.array([[2.0 if M[k] in u else 0.0 for u in U] for k in range(len(pairs))])
y, _ = nnls(B, D, maxiter=100000)
rss_c = float(np.sum((B @ y - D) ** 2))

rooted = newick(root) + ";"
unrooted = "(" + newick(r1)[1:-1] + "," + newick(r2) + ");" if r1 >= n else "(" + newick(r1) + "," + newick(r2)[1:-1] + ");"
print("# names T00 .. T11 in order; packed distances (1,0) (2,0) (2,1) (3,0) ...")
print("rooted", rooted)
print("unrooted", unrooted)
print("dist", " ".join("%.17g" % v for v in D))
print("# sums of squares over the pairs (each once) and TwoDeltaLnLRSS, N = %d pairs" % len(D))
print("rss_noclock %.15g" % rss_u)
print("rss_clock %.15g" % rss_c)
print("twodelta %.15g" % (len(D) * np.log(rss_c / rss_u)))
