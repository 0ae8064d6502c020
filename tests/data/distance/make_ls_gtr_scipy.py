# Makes ls_gtr_scipy.txt, the SciPy oracle of the least-squares composite
# fit under GTR (python3-scipy 1.10, numpy 1.24):
#   cd tests/data/distance && /usr/bin/python3 make_ls_gtr_scipy.py
# The criterion, from its definition: for every pair of sequences, T is the
# pair's 4 x 4 table of sites where both hold a base (bases A, G, C, U),
# made symmetric, (T + T') / 2; n_b its column sums, pi = n / sum(n) the
# pair's own composition and O(a, b) = T(a, b) / n_b the observed
# proportion of base a in one sequence among the sites with base b in the
# other. The model's rate matrix for composition pi has Q(i, j) = r(i, j)
# pi(j) off the diagonal (rows sum to 0), with the relative rates
# r(A,G) = k0, r(A,C) = k1, r(A,U) = k2, r(G,C) = k3, r(G,U) = k4 and
# r(C,U) = 1; the pair's expected matrix is expm(Q' d) (scipy.linalg.expm)
# at the pair's own distance d. The criterion is the sum over all pairs of
# the 16 squared differences O - expm(Q' d), unweighted.
# It is minimised over the five rates and every pair's distance at once, as
# a nonlinear least-squares problem on the 16 residuals per pair
# (scipy.optimize.least_squares, trust-region reflective, on the logarithms
# of the parameters, tolerances 1e-15), from three different starts; the
# starts must agree (their largest parameter difference is printed in a
# comment). Sets: the first five and all nine sequences of
# examples/SampleMtPrimates.fas. The fitted d of a pair is a time in units
# of the C<->U rate; its distance in expected substitutions per site is d
# times the mean rate of its composition, -sum_i pi(i) Q(i, i). Line:
#   lsgtr SET SS k0 k1 k2 k3 k4 then the distances (substitutions per site)
#   of all pairs in the order (1,0), (2,0), (2,1), (3,0) ...
import numpy as np
from scipy.linalg import expm
from scipy.optimize import least_squares


def read_fasta(path):
    seqs = []
    for line in open(path):
        line = line.strip()
        if line.startswith(">"):
            seqs.append("")
        elif line:
            seqs[-1] += line.upper().replace("U", "T")
    return seqs


ORDER = "AGCT"


def pairs_of(seqs):
    obs, pis = [], []
    for i in range(1, len(seqs)):
        for j in range(i):
            N = np.zeros((4, 4))
            for a, b in zip(seqs[i], seqs[j]):
                if a in ORDER and b in ORDER:
                    N[ORDER.index(a), ORDER.index(b)] += 1
            T = (N + N.T) / 2
            n = T.sum(axis=0)
            pis.append(n / n.sum())
            obs.append(T / n[None, :])
    return obs, pis


RATE_CELLS = [(0, 1), (0, 2), (0, 3), (1, 2), (1, 3)]


def rate_matrix(k, pi):
    r = np.zeros((4, 4))
    for (a, b), v in zip(RATE_CELLS, k):
        r[a, b] = r[b, a] = v
    r[2, 3] = r[3, 2] = 1.0
    Q = r * pi[None, :]
    np.fill_diagonal(Q, 0.0)
    np.fill_diagonal(Q, -Q.sum(axis=1))
    return Q


def residuals(x, obs, pis):
    k, d = np.exp(x[:5]), np.exp(x[5:])
    return np.concatenate([(O - expm(rate_matrix(k, pi).T * dd)).ravel() for O, pi, dd in zip(obs, pis, d)])


def fit(seqs):
    obs, pis = pairs_of(seqs)
    n = len(obs)
    results = []
    for k0, d0 in [([1, 0.3, 0.2, 0.2, 0.05], 0.3), ([2, 0.1, 0.1, 0.1, 0.1], 0.5), ([0.5, 0.5, 0.5, 0.5, 0.5], 1.0)]:
        x0 = np.log(np.array(k0 + [d0] * n, dtype=float))
        r = least_squares(residuals, x0, args=(obs, pis), method="trf", xtol=1e-15, ftol=1e-15, gtol=1e-15,
                          max_nfev=20000)
        results.append((float(np.sum(r.fun ** 2)), np.exp(r.x)))
    results.sort(key=lambda t: t[0])
    best = results[0]
    spread = max(np.max(np.abs(p - best[1]) / best[1]) for _, p in results)
    return best[0], best[1], spread


def substitutions_per_site(p, seqs):
    # The rates, then each pair's time times the mean rate of its composition.
    _, pis = pairs_of(seqs)
    k = p[:5]
    mean_rate = np.array([-(pi * np.diag(rate_matrix(k, pi))).sum() for pi in pis])
    return np.concatenate([k, p[5:] * mean_rate])


if __name__ == "__main__":
    out = open("ls_gtr_scipy.txt", "w")
    out.write("# cd tests/data/distance && /usr/bin/python3 make_ls_gtr_scipy.py\n")
    prim = read_fasta("../../../examples/SampleMtPrimates.fas")
    for name, seqs in [("primates5", prim[:5]), ("primates9", prim)]:
        ss, p, spread = fit(seqs)
        out.write("# %s: the three starts agree to a relative %.1e in every parameter\n" % (name, spread))
        out.write("lsgtr %s %.12g %s\n" % (name, ss, " ".join("%.12g" % v for v in substitutions_per_site(p, seqs))))
    out.close()
