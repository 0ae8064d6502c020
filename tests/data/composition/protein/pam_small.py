# Expected results of the empirical PAM matrix for pam_small.fas, computed
# with numpy 1.24 (python3-numpy, Debian 12) straight from the published
# recipe, written to pam_small.txt:
#   /usr/bin/python3 pam_small.py > pam_small.txt
# Lines: "N <distance>", "p <proportion changed>", "f <20 frequencies>",
# then 20 lines "S <row a: 20 log-odds 10 log10(PN(a,b)/f(b))>".
import math
import os
import numpy as np

AA = "ARNDCQEGHILKMFPSTWYV"
here = os.path.dirname(os.path.abspath(__file__))
ref = np.array([[float(x) for x in l.split()] for l in open(os.path.join(here, "pam_reference.txt")) if not l.startswith("#")])
seqs = [l.strip() for l in open(os.path.join(here, "pam_small.fas")) if l.strip() and not l.startswith(">")]
A = ref.copy()
for j in range(1, len(seqs)):
    for i in range(j):
        for a, b in zip(seqs[j], seqs[i]):
            if a in AA and b in AA:
                A[AA.index(a), AA.index(b)] += 1
A = (A + A.T) / 2
r = A.sum(axis=1)
T = r.sum()
f = r / T
m = (r - np.diag(A)) / r
p = float((f * m).sum())
lam = 0.01 / p
N = int(math.floor(-100 * math.log(1 - p)))
P1 = lam * A / r[:, None]
np.fill_diagonal(P1, 1 - lam * m)
PN = np.linalg.matrix_power(P1, N) if N >= 2 else P1
S = 10 * np.log10(PN / f[None, :])
print("N", N)
print("p %.10f" % p)
print("f " + " ".join("%.10f" % x for x in f))
for row in S:
    print("S " + " ".join("%.10f" % x for x in row))
