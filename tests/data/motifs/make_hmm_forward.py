# The forward log-probability and the probability of observed events under
# the HMM apply window's default model (states B, G, N; symbols A, B, C),
# for the first column from the equilibrium frequencies ("equilibrium")
# and from 1/NumState ("even"), on events of 1, 5, 150 and 1500 symbols.
# Two independent ways: numpy in log space (logsumexp over the states, no
# rescaling), and the exact probability in rational arithmetic (fractions)
# whose decimal mantissa (6 significant digits) and exponent come from a
# 60-digit logarithm (decimal). The 150 and 1500 events are drawn from the
# model itself with a fixed seed; the 1500 give a probability far below the
# smallest double.
# Each line: start, length, events, ln P (numpy), ln P (exact, 12 decimals),
# P as mantissa "E" signed exponent.
# Run: /usr/bin/python3 make_hmm_forward.py > hmm_forward_numpy.txt
import random
from decimal import Decimal, getcontext
from fractions import Fraction as Fr

import numpy as np

states, symbols = "BGN", "ABC"
Tq = [["0.8", "0", "0.2"], ["0.5", "0.2", "0.3"], ["0.6", "0.2", "0.2"]]
Eq = [["0", "0.1", "0.9"], ["0.7", "0.2", "0.1"], ["0.3", "0.4", "0.3"]]
T = np.array([[float(v) for v in r] for r in Tq])
E = np.array([[float(v) for v in r] for r in Eq])
Tf = [[Fr(v) for v in r] for r in Tq]
Ef = [[Fr(v) for v in r] for r in Eq]
pi_exact = [Fr(29, 39), Fr(2, 39), Fr(8, 39)]  # pi T = pi, sum 1
for j in range(3):
    assert sum(pi_exact[i] * Tf[i][j] for i in range(3)) == pi_exact[j]


def logsumexp(a):
    m = np.max(a)
    return m + np.log(np.sum(np.exp(a - m)))


def forward_log(init, x):
    with np.errstate(divide="ignore"):
        la, lT, lE = np.log(init), np.log(T), np.log(E)
    for t in range(1, len(x)):
        la = np.array([logsumexp(la + lT[:, j]) for j in range(3)]) + lE[:, x[t]]
    return logsumexp(la)


def forward_exact(init, x):
    a = list(init)
    for t in range(1, len(x)):
        a = [sum(a[k] * Tf[k][j] for k in range(3)) * Ef[j][x[t]] for j in range(3)]
    return sum(a)


getcontext().prec = 60


def decimal_text(p):
    lg = Decimal(p.numerator).log10() - Decimal(p.denominator).log10()
    e = int(lg.to_integral_value(rounding="ROUND_FLOOR"))
    m = Decimal(10) ** (lg - e)
    m = round(m, 5)
    if m >= 10:
        m, e = m / 10, e + 1
    s = ("%.5f" % m).rstrip("0").rstrip(".")
    return "%sE%s%02d" % (s, "-" if e < 0 else "+", abs(e))


def ln_text(p):
    lg = Decimal(p.numerator).ln() - Decimal(p.denominator).ln()
    return "%.12f" % lg


def sample(n, rng):
    s = rng.choices(range(3), weights=[float(v) for v in pi_exact])[0]
    out = []
    for _ in range(n):
        out.append(rng.choices(range(3), weights=E[s])[0])
        s = rng.choices(range(3), weights=T[s])[0]
    return "".join(symbols[k] for k in out)


rng = random.Random(20240611)
events = ["C", "ACBAC", sample(150, rng), sample(1500, rng)]
for start in ("equilibrium", "even"):
    for obs in events:
        x = [symbols.index(c) for c in obs]
        if start == "equilibrium":
            init_f = [Ef[i][x[0]] * pi_exact[i] for i in range(3)]
        else:
            init_f = [Ef[i][x[0]] / 3 for i in range(3)]
        init = np.array([float(v) for v in init_f])
        p = forward_exact(init_f, x)
        print(start, len(obs), obs, "%.12f" % forward_log(init, x), ln_text(p), decimal_text(p))
