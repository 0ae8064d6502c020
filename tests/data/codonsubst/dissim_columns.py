# Oracle for the dissimilarity columns of the codon-substitution reports:
# the Grantham, Miyata and neighbour-based (MyD, "Vek") columns of the per-pair
# codon tables and their summary, the Mean D / Var D cells of the one-step
# table, and Table 1 of the expected SSNCS pattern.
#
# Codon pairs are classed with Biopython's standard code, the statistics are
# numpy's (sample variances with ddof=1; frequency-weighted ones with
# np.cov(fweights=...)). The dissimilarities are the program's 190-pair
# tables (rows R..V of the lower triangle over ARNDCQEGHILKMFPSTWYV); the
# script first checks the Grantham and Miyata ones against PAML's copies of
# the published tables (grantham.dat, Grantham 1974; miyata.dat, Miyata et
# al. 1979), which they match to within 1 and 0.017.
#
#   cd tests/data/codonsubst && /usr/bin/python3 dissim_columns.py > dissim_columns.txt
import itertools
import numpy as np
from Bio.Seq import Seq

AA = 'ARNDCQEGHILKMFPSTWYV'
TABLES = {
  'G': [
    111, 110, 85, 126, 96, 23, 195, 180, 139, 154,
    91, 43, 46, 61, 154, 107, 54, 41, 45, 169,
    29, 60, 125, 79, 94, 158, 87, 98, 85, 29,
    68, 81, 174, 24, 41, 98, 94, 98, 149, 168,
    197, 109, 134, 135, 94, 96, 102, 152, 172, 197,
    112, 138, 138, 99, 5, 106, 26, 94, 101, 202,
    53, 57, 126, 32, 102, 106, 84, 92, 141, 160,
    196, 101, 126, 127, 86, 10, 14, 94, 113, 97,
    158, 177, 204, 116, 140, 153, 100, 21, 22, 102,
    29, 27, 103, 90, 108, 169, 75, 94, 42, 76,
    95, 98, 103, 87, 114, 99, 109, 46, 65, 112,
    68, 80, 56, 89, 142, 144, 121, 135, 155, 73,
    58, 71, 65, 85, 149, 41, 66, 59, 47, 89,
    92, 78, 81, 103, 38, 58, 148, 101, 174, 191,
    214, 130, 152, 184, 115, 61, 61, 109, 67, 40,
    147, 177, 128, 112, 77, 142, 160, 194, 99, 123,
    147, 83, 33, 36, 85, 35, 22, 110, 143, 92,
    37, 64, 96, 133, 152, 191, 96, 121, 109, 84,
    30, 32, 97, 22, 50, 68, 123, 69, 88, 55,],
  'M': [
    2.9152, 1.7729, 2.0357, 2.3613, 2.3352, 0.6498, 1.3888, 3.0567, 2.8202, 3.4674,
    1.9186, 1.1305, 0.9825, 1.464, 2.4697, 2.4581, 1.4508, 0.8469, 0.9008, 3.2467,
    0.8342, 0.9121, 3.5753, 1.9506, 2.3675, 2.2114, 2.476, 2.7758, 2.1635, 0.813,
    1.2854, 1.7108, 2.5581, 0.3222, 0.9558, 2.7724, 2.6786, 2.479, 3.3609, 3.9665,
    1.6292, 2.5635, 3.3812, 3.5898, 2.443, 2.7507, 2.6162, 3.4836, 4.093, 1.6468,
    2.6964, 3.516, 3.6597, 2.5796, 0.1387, 2.9488, 0.3972, 1.8314, 2.0415, 3.2606,
    1.0527, 1.1414, 3.5266, 0.7859, 2.8296, 2.9678, 2.415, 2.2864, 3.0752, 3.6844,
    1.4523, 2.2935, 3.1171, 3.3271, 2.1884, 0.2893, 0.4087, 2.6205, 3.2201, 2.4611,
    3.6888, 4.2562, 2.2363, 2.8035, 3.5765, 4.1314, 2.6207, 0.6087, 0.6243, 2.8451,
    0.8161, 0.0635, 2.8932, 1.7983, 2.394, 1.3271, 1.9109, 2.4687, 0.9721, 2.1492,
    2.6179, 2.6892, 2.935, 2.3552, 3.1614, 0.5094, 2.7337, 1.3096, 1.8689, 1.8358,
    1.6497, 2.059, 0.8457, 1.9363, 2.9434, 3.0324, 2.7023, 2.6638, 3.4383, 0.5549,
    0.8998, 2.0264, 1.3945, 2.0442, 1.4436, 1.1205, 1.8255, 1.6914, 1.3122, 2.138,
    2.242, 2.0939, 1.8504, 2.5897, 0.8715, 0.8852, 4.2181, 2.7087, 4.3744, 4.8632,
    3.3338, 3.4102, 4.0663, 5.1189, 3.1534, 1.7127, 1.7258, 3.1024, 1.8893, 1.1054,
    4.163, 4.369, 3.4888, 3.1678, 2.0181, 3.4073, 3.9411, 2.3701, 2.4773, 3.2114,
    4.0668, 2.2615, 0.8596, 0.9415, 2.4087, 0.9279, 0.4766, 3.1134, 3.3184, 2.4408,
    1.0527, 1.8425, 2.4221, 2.7573, 3.3956, 0.8607, 2.1268, 2.9589, 2.7508, 2.1092,
    0.8469, 0.909, 2.6947, 0.6157, 1.4285, 1.7807, 2.1446, 1.4151, 2.5036, 1.5137,],
  'Y': [
    67.1, 67.1, 76.6, 72.3, 104.4, 34, 111.4, 138.3, 94, 97.5,
    147.9, 87.9, 207, 230.5, 238.3, 54.9, 49.7, 57.5, 68.8, 141.8,
    89.7, 62.7, 87.1, 39.3, 33.2, 90.5, 204.4, 77.5, 116.6, 61.9,
    88.8, 112.3, 83.6, 90.5, 75.8, 96.6, 74.9, 125.3, 54, 32.3,
    89.7, 226.1, 74.9, 34, 124.4, 48.8, 87.1, 114.9, 92.3, 134,
    114.9, 62.7, 77.5, 94.9, 81.8, 58.4, 70.5, 46.2, 70.5, 148.8,
    145.3, 26.2, 77.5, 121.8, 67.1, 94.9, 34.9, 106.2, 99.2, 99.2,
    133.1, 148.8, 64.5, 76.6, 139.2, 81, 32.3, 65.3, 107.9, 144.4,
    81.8, 61, 55.8, 256.5, 126.2, 48, 94, 45.3, 87.1, 145.3,
    113.1, 56.6, 61, 99.2, 129.7, 162.7, 178.3, 107.1, 98.4, 134.9,
    137.5, 90.5, 102.7, 88.8, 160.9, 41, 78.4, 54, 70.5, 47.1,
    195.7, 93.1, 48, 88.8, 75.8, 74, 93.1, 57.5, 58.4, 67.9,
    41, 101.8, 71.4, 92.3, 88.8, 211.4, 101.8, 81, 117.5, 107.9,
    72.3, 103.6, 54, 97.5, 55.8, 23.6, 120.1, 88.8, 160.9, 217.4,
    138.3, 105.3, 126.2, 179.2, 70.5, 213.1, 120.1, 177.5, 139.2, 170.5,
    120.1, 97.5, 112.3, 160.9, 107.9, 87.9, 126.2, 88.8, 186.1, 107.1,
    112, 45.3, 114, 153.1, 138.3, 184.4, 78.4, 184.4, 106.2, 155.7,
    99.2, 53.2, 112.3, 54, 36.7, 105.3, 204.4, 61.9, 34, 118.4,
    33.2, 50.6, 65.3, 45.3, 56.6, 94, 54, 57.5, 183.5, 136.6,],
}


