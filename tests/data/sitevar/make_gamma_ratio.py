# The transition/transversion ratio that the gamma fit prints, worked
# independently of the program: the F84 parameter K that maximises the
# joint likelihood of the site patterns (each variable pattern with its own
# time t, K shared, each pattern weighted by its number of sites; a pattern
# without transversions takes Q = 0.000001), profiled over K on a log grid
# from 0.001 to 1000 and refined with scipy's bounded Brent search, and the
# ratio R = [piC piU (1 + K/piY) + piA piG (1 + K/piR)] / (piR piY).
# "swapped" is the same with piR and piY exchanged in that formula, to show
# that the cases tell the two apart (purine and pyrimidine totals differ).
# The single pattern (1, 1) of "one" is matched exactly by F84, so there K
# also has a closed form: e1 = 1 - Q/B, e2 = (A2 + H e1 - P)/O,
# K = ln e2 / ln e1 - 1, printed as "closed".
#   /usr/bin/python3 make_gamma_ratio.py > gamma_ratio.txt
# (python3-scipy 1.10; "brown" reads ../likelihood/gamma/seq.txt and rst)
import os
from collections import Counter

import numpy as np
from scipy.optimize import minimize_scalar

here = os.path.dirname(os.path.abspath(__file__))


def constants(pA, pG, pC, pU):
    pR, pY = pA + pG, pC + pU
    AG, CU = pA * pG, pC * pU
    A2 = 2 * (AG + CU)
    H = 2 * (CU * pR / pY + AG * pY / pR)
    O = 2 * (CU / pY + AG / pR)
    B = 2 * pR * pY
    return pR, pY, AG, CU, A2, H, O, B, 1 - A2 - B


def fit(counts, n, pA, pG, pC, pU):
    pR, pY, AG, CU, A2, H, O, B, C0 = constants(pA, pG, pC, pU)
    pats = []
    for (s, v), N in sorted(counts.items()):
        P, Q = s / n, v / n
        S = 1 - P - Q
        if (s == 0 and v == 0) or S >= 1:
            continue
        pats.append((P, Q if Q > 0 else 1e-6, S, N))

    def nll(t, K, P, Q, S):
        e1, e2 = np.exp(-t), np.exp(-(K + 1) * t)
        ps, pt, pv = C0 - H * e1 + B * e1 + O * e2, A2 + H * e1 - O * e2, B * (1 - e1)
        if min(ps, pt, pv) <= 0:
            return 1e300
        return -(S * np.log(ps) + P * np.log(pt) + Q * np.log(pv))

    def profile(K):
        return sum(N * minimize_scalar(lambda t: nll(t, K, P, Q, S), bounds=(1e-9, 20), method="bounded",
                                       options={"xatol": 1e-13}).fun for P, Q, S, N in pats)

    grid = np.exp(np.linspace(np.log(1e-3), np.log(1e3), 241))
    i = int(np.argmin([profile(k) for k in grid]))
    K = minimize_scalar(profile, bounds=(grid[max(i - 1, 0)], grid[min(i + 1, len(grid) - 1)]), method="bounded",
                        options={"xatol": 1e-13}).x
    R = ((K / pY + 1) * CU + (K / pR + 1) * AG) / (pR * pY)
    Rswap = ((K / pR + 1) * CU + (K / pY + 1) * AG) / (pR * pY)
    return K, R, Rswap


def rst_counts(path):
    text = open(path).read()
    lines = text[text.index("Counts of changes at sites"):].split("\n")[1:]
    Ns, Nv = [], []
    for ln in lines:
        f = ln.split()
        if not f:
            if Ns:
                break
            continue
        if not f[0].isdigit() or int(f[0]) != len(Ns) + 1:
            break
        ts = tv = 0
        if int(f[-1].strip("()")) > 0:
            for tok in f[1:-1]:
                if tok in ("AG", "GA", "CT", "TC"):
                    ts += 1
                else:
                    tv += 1
        Ns.append(ts)
        Nv.append(tv)
    return Counter(zip(Ns, Nv))


def show(name, n, pi, counts, closed=None):
    pA, pC, pG, pU = pi
    K, R, Rswap = fit(counts, n, pA, pG, pC, pU)
    pats = " ".join("%d:%d:%d" % (s, v, N) for (s, v), N in sorted(counts.items()))
    print("%s n=%d pi(ACGU)=%s K=%.9f R=%.9f swapped=%.9f patterns %s" %
          (name, n, ",".join("%.15g" % p for p in pi), K, R, Rswap, pats))
    if closed:
        P, Q = closed[0] / n, closed[1] / n
        pR, pY, AG, CU, A2, H, O, B, C0 = constants(pA, pG, pC, pU)
        e1 = 1 - Q / B
        e2 = (A2 + H * e1 - P) / O
        Kc = np.log(e2) / np.log(e1) - 1
        print("%s closed K=%.9f R=%.9f" % (name, Kc, ((Kc / pY + 1) * CU + (Kc / pR + 1) * AG) / (pR * pY)))


print("# case n pi K R swapped patterns Ns:Nv:N")
show("one", 5, (0.1, 0.3, 0.2, 0.4), Counter({(0, 0): 30, (1, 1): 10}), closed=(1, 1))
show("mixed", 5, (0.1, 0.3, 0.2, 0.4),
     Counter({(0, 0): 16, (1, 0): 10, (0, 1): 4, (1, 1): 4, (2, 0): 3, (2, 1): 2, (3, 1): 1}))
seqs = open(os.path.join(here, "../likelihood/gamma/seq.txt")).read().split()[2:][1::2]
total = sum(len(s) for s in seqs)
show("brown", 7, tuple(sum(s.count(b) for s in seqs) / total for b in "ACGT"),
     rst_counts(os.path.join(here, "../likelihood/gamma/rst")))
