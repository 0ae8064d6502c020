# Makes ls_gtr_sim5.fas, ls_gtr_sim7.fas, ls_gtr_sim9.fas, ls_gtr_sim12.fas
# (sequences simulated under GTR) and ls_gtr_sim_scipy.txt, the SciPy
# least-squares fit of the composite GTR criterion on each of them
# (python3-scipy 1.10, numpy 1.24):
#   cd tests/data/distance && /usr/bin/python3 make_ls_gtr_sim.py
# The criterion and the fit (scipy.optimize.least_squares from three starts
# on the logarithms of the rates and distances, tolerances 1e-15) are those
# of make_ls_gtr_scipy.py, imported from it.
#
# The simulation: a root sequence of 600 sites drawn from the frequencies
# below; a random tree grown by replacing a random leaf with two children
# until n leaves are there, every branch of a length uniform in (0.01,
# 0.06) substitutions per site; each child's bases drawn from the rows of
# expm(Q t) of its parent's bases, Q the GTR rate matrix of the relative
# rates below (C<->T = 1) normalised to one substitution per unit time. The
# sequences are close (pairs 0.03 to 0.3 apart): there the rates and the
# distances are traded against each other along a narrow valley of the sum,
# where alternating fits of the rates and of the distances crawl.
# Lines of ls_gtr_sim_scipy.txt, as in ls_gtr_scipy.txt:
#   lsgtr SET SS k0 k1 k2 k3 k4 then the distances (expected substitutions
#   per site) of all pairs in the order (1,0), (2,0), (2,1), (3,0) ...
import numpy as np
from scipy.linalg import expm

from make_ls_gtr_scipy import fit, rate_matrix, substitutions_per_site

RATES = [2.9, 0.4, 0.3, 0.5, 0.25]  # A-G, A-C, A-T, G-C, G-T
FREQ = np.array([0.3, 0.2, 0.22, 0.28])  # A, G, C, T
LENGTH = 600
SETS = [(5, 51), (7, 71), (9, 91), (12, 121)]  # (sequences, seed)


def simulate(n, seed):
    rng = np.random.default_rng(seed)
    Q = rate_matrix(RATES, FREQ)
    Q = Q / -(FREQ * np.diag(Q)).sum()
    leaves = [rng.choice(4, size=LENGTH, p=FREQ)]
    while len(leaves) < n:
        parent = leaves.pop(rng.integers(len(leaves)))
        for _ in range(2):
            P = expm(Q * rng.uniform(0.01, 0.06))
            u = rng.random(LENGTH)
            leaves.append((u[:, None] > np.cumsum(P[parent], axis=1)).sum(axis=1).clip(0, 3))
    return ["".join("AGCT"[b] for b in s) for s in leaves]


out = open("ls_gtr_sim_scipy.txt", "w")
out.write("# cd tests/data/distance && /usr/bin/python3 make_ls_gtr_sim.py\n")
for n, seed in SETS:
    seqs = simulate(n, seed)
    with open("ls_gtr_sim%d.fas" % n, "w") as f:
        for i, s in enumerate(seqs):
            f.write(">t%d\n" % (i + 1))
            for k in range(0, len(s), 60):
                f.write(s[k:k + 60] + "\n")
    ss, p, spread = fit(seqs)
    out.write("# sim%d: the three starts agree to a relative %.1e in every parameter\n" % (n, spread))
    out.write("lsgtr sim%d %.12g %s\n" % (n, ss, " ".join("%.12g" % v for v in substitutions_per_site(p, seqs))))
out.close()
