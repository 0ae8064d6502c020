# Motif PCA of six binary sites with '?' and '-' (pca_rounding.fas) whose
# 0/1 coding (21 columns) has a correlation matrix of rank 5 and pairs of
# columns without co-variation. By numpy: the correlation matrix
# (corrcoef), its eigenvalues (eigh, descending, as computed: the 16 beyond
# the rank are rounding noise of either sign), its rank (matrix_rank of the
# standardised data) and the loadings of PC1-PC3; by exact rational
# arithmetic (fractions): the pairs whose covariance is exactly 0.
# Run: /usr/bin/python3 make_pca_rounding.py > pca_rounding_numpy.txt
from fractions import Fraction

import numpy as np

seqs = {}
name = None
for line in open("pca_rounding.fas"):
    line = line.strip()
    if line.startswith(">"):
        name = line[1:]
        seqs[name] = ""
    elif line:
        seqs[name] += line
S = list(seqs.values())
n = len(S)

# One 0/1 column per state of every site with more than one state, states
# in order of first appearance down the sequences, named state + site.
cols, names = [], []
for j in range(len(S[0])):
    states = []
    for s in S:
        if s[j] not in states:
            states.append(s[j])
    if len(states) > 1:
        for c in states:
            cols.append([1 if s[j] == c else 0 for s in S])
            names.append(f"{c}{j + 1}")
X = np.array(cols, dtype=float).T
p = X.shape[1]

R = np.corrcoef(X, rowvar=False)
w, V = np.linalg.eigh(R)
order = np.argsort(w)[::-1]
w, V = w[order], V[:, order]
Z = (X - X.mean(axis=0)) / X.std(axis=0, ddof=1)
rank = np.linalg.matrix_rank(Z)

zero = []
for i in range(p):
    for j in range(i):
        a = [Fraction(int(v)) for v in X[:, i]]
        b = [Fraction(int(v)) for v in X[:, j]]
        ma, mb = sum(a) / n, sum(b) / n
        if sum((x - ma) * (y - mb) for x, y in zip(a, b)) == 0:
            zero.append(f"{i + 1},{j + 1}")

print("names", " ".join(names))
print("rank", rank)
print("eigen", " ".join(f"{x:.15g}" for x in w))
for i in range(1, p):
    print(f"cor{i + 1}", " ".join(f"{R[i, j]:.15g}" for j in range(i)))
print("zero_pairs", " ".join(zero))
for k in range(3):
    print(f"load{k + 1}", " ".join(f"{x:.15g}" for x in V[:, k]))
