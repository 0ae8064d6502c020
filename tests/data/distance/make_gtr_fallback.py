# The GTR distances of gtr_fallback.fas, one pair of which ("three" and
# "four") has no GTR distance: the symmetrised pair table, each column divided
# by its total, has a negative eigenvalue (-0.0795), so its matrix logarithm
# is not real. The five other pairs have their GTR distance
# d = -sum_i pi_i log(M)_ii (scipy.linalg.logm); the failed pair takes the
# prediction e = h + c h^2 from its F84 distance h, with
# c = (SG/SF - 1) / (SF / 5), SG and SF the sums of the GTR and the F84
# distances of the five good pairs. The F84 distances are ape's (dist.dna,
# model "F84", each pair alone with the base frequencies of its own sites).
#   /usr/bin/python3 make_gtr_fallback.py > gtr_fallback.txt
# (python3-scipy 1.10, R 4 with ape 5.7)
import subprocess
import numpy as np
from scipy.linalg import logm

seqs, names = [], []
for line in open("gtr_fallback.fas"):
    line = line.strip()
    if line.startswith(">"):
        names.append(line[1:])
        seqs.append("")
    elif line:
        seqs[-1] += line
B = "AGCU"


def gtr(a, b):
    N = np.zeros((4, 4))
    for x, y in zip(a, b):
        N[B.index(x), B.index(y)] += 1
    N = (N + N.T) / 2
    f = N.sum(axis=1)
    M = N / f[None, :]
    ev = np.linalg.eigvals(M)
    if (ev.real <= 0).any():
        return None
    return float(-(f / f.sum() * np.diag(logm(M)).real).sum())


r = subprocess.run(["Rscript", "-e", """
library(ape)
x <- read.dna(textConnection(gsub("U", "T", readLines("gtr_fallback.fas"))), format = "fasta")
n <- nrow(x)
for (i in 2:n) for (j in 1:(i - 1)) {
  y <- x[c(i, j), ]
  cat(sprintf("%.15g\\n", dist.dna(y, model = "F84", base.freq = base.freq(y))[1]))
}
"""], capture_output=True, text=True, check=True)
h = [float(v) for v in r.stdout.split()]
pairs = [(i, j) for i in range(1, len(seqs)) for j in range(i)]
g = [gtr(seqs[i], seqs[j]) for i, j in pairs]
ok = [k for k in range(len(pairs)) if g[k] is not None]
SG = sum(g[k] for k in ok)
SF = sum(h[k] for k in ok)
c = (SG / SF - 1) / (SF / len(ok))
print("# pair i j (0-based, i > j), the distance in the matrix, how it was had, the F84 distance")
for k, (i, j) in enumerate(pairs):
    if g[k] is None:
        print(i, j, "%.12f" % (h[k] + c * h[k] ** 2), "fallback", "%.12f" % h[k])
    else:
        print(i, j, "%.12f" % g[k], "gtr", "%.12f" % h[k])
# The query twin: the distances from the last sequence ("four") to each of
# the others, the fallback learning c from the two good pairs among them.
q = len(seqs) - 1
ks = [pairs.index((q, j)) for j in range(q)]
okq = [k for k in ks if g[k] is not None]
SGq = sum(g[k] for k in okq)
SFq = sum(h[k] for k in okq)
cq = (SGq / SFq - 1) / (SFq / len(okq))
print("# to the query: j, the distance from sequence j to the last one, how it was had")
for j, k in enumerate(ks):
    if g[k] is None:
        print("query", j, "%.12f" % (h[k] + cq * h[k] ** 2), "fallback")
    else:
        print("query", j, "%.12f" % g[k], "gtr")
