# The F84 transition/transversion ratio of the maximum composite likelihood
# fit, TTR = [pA pG (1 + K / pR) + pC pU (1 + K / pY)] / (pR pY), at the
# shared K of make_composite_fixtures.py's SciPy fit and the base
# frequencies pooled over the compared sites of every pair. Run here:
#   /usr/bin/python3 composite_ttr.py
import numpy as np
from scipy.optimize import brentq, minimize, minimize_scalar, root

src = open("make_composite_fixtures.py").read()
exec(src[src.index("def read_fasta"):src.index("def fit_at")])
primates = read_fasta("../../../examples/SampleMtPrimates.fas")
for name, sq in [("primates", primates), ("primates5", primates[:5])]:
    obs, pi = pair_data(sq)
    th, d, v = fit(obs, pi, "F84", "ML", [3.0])
    K = th[0]
    A, G, C, U = pi
    R, Y = A + G, C + U
    print(name, "K = %.12g" % K, "TTR = %.12g" % ((A * G * (1 + K / R) + C * U * (1 + K / Y)) / (R * Y)))
