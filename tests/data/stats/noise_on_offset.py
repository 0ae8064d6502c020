#!/usr/bin/python3
"""Makes noise_on_offset.txt: the figures of the stepwise regression report
for lines whose noise is some 1E-13 of y (y near 1E+10, and Unix time
stamps near 1.7E+9 with a jitter of 0.2 ms), computed exactly from the data
as written (15 significant digits) in rational arithmetic. Least squares in
doubles (R's lm among them) loses some 1E-3 of the residual sum here: each
residual near 4E-3 is the difference of values near 1E+10.
    cd tests/data/stats && /usr/bin/python3 noise_on_offset.py
Python 3 with scipy (the P values of t and F).
"""
from fractions import Fraction as Q
import math
from scipy import stats

out = open("noise_on_offset.txt", "w")
out.write("# made by tests/data/stats/noise_on_offset.py: exact least squares\n")


def put(name, values):
    out.write(name + " " + " ".join("%.15g" % float(v) for v in values) + "\n")


def fit(nm, x, y):
    x = [float("%.15g" % v) for v in x]
    y = [float("%.15g" % v) for v in y]
    put(nm + "_y", y)
    put(nm + "_x1", x)
    X, Y = [Q(v) for v in x], [Q(v) for v in y]
    n = len(Y)
    mx, my = sum(X) / n, sum(Y) / n
    sxx = sum((a - mx) ** 2 for a in X)
    sxy = sum((a - mx) * (b - my) for a, b in zip(X, Y))
    b = sxy / sxx
    a = my - b * mx
    fitted = [a + b * v for v in X]
    resid = [v - f for v, f in zip(Y, fitted)]
    sse = sum(e * e for e in resid)
    sst = sum((v - my) ** 2 for v in Y)
    df = n - 2
    s2 = sse / df
    se_b = math.sqrt(s2 / sxx)
    se_a = math.sqrt(s2 * (Q(1, n) + mx * mx / sxx))
    t_a, t_b = float(a) / se_a, float(b) / se_b
    put(nm + "_mean", [mx, my])
    put(nm + "_coef", [a, b])
    put(nm + "_se", [se_a, se_b])
    put(nm + "_t", [t_a, t_b])
    put(nm + "_p", [2 * stats.t.sf(abs(t_a), df), 2 * stats.t.sf(abs(t_b), df)])
    put(nm + "_ss", [sst - sse, sse, sst])
    put(nm + "_ms", [sst - sse, s2])
    f = float((sst - sse) / s2)
    put(nm + "_Fp", [f, stats.f.sf(f, 1, df)])
    r2 = (sst - sse) / sst
    put(nm + "_R", [math.sqrt(r2), r2])
    put(nm + "_fitted", fitted)
    put(nm + "_resid", resid)


x = list(range(1, 13))
fit("offset", x, [1e10 + 0.5 * v + 4e-3 * math.sin(2 * v) for v in x])
fit("stamps", x, [1.7e9 + 60 * v + 2e-4 * math.cos(3 * v) for v in x])
out.close()
