#!/usr/bin/python3
"""Makes large_offset_regression.txt: least squares of predictors that
spread over a few dozen units at 1E+15 and 2E+15, or over one unit at
+-1E+14 and +-1E+15, every value a double read exactly from its 17 digits,
solved exactly in rational arithmetic; and of an ordinary table, solved by
numpy's lstsq.
    cd tests/data/stats && /usr/bin/python3 large_offset_regression.py
Python 3 with numpy (the ordinary table) and scipy (P values from the exact
t and F).

For every case: its columns (NAME_x1, NAME_x2, NAME_y), the coefficients
(NAME_coef: intercept first), R-squared and the residual sum of squares.
For the cases of the list "cases" also every figure the multiple and the
stepwise regression print, of the equation stepwise regression settles on
(NAME_nx: the number of predictors; NAME_in: those in the equation, by
number, 0 for none; it takes in every predictor of P < 0.05 and none of
P > 0.5, so that the choice is clear):
NAME_stepcoef, NAME_se (intercept first), NAME_t, NAME_p, NAME_anova (DF,
SS, MS of regression, of residual, DF and SS of total), NAME_F, NAME_Fp,
NAME_R, NAME_stepR2, NAME_fitted and NAME_resid.
"""
from fractions import Fraction as Q
import math
import numpy
from scipy import stats

out = open("large_offset_regression.txt", "w")
out.write("# made by tests/data/stats/large_offset_regression.py: exact least squares\n")


def put(name, values):
    out.write(name + " " + " ".join("%.17g" % float(v) for v in values) + "\n")


def solve(A, b):
    """Gauss-Jordan elimination in fractions."""
    n = len(A)
    M = [row[:] + [b[i]] for i, row in enumerate(A)]
    for c in range(n):
        p = next(r for r in range(c, n) if M[r][c] != 0)
        M[c], M[p] = M[p], M[c]
        for r in range(n):
            if r != c and M[r][c] != 0:
                f = M[r][c] / M[c][c]
                M[r] = [a - f * e for a, e in zip(M[r], M[c])]
    return [M[i][n] / M[i][i] for i in range(n)]


