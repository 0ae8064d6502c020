# The peer of the Motif PCA road (bench/motif_pca_road.sh): the same 0/1
# coding of a FASTA file's aligned sites (one column per state of every
# variable site), the correlation matrix (numpy corrcoef) and its symmetric
# eigen decomposition (numpy linalg.eigh, LAPACK dsyevd, every vector).
#   /usr/bin/python3 motif_pca_numpy.py FASTA
# Prints seconds for the coding and correlations, for eigh, the number of
# columns and the number of eigenvalues above n eps lambda_max.
import os

os.environ.setdefault("OMP_NUM_THREADS", "1")
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")
import sys
import time

import numpy as np

t0 = time.perf_counter()
seqs = []
for line in open(sys.argv[1]):
    line = line.strip()
    if line.startswith(">"):
        seqs.append("")
    elif line:
        seqs[-1] += line
cols = []
for j in range(len(seqs[0])):
    states = []
    for s in seqs:
        if s[j] not in states:
            states.append(s[j])
    if len(states) > 1:
        for c in states:
            cols.append([1.0 if s[j] == c else 0.0 for s in seqs])
X = np.array(cols).T
R = np.corrcoef(X, rowvar=False)
t1 = time.perf_counter()
w, V = np.linalg.eigh(R)
t2 = time.perf_counter()
tol = X.shape[1] * np.finfo(float).eps * np.abs(w).max()
print(f"{t1 - t0:.3f} {t2 - t1:.3f} {X.shape[1]} {int((np.abs(w) > tol).sum())}")
