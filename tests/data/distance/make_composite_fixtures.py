# Makes composite_scipy.txt, the SciPy oracles of the composite, GTR and
# minimiser tests (python3-scipy 1.10, numpy 1.24):
#   /usr/bin/python3 make_composite_fixtures.py
# 1. gtr: for woodmouse pairs (1,0), (3,0), (14,13) over the sites where both
#    hold a base, d = -sum_i pi_i log(M)_ii with scipy.linalg.logm, M the
#    symmetrised pair table with columns divided by their totals.
# 2. brent_k80: the minimum over d of minus the K80 log-likelihood at
#    kappa = 4 for P = 0.1, Q = 0.05 (scipy.optimize.minimize_scalar, Brent).
# 3. nm_tn93k: the minimum over (k1, k2) of the composite TN93 objective
#    (minus log-likelihood, all pairs) at fixed b for three made-up pairs,
#    by scipy.optimize.minimize(method="Nelder-Mead").
# 4. brent_f84pair: the minimum over b of minus one pair's F84
#    log-likelihood at K = 3 with the frequencies below.
# 5. fit: all-pairs composite fits (ML: minus the composite log-likelihood;
#    LS: the composite residual sum of squares) under F84 and TN93 of the
#    first six woodmouse sequences and of the nine primates of
#    examples/SampleMtPrimates.fas, by an independent route: each pair's b
#    is the root of its slope (brentq on a complex-step derivative), the
#    shared parameters the root of the profile's slope (brentq for F84,
#    scipy.optimize.root "hybr" for TN93, started from a Nelder-Mead search
#    of the profile), each result checked to be a minimum. Line:
#    fit CRIT MODEL SET value theta... then the distances of all pairs in
#    the order (1,0), (2,0), (2,1) ...
import numpy as np
from scipy.linalg import logm
from scipy.optimize import brentq, root, minimize_scalar, minimize

out = open("composite_scipy.txt", "w")
out.write("# /usr/bin/python3 make_composite_fixtures.py\n")

seqs = []
for l in open("woodmouse.fas"):
    l = l.strip()
    if l.startswith(">"):
        seqs.append("")
    else:
        seqs[-1] += l
order = "AGCT"
for (i, j) in [(1, 0), (3, 0), (14, 13)]:
    N = np.zeros((4, 4))
    for a, b in zip(seqs[i], seqs[j]):
        if a in order and b in order:
            N[order.index(a), order.index(b)] += 1
    N = (N + N.T) / 2
    f = N.sum(axis=0)
    M = N / f[None, :]
    L = logm(M).real
    d = -np.sum(f / f.sum() * np.diag(L))
    out.write("gtr %d %d %.12g\n" % (i, j, d))

def k80(d, kappa, P, Q):
    w = kappa + 2
    e1 = np.exp(-4 * d / w)
    pts = 0.25 + 0.25 * e1 - 0.5 * np.exp(-2 * (kappa + 1) * d / w)
    ptv = 0.5 - 0.5 * e1
    return -(P * np.log(pts) + Q * np.log(ptv) + (1 - P - Q) * np.log(1 - pts - ptv))

r = minimize_scalar(lambda d: k80(d, 4, 0.1, 0.05), bracket=(1e-10, 2, 5), method="brent", tol=1e-10)
out.write("brent_k80 %.12g %.12g\n" % (r.x, r.fun))

piA, piG, piC, piU = 0.3, 0.2, 0.25, 0.25
piR, piY = piA + piG, piC + piU
pairs = [(0.05, 0.04, 0.03, 0.06), (0.10, 0.08, 0.06, 0.12), (0.02, 0.03, 0.01, 0.03)]  # P1 P2 Q b

def tn93k(x):
    k1, k2 = x
    rR, rY = piR * k1 + piY, piY * k2 + piR
    s = 0
    for P1, P2, Q, b in pairs:
        e, eR, eY = np.exp(-2 * b), np.exp(-2 * b * rR), np.exp(-2 * b * rY)
        p1 = 2 * piA * piG / piR * (piR + piY * e - eR)
        p2 = 2 * piC * piU / piY * (piY + piR * e - eY)
        q = 2 * piR * piY * (1 - e)
        s += P1 * np.log(p1) + P2 * np.log(p2) + Q * np.log(q) + (1 - P1 - P2 - Q) * np.log(1 - p1 - p2 - q)
    return -s

r = minimize(tn93k, x0=[2.0, 3.0], method="Nelder-Mead", options={"xatol": 1e-10, "fatol": 1e-14, "maxiter": 20000})
out.write("nm_tn93k %.12g %.12g %.12g\n" % (r.x[0], r.x[1], r.fun))

A = 2 * (piA * piG + piC * piU)
B = 2 * (piC * piU * piR / piY + piA * piG * piY / piR)
C = 2 * (piC * piU / piY + piA * piG / piR)
D = 1 - A - 2 * piR * piY

def f84pair(b, K=3.0, P=0.08, Q=0.04):
    e, f = np.exp(-b), np.exp(-b * (K + 1))
    q = 2 * piR * piY * (1 - e)
    p = A + B * e - C * f
    p0 = D - B * e + 2 * piR * piY * e + C * f
    return -(P * np.log(p) + Q * np.log(q) + (1 - P - Q) * np.log(p0))

r = minimize_scalar(f84pair, bracket=(0.01, 0.04, 0.16), method="brent", tol=1e-12)
out.write("brent_f84pair %.12g %.12g\n" % (r.x, r.fun))


def read_fasta(path):
    seqs = []
    for l in open(path):
        l = l.strip()
        if l.startswith(">"):
            seqs.append("")
        elif l:
            seqs[-1] += l.upper()
    return seqs

ORDER = "AGCT"