def paml(name):
    rows = [l.split() for l in open('/usr/lib/paml/data/dat/' + name).read().split('\n')]
    rows = [r for r in rows if r and all(c.replace('.', '').isdigit() for c in r)][:19]
    return [float(v) for r in rows for v in r]


for key, name, tol in (('G', 'grantham.dat', 1.0), ('M', 'miyata.dat', 0.017)):
    ref = paml(name)
    assert len(ref) == 190 and max(abs(a - b) for a, b in zip(TABLES[key], ref)) <= tol, name


def D(key, a, b):
    i, j = sorted((AA.index(a), AA.index(b)), reverse=True)
    return TABLES[key][i * (i - 1) // 2 + j]


def aa(c):
    return str(Seq(c.replace('U', 'T')).translate())


def f2(x):
    return '%.2f' % x


# 1. Per-pair table: KILKD against NMIRE (codons of both sequences below).
s1, s2 = 'AAAAUACUUAAAGAU', 'AACAUGAUUAGAGAA'
rows = [(aa(s1[i:i + 3]), aa(s2[i:i + 3])) for i in range(0, 15, 3)]
print('per-pair rows (G M MyD):')
for a, b in rows:
    print(a, b, '%9.0f%9.2f%9.2f' % (D('G', a, b), D('M', a, b), D('Y', a, b)))
for key in 'GMY':
    v = np.array([D(key, a, b) for a, b in rows])
    print(key, 'mean', f2(v.mean()), 'sd', f2(v.std(ddof=1)), 'weighted mean', f2(np.average(v)),
          'weighted variance', f2(np.cov(v, ddof=1)))
count = {}
for q in (s1, s2):
    for c in aa(q):
        count[c] = count.get(c, 0) + 1
for a, b in (('K', 'N'), ('M', 'I'), ('K', 'R')):
    print('summary', a, b, 'Naa1+aa2', count.get(a, 0) + count.get(b, 0),
          '%9.2f%9.2f%9.2f' % (D('G', a, b), D('M', a, b), D('Y', a, b)))

# 2. One-step table: KDIKDL against NNMREI, by codon position and kind.
s1, s2 = 'AAAGAUAUAAAAGAUCUU', 'AACAAUAUGAGAGAAAUU'
TS = {frozenset('AG'), frozenset('CU')}
for key in 'MY':
    cell = {(k, p): [] for k in 'sv' for p in range(3)}
    for i in range(0, len(s1), 3):
        c1, c2 = s1[i:i + 3], s2[i:i + 3]
        d = [p for p in range(3) if c1[p] != c2[p]]
        a, b = aa(c1), aa(c2)
        if len(d) != 1 or a == b or '*' in a + b:
            continue
        k = 's' if frozenset(c1[d[0]] + c2[d[0]]) in TS else 'v'
        cell[(k, d[0])].append(D(key, a, b))
    m = lambda v: f2(np.mean(v)) if v else f2(0)
    var = lambda v: f2(np.var(v, ddof=1)) if len(v) > 1 else f2(0)
    for k in 'sv':
        row = sum((cell[(k, p)] for p in range(3)), [])
        print('one-step', key, k, 'Mean D', [m(cell[(k, p)]) for p in range(3)], m(row),
              'Var D', [var(cell[(k, p)]) for p in range(3)], var(row))
    pos = [cell[('s', p)] + cell[('v', p)] for p in range(3)]
    print('one-step', key, 'position Mean D', [m(v) for v in pos], 'Var D', [var(v) for v in pos])


# 3. Expected SSNCS pattern, standard code: every pair of sense codons one
# site apart coding for different amino acids, weighted 1 or by the summed
# counts of its two codons.
def expected(key, counts=None):
    cod = [''.join(c) for c in itertools.product('ACGU', repeat=3)]
    cell = {(k, p): ([], []) for k in 'sv' for p in range(3)}
    for c1, c2 in itertools.combinations(cod, 2):
        a, b = aa(c1), aa(c2)
        d = [p for p in range(3) if c1[p] != c2[p]]
        if len(d) != 1 or a == b or '*' in a + b:
            continue
        k = 's' if frozenset(c1[d[0]] + c2[d[0]]) in TS else 'v'
        w = 1 if counts is None else counts.get(c1, 0) + counts.get(c2, 0)
        cell[(k, d[0])][0].append(D(key, a, b))
        cell[(k, d[0])][1].append(w)

    def mv(groups):
        x = sum((g[0] for g in groups), [])
        w = sum((g[1] for g in groups), [])
        if sum(w) == 0:
            return 0.0, 0.0
        mean = np.average(x, weights=w)
        var = np.cov(x, fweights=w) if sum(w) > 1 else 0.0
        return mean, var

    out = []
    for k in 'sv':
        cells = [mv([cell[(k, p)]]) for p in range(3)]
        row = mv([cell[(k, p)] for p in range(3)])
        out.append('%s Mean D %s' % (k, ''.join('%10.2f' % c[0] for c in cells + [row])))
        out.append('%s Var D  %s' % (k, ''.join('%10.2f' % c[1] for c in cells + [row])))
    cols = [mv([cell[('s', p)], cell[('v', p)]]) for p in range(3)]
    out.append('Sum Mean D %s' % ''.join('%10.2f' % c[0] for c in cols))
    out.append('Sum Var D  %s' % ''.join('%10.2f' % c[1] for c in cols))
    allm, allv = mv(list(cell.values()))
    out.append('Mean D for all: %10.3f' % allm)
    out.append('Var D for all:  %10.3f' % allv)
    return out


for key in 'GMY':
    print('expected unweighted', key)
    print('\n'.join(expected(key)))
q = 'AAAAAGAAAUGG'
counts = {}
for i in range(0, len(q), 3):
    counts[q[i:i + 3]] = counts.get(q[i:i + 3], 0) + 1
print('expected weighted G by', q)
print('\n'.join(expected('G', counts)))