def inverse(A):
    n = len(A)
    cols = [solve(A, [Q(int(i == j)) for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]


def lsq(xs, y):
    """Exact least squares with an intercept of y on the columns xs (all
    Fractions): coefficients (intercept first), residuals, SSE, SST, and
    the inverse of the centred cross products with the means."""
    n, m = len(y), len(xs)
    my = sum(y) / n
    sst = sum((v - my) ** 2 for v in y)
    if m == 0:
        resid = [v - my for v in y]
        return [my], resid, sst, sst, [], []
    mx = [sum(c) / n for c in xs]
    dx = [[c[i] - mx[j] for i in range(n)] for j, c in enumerate(xs)]
    S = [[sum(a[i] * b[i] for i in range(n)) for b in dx] for a in dx]
    sxy = [sum(a[i] * (y[i] - my) for i in range(n)) for a in dx]
    b = solve(S, sxy)
    b0 = my - sum(bj * mj for bj, mj in zip(b, mx))
    resid = [y[i] - b0 - sum(b[j] * xs[j][i] for j in range(m)) for i in range(n)]
    sse = sum(e * e for e in resid)
    return [b0] + b, resid, sse, sst, inverse(S), mx


def exact(v):
    for c in v:
        assert float(repr(float(c))) == float(c)
    return [Q(float(c)) for c in v]


def fit(nm, xs, y, bStats=False):
    """xs: the predictors' columns; y: the response (doubles)."""
    n, m = len(y), len(xs)
    X = [exact(c) for c in xs]
    Y = exact(y)
    coef, resid, sse, sst, _, _ = lsq(X, Y)
    for j, col in enumerate(xs):
        put(nm + "_x" + str(j + 1), col)
    put(nm + "_y", y)
    put(nm + "_coef", coef)
    put(nm + "_R2", [1 - sse / sst])
    put(nm + "_sse", [sse])
    if not bStats:
        return
    # The equation of stepwise regression: forward from none, each step the
    # predictor of the largest F to enter, while its P is below 0.05; a
    # predictor of P between 0.05 and 0.5 would make the choice depend on
    # the thresholds, and is not allowed here.
    inset = []
    while True:
        best = None
        _, _, sse0, _, _, _ = lsq([X[j] for j in inset], Y)
        for j in range(m):
            if j in inset:
                continue
            _, _, sse1, _, _, _ = lsq([X[k] for k in inset + [j]], Y)
            df = n - len(inset) - 2
            F = float((sse0 - sse1) / (sse1 / df))
            p = stats.f.sf(F, 1, df)
            assert p < 0.05 or p > 0.5, (nm, j, p)
            if p < 0.05 and (best is None or p < best[1]):
                best = (j, p)
        if best is None:
            break
        inset.append(best[0])
    inset.sort()
    coef, resid, sse, sst, C, mx = lsq([X[j] for j in inset], Y)
    # The residuals lie far above what rounding the values to doubles could
    # make of an exact equation (half a unit in the last place of y and of
    # each x times its coefficient): the fit is no exact one.
    def ulp(v):
        return math.ulp(abs(float(v)))
    rnd = sum((ulp(Y[i]) / 2 + sum(abs(float(coef[a + 1])) * ulp(X[j][i]) / 2 for a, j in enumerate(inset))) ** 2
              for i in range(n))
    assert not inset or sse > 8 * rnd, (nm, float(sse), rnd)
    k = len(inset)
    df = n - k - 1
    mse = sse / df
    ssr = sst - sse
    se0 = math.sqrt(mse * (Q(1, n) + sum(mx[a] * mx[b] * C[a][b] for a in range(k) for b in range(k))))
    se = [se0] + [math.sqrt(mse * C[a][a]) for a in range(k)]
    t = [float(c) / s for c, s in zip(coef, se)]
    put(nm + "_nx", [m])
    put(nm + "_in", [j + 1 for j in inset] or [0])
    put(nm + "_stepcoef", coef)
    put(nm + "_se", se)
    put(nm + "_t", t)
    put(nm + "_p", [2 * stats.t.sf(abs(v), df) for v in t])
    put(nm + "_anova", [k, ssr, ssr / k if k else 0, df, sse, mse, n - 1, sst])
    if k:
        F = float((ssr / k) / mse)
        put(nm + "_F", [F])
        put(nm + "_Fp", [stats.f.sf(F, k, df)])
    put(nm + "_R", [math.sqrt(ssr / sst)])
    put(nm + "_stepR2", [ssr / sst])
    put(nm + "_fitted", [v - e for v, e in zip(Y, resid)])
    put(nm + "_resid", resid)


k = [2, 3, 5, 7, 8, 11, 13, 14, 17, 19, 22, 23, 26, 29, 31, 34, 37, 38]  # 18 integers from 2 to 38
x = [2 * 10 ** 15 + v for v in k]
fit("line2e15", [x], [2 * v + 1 for v in x])
xp = [10 ** 15 + v for v in k]
fit("line1e15", [xp], [3 * v + 7 for v in xp])
xn = [-10 ** 15 + v for v in k]
fit("lineminus1e15", [xn], [3 * v + 7 for v in xn])
# Noise of a few units on the line at 2E+15: the exact fit is no round figure.
noise = [3, -1, 4, -1, -5, 9, -2, 6, -5, 3, -5, 8, -9, 7, -9, 3, -2, 3]
fit("noisy2e15", [x], [2 * v + 1 + e for v, e in zip(x, noise)], True)
# Two predictors at 2E+15 and -1E+15 (a second spread not proportional to
# the first), y = 2 x1 - x2 + 5.
k2 = [5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3]
x2 = [-10 ** 15 + 3 * a + 10 * b for a, b in zip(k, k2)]
fit("plane", [x, x2], [2 * a - b + 5 for a, b in zip(x, x2)])

# Predictors that spread over one unit at +-1E+14 and +-1E+15 (steps of
# 1/8 and 1/64, which the doubles there hold), responses of a few units.
# The intercept is then near 1E+14 or 1E+15 and its double some 0.01 off:
# residuals taken with it carry that offset.
e8 = [0, 3, 1, 6, 2, 8, 5, 7, 4, 1, 6, 3]           # eighths of a unit
e64 = [0, 21, 9, 44, 13, 64, 37, 50, 30, 5, 41, 18]  # sixty-fourths
yw = [2.3, 1.7, 3.1, 2.9, 1.2, 2.6, 3.4, 1.9, 2.2, 2.8, 1.5, 3.0]   # next to no relation
yn = [0.4, -1.1, 0.9, 0.3, -0.6, 1.2, -0.2, 0.7, -0.9, 0.1, -0.4, 0.8]
cases = []


def case(nm, xs, y):
    cases.append(nm)
    fit(nm, xs, y, True)


for nm, off in [("w1e15", 1e15), ("wminus1e15", -1e15)]:
    case(nm, [[off + v / 8 for v in e8]], [y + 0.25 * v / 8 for y, v in zip(yw, e8)])
for nm, off in [("w1e14", 1e14), ("wminus1e14", -1e14)]:
    case(nm, [[off + v / 64 for v in e64]], [y + 0.25 * v / 64 for y, v in zip(yw, e64)])
# A clear line, R-squared near 0.9.
for nm, off in [("s1e15", 1e15), ("sminus1e15", -1e15)]:
    xs = [off + v / 8 for v in e8]
    case(nm, [xs], [2 + 1.5 * v / 8 + e / 2 for v, e in zip(e8, yn)])
for nm, off in [("s1e14", 1e14), ("sminus1e14", -1e14)]:
    xs = [off + v / 64 for v in e64]
    case(nm, [xs], [2 + 1.5 * v / 64 + e / 2 for v, e in zip(e64, yn)])
# Two predictors over one unit, at 1E+15 and at -1E+14.
z8 = [5, 0, 7, 2, 8, 1, 4, 6, 3, 8, 0, 5]
z64 = [10, 60, 3, 33, 47, 20, 64, 8, 29, 52, 15, 40]
case("two1e15", [[1e15 + v / 8 for v in e8], [-1e14 + v / 64 for v in z64]],
     [1 + 4 * a / 8 - 3 * b / 64 + 1.5 * e for a, b, e in zip(e8, z64, yn)])
case("twominus1e15", [[-1e15 + v / 8 for v in z8], [1e14 + v / 64 for v in e64]],
     [4 - 3 * a / 8 + 2.5 * b / 64 + e for a, b, e in zip(z8, e64, yn)])
# The response at 1E+15 too (steps of 1/8), the predictor at 1E+14.
case("yat1e15", [[1e14 + v / 64 for v in e64]], [1e15 + round(12 * v / 64 + 4 * e) / 8 for v, e in zip(e64, yn)])
out.write("cases " + " ".join(cases) + "\n")

# An ordinary table (no offset) by numpy's least squares.
xo1 = [1.2, 2.5, 3.1, 4.8, 5.0, 6.3, 7.7, 8.1, 9.4, 10.6]
xo2 = [3.3, 1.9, 4.4, 2.0, 5.9, 3.1, 6.2, 4.0, 7.5, 5.3]
yo = [4.1, 5.0, 8.2, 7.9, 12.3, 10.8, 15.9, 13.4, 18.8, 17.5]
A = numpy.column_stack([numpy.ones(len(yo)), xo1, xo2])
c, rss, _, _ = numpy.linalg.lstsq(A, numpy.array(yo), rcond=None)
put("ordinary_x1", xo1)
put("ordinary_x2", xo2)
put("ordinary_y", yo)
put("ordinary_coef", list(c))
sst = float(numpy.sum((numpy.array(yo) - numpy.mean(yo)) ** 2))
put("ordinary_R2", [1 - float(rss[0]) / sst])
out.close()