def pair_data(seqs):
    """Per pair (i, j), i > j in the order (1,0), (2,0), (2,1) ...: the
    proportions (AG, CU, Tv, same) over the sites where both hold a base,
    and the base frequencies pooled over those sites of every pair (both
    sequences counted)."""
    obs, cnt = [], np.zeros(4)
    for i in range(1, len(seqs)):
        for j in range(i):
            N = np.zeros((4, 4))
            for a, b in zip(seqs[i], seqs[j]):
                if a in ORDER and b in ORDER:
                    N[ORDER.index(a), ORDER.index(b)] += 1
            m = N.sum()
            cnt += N.sum(axis=0) + N.sum(axis=1)
            ag = (N[0, 1] + N[1, 0]) / m
            cu = (N[2, 3] + N[3, 2]) / m
            tv = (N[0:2, 2:4].sum() + N[2:4, 0:2].sum()) / m
            obs.append((ag, cu, tv, 1 - ag - cu - tv))
    return obs, cnt / cnt.sum()

def make_model(model, crit, pi):
    piA, piG, piC, piU = pi
    R, Y, g, h = piA + piG, piC + piU, piA * piG, piC * piU
    A = 2 * (g + h)
    B = 2 * (h * R / Y + g * Y / R)
    C = 2 * (h / Y + g / R)

    def probs(b, th):
        if model == "F84":
            e, f = np.exp(-b), np.exp(-b * (th[0] + 1))
            P = A + B * e - C * f
            Q = 2 * R * Y * (1 - e)
            return [P, Q, 1 - P - Q]
        rR, rY = R * th[0] + Y, Y * th[1] + R
        e, eR, eY = np.exp(-2 * b), np.exp(-2 * b * rR), np.exp(-2 * b * rY)
        P1 = 2 * g / R * (R + Y * e - eR)
        P2 = 2 * h / Y * (Y + R * e - eY)
        Q = 2 * R * Y * (1 - e)
        return [P1, P2, Q, 1 - P1 - P2 - Q]

    def crit_pair(o, b, th):
        P = probs(b, th)
        w = [o[0] + o[1], o[2], o[3]] if model == "F84" else list(o)
        if crit == "ML":
            return -sum(wk * np.log(pk) for wk, pk in zip(w, P) if wk > 0)
        return sum((wk - pk) ** 2 for wk, pk in zip(w[:-1], P[:-1]))

    mult = (lambda th: 2 * R * Y + A + th[0] * C) if model == "F84" else \
           (lambda th: 4 * (g * th[0] + h * th[1] + R * Y))
    return crit_pair, mult

H = 1e-30  # complex step

def fit(obs, pi, model, crit, th0):
    """Profile fit: each pair's b solves d/db = 0 (brentq on the complex-step
    slope), the shared parameters solve sum over pairs of d/dtheta = 0 at
    those b (scipy.optimize.root, hybr)."""
    f, mult = make_model(model, crit, pi)
    ns = 1 if model == "F84" else 2

    def bstar(o, th):
        s = lambda b: f(o, b + 1j * H, th).imag / H
        lo, hi = 1e-12, 1e-3
        if s(lo) >= 0:
            return lo
        while s(hi) < 0:
            hi *= 2
        return brentq(s, lo, hi, xtol=1e-300, rtol=1e-15, maxiter=500)

    def grad(th):
        th = list(th)
        bs = [bstar(o, th) for o in obs]
        out = []
        for k in range(ns):
            tot = 0
            for o, b in zip(obs, bs):
                t = [complex(x) for x in th]
                t[k] += 1j * H
                tot += f(o, b, t).imag / H
            out.append(tot)
        return out

    def profile(th):
        if min(th) < 0:
            return np.inf
        return sum(f(o, bstar(o, list(th)), list(th)) for o in obs)

    # near the optimum by Nelder-Mead on the profile, then the root of its slope
    r0 = minimize(profile, th0[:ns], method="Nelder-Mead", options={"xatol": 1e-6, "fatol": 1e-15})
    if ns == 1:
        a, b = r0.x[0] * 0.9, r0.x[0] * 1.1
        th = [brentq(lambda t: grad([t])[0], a, b, xtol=1e-300, rtol=1e-15)]
    else:
        r = root(grad, r0.x, method="hybr", options={"xtol": 1e-14})
        assert r.success, r.message
        th = list(r.x)
    bs = [bstar(o, th) for o in obs]
    M = mult(th)
    return th, [M * b for b in bs], sum(f(o, b, th) for o, b in zip(obs, bs))

def fit_at(obs, pi, model, crit, th):
    f, mult = make_model(model, crit, pi)
    def bstar(o):
        r = minimize_scalar(lambda b: f(o, b, th), bounds=(1e-12, 20), method="bounded",
                            options={"xatol": 1e-14})
        return r.x
    bs = [bstar(o) for o in obs]
    return th, None, sum(f(o, b, th) for o, b in zip(obs, bs))


sets = {"woodmouse6": read_fasta("woodmouse.fas")[:6],
        "primates": read_fasta("../../../examples/SampleMtPrimates.fas")}
for name, sq in sets.items():
    obs, pi = pair_data(sq)
    for crit in ("ML", "LS"):
        for model in ("F84", "TN93"):
            th, d, v = fit(obs, pi, model, crit, [3.0, 3.0])
            for k in range(len(th)):
                for sg in (-1, 1):
                    t = list(th)
                    t[k] *= 1 + sg * 1e-3
                    assert fit_at(obs, pi, model, crit, t)[2] > v
            out.write("fit %s %s %s %.15g %s %s\n" % (crit, model, name, v, " ".join("%.15g" % x for x in th),
                                                    " ".join("%.15g" % x for x in d)))
out.close()
