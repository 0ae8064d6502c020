# Oracle for the count-distribution fits of events crowded into a few
# windows: the goodness-of-fit P far in the tail (scipy chi2.sf), with the
# pooling of the fit reports (as fits.py in tests_fits_oracles.txt).
#   cd tests/data/numeric && /usr/bin/python3 fits_far_tail.py > fits_far_tail.txt
# Lines "pos ...", then per fit its name, X2, degrees of freedom and P.
from scipy import stats
seqlen, w = 1000, 10
# windows 10, 20, ..., 90 hold 6 events each, one window 2, the rest none
pos = [10 * s + 1 + i for s in range(10, 100, 10) for i in range(6)] + [555, 556]
nwin = seqlen // w
sums = [sum(1 for p in pos if s * w < p <= (s + 1) * w) for s in range(nwin)]
ncls = max(sums) + 1
obs = [sums.count(x) for x in range(ncls)]
N = sum(obs); m = sum(x * o for x, o in enumerate(obs)) / N
def table(pmf, stop, floor):
    P = []
    x = 0
    while True:
        P.append(pmf(x))
        if N * P[-1] < stop and x >= m: break
        x += 1
    g = len(P) - 1
    while N * P[g] <= 1 and g >= floor: g -= 1
    Pg = sum(P[g:]); P = P[:g] + [Pg]
    O = [obs[j] if j < ncls else 0 for j in range(g)] + [sum(obs[g:])]
    return O, [N * p for p in P]
print("pos", " ".join(map(str, pos)))
for name, pmf in (("poisson", lambda x: stats.poisson.pmf(x, m)), ("binom", lambda x: stats.binom.pmf(x, N, m / N))):
    O, E = table(pmf, 1e-4, 3)
    X2 = sum((o - e) ** 2 / e for o, e in zip(O, E))
    df = len(O) - 2
    print(name, repr(X2), df, repr(stats.chi2.sf(X2, df)))
