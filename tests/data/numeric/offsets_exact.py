#!/usr/bin/env python3
# Makes offsets_exact.txt: the exact sums of squares of the data of
# offsets.R, worked in rational arithmetic on the very doubles the tests
# hold (the offset plus each small value, rounded once), then rounded to 17
# significant digits. R's own figures at 1E+12 are off by about 1E-7.
#   cd tests/data/numeric && python3 offsets_exact.py
from fractions import Fraction as F

offs = [1e3, 1e6, 1e8, 1e10, 1e12]
a0 = [0.1, 0.2, 0.4]
b0 = [0.3, 0.5, 0.9]
g = [[0.42, 0.51, 0.39, 0.48, 0.55], [0.61, 0.58, 0.72, 0.66], [0.31, 0.29, 0.40, 0.36, 0.33, 0.27]]
x0 = [0.11, 0.25, 0.31, 0.47, 0.52, 0.68, 0.74, 0.89]
y0 = [2.1, 2.9, 3.2, 4.4, 4.3, 5.9, 6.1, 7.4]


def mean(v):
    return sum(v) / len(v)


def cov(u, v):
    mu, mv = mean(u), mean(v)
    return sum((a - mu) * (b - mv) for a, b in zip(u, v)) / (len(u) - 1)


def g17(x):
    return "%.17g" % float(x)


with open("offsets_exact.txt", "w") as out:
    out.write("# made by tests/data/numeric/offsets_exact.py: exact var, t (pooled, Welch, Welch df, variance ratio), aov SS and F, group SD, skewness of g3, cov\n")
    for k, o in enumerate(offs, 1):
        shift = lambda v: [F(o + x) for x in v]
        a, b = shift(a0), shift(b0)
        va, vb = cov(a, a), cov(b, b)
        out.write("exact_var_%d %s %s\n" % (k, g17(va), g17(vb)))
        # t statistics: their squares are rational, the sign that of the
        # difference of the means (negative here)
        dm = mean(a) - mean(b)
        n1, n2 = len(a), len(b)
        sp2 = ((n1 - 1) * va + (n2 - 1) * vb) / (n1 + n2 - 2)
        t2 = dm * dm / (sp2 * F(n1 + n2, n1 * n2))
        w = va / n1 + vb / n2
        tw2 = dm * dm / w
        dfw = w * w / ((va / n1) ** 2 / (n1 - 1) + (vb / n2) ** 2 / (n2 - 1))
        out.write("exact_t_%d %s %s %s %s\n" % (k, g17(-float(t2) ** 0.5), g17(-float(tw2) ** 0.5), g17(dfw),
                                               g17(max(va, vb) / min(va, vb))))
        groups = [shift(v) for v in g]
        allv = [x for v in groups for x in v]
        m = mean(allv)
        ssb = sum(len(v) * (mean(v) - m) ** 2 for v in groups)
        ssw = sum((x - mean(v)) ** 2 for v in groups for x in v)
        nall = len(allv)
        fratio = (ssb / (len(groups) - 1)) / (ssw / (nall - len(groups)))
        out.write("exact_aov_ss_%d %s %s %s\n" % (k, g17(ssb), g17(ssw), g17(fratio)))
        out.write("exact_sd_%d %s\n" % (k, " ".join(g17(float(cov(v, v)) ** 0.5) for v in groups)))
        # skewness n / ((n-1)(n-2)) S3 / SD^3 of the third group; S3 / var^1.5
        # is the square root of the rational S3^2 / var^3
        v = groups[2]
        n, mv = len(v), mean(v)
        s3 = sum((x - mv) ** 3 for x in v)
        r2 = s3 * s3 / cov(v, v) ** 3
        skew = F(n, (n - 1) * (n - 2)) * (1 if s3 >= 0 else -1)
        out.write("exact_skew_g3_%d %s\n" % (k, g17(float(skew) * float(r2) ** 0.5)))
        x, y = shift(x0), shift(y0)
        out.write("exact_cov_%d %s %s %s\n" % (k, g17(cov(x, x)), g17(cov(x, y)), g17(cov(y, y))))
