# Sliding-window isoelectric points of lysozyme (proteins.fas), windows of
# 80 residues in steps of 20 (the last window ends at the last residue),
# the amino terminus counted in the first window only and the carboxyl
# terminus in the last only; pK: R 12.5, K 10.79, H 6.5, Y 10.95, C 8.3,
# E 4.25, D 3.91, NH2 8.56, COOH 3.56; the root of the net charge by scipy's
# brentq, then the mean and SD (n - 1) of the windows with numpy:
#   /usr/bin/python3 window_pi_lysozyme.py > window_pi_lysozyme.txt
import numpy as np
from scipy.optimize import brentq

pos = {"R": 12.5, "K": 10.79, "H": 6.5}
neg = {"Y": 10.95, "C": 8.3, "E": 4.25, "D": 3.91}
seq = ""
for line in open("proteins.fas"):
    if line.startswith(">lysozyme"):
        seq = None
    elif seq is None:
        seq = line.strip()
L, W, S = len(seq), 80, 20
starts = list(range(0, L - W, S)) + [L - W]
pis = []
for j, b in enumerate(starts):
    w = seq[b:b + W]
    nh2, cooh = j == 0, j == len(starts) - 1

    def q(pH):
        c = nh2 / (1 + 10 ** (pH - 8.56)) - cooh / (1 + 10 ** (3.56 - pH))
        c += sum(w.count(a) / (1 + 10 ** (pH - k)) for a, k in pos.items())
        return c - sum(w.count(a) / (1 + 10 ** (k - pH)) for a, k in neg.items())

    pis.append(brentq(q, 1, 14, xtol=1e-10))
print("start", *starts)
print("pI", *(f"{p:.6f}" for p in pis))
print("meansd", f"{np.mean(pis):.6f} {np.std(pis, ddof=1):.6f}")
