#!/usr/bin/python3
"""Makes large_offset_regression.txt: least squares of predictors that
spread over a few dozen units at 1E+15 and 2E+15, every value an integer
below 2^53 (so that the doubles hold them exactly), solved exactly in
rational arithmetic; and of an ordinary table, solved by numpy's lstsq.
    cd tests/data/stats && /usr/bin/python3 large_offset_regression.py
Python 3 with numpy (the ordinary table only).
"""
from fractions import Fraction as Q
import numpy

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


def fit(nm, xs, y):
    """xs: the predictors' columns; y: the response. Intercept first."""
    for v in [c for col in xs for c in col] + y:
        assert v == int(v) and abs(v) < 2 ** 53 and float(v) == v
    n, m = len(y), len(xs)
    X = [[Q(1)] + [Q(col[i]) for col in xs] for i in range(n)]
    Y = [Q(v) for v in y]
    XtX = [[sum(X[i][a] * X[i][b] for i in range(n)) for b in range(m + 1)] for a in range(m + 1)]
    Xty = [sum(X[i][a] * Y[i] for i in range(n)) for a in range(m + 1)]
    coef = solve(XtX, Xty)
    fitted = [sum(c * x for c, x in zip(coef, X[i])) for i in range(n)]
    resid = [Y[i] - fitted[i] for i in range(n)]
    my = sum(Y) / n
    sse = sum(e * e for e in resid)
    sst = sum((v - my) ** 2 for v in Y)
    for j, col in enumerate(xs):
        put(nm + "_x" + str(j + 1), col)
    put(nm + "_y", y)
    put(nm + "_coef", coef)
    put(nm + "_R2", [1 - sse / sst])
    put(nm + "_sse", [sse])


k = [2, 3, 5, 7, 8, 11, 13, 14, 17, 19, 22, 23, 26, 29, 31, 34, 37, 38]  # 18 integers from 2 to 38
x = [2 * 10 ** 15 + v for v in k]
fit("line2e15", [x], [2 * v + 1 for v in x])
xp = [10 ** 15 + v for v in k]
fit("line1e15", [xp], [3 * v + 7 for v in xp])
xn = [-10 ** 15 + v for v in k]
fit("lineminus1e15", [xn], [3 * v + 7 for v in xn])
# Noise of a few units on the line at 2E+15: the exact fit is no round figure.
noise = [3, -1, 4, -1, -5, 9, -2, 6, -5, 3, -5, 8, -9, 7, -9, 3, -2, 3]
fit("noisy2e15", [x], [2 * v + 1 + e for v, e in zip(x, noise)])
# Two predictors at 2E+15 and -1E+15 (a second spread not proportional to
# the first), y = 2 x1 - x2 + 5.
k2 = [5, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3]
x2 = [-10 ** 15 + 3 * a + 10 * b for a, b in zip(k, k2)]
fit("plane", [x, x2], [2 * a - b + 5 for a, b in zip(x, x2)])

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
