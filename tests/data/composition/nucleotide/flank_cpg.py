# Bases flanking CpG in brown.fas and woodmouse.fas, counted in Python,
# the summary computed with numpy and scipy:
#   /usr/bin/python3 flank_cpg.py > flank_cpg.txt
# seq FILE NAME: the counts of A C G T, then of the sixteen NCGN classes
#   (ACGA ACGC ... TCGT; a CpG at either end or beside another symbol
#   counts in none);
# sum FILE NCGN O E LOG2: observed, expected (per sequence p_left p_right
#   times its number of counted CpG, summed) and log2((O+0.5)/(E+0.5));
# test FILE X2 P: Pearson's X2 over the classes with E > 0, p for 15 df
#   (15 significant digits however far in the tail).
# FILE "far" is no file: one sequence, ACGATTTT 100 times, whose CpG are
#   all flanked by A (P near 1E-44).
import numpy as np
from scipy.stats import chi2

B = 'ACGT'


def records(f):
    if f == 'far':
        return [['far1', 'ACGATTTT' * 100]]
    recs = []
    for line in open(f):
        line = line.strip()
        if line.startswith('>'):
            recs.append([line[1:], ''])
        elif line:
            recs[-1][1] += line.upper()
    return recs


for f in ('brown.fas', 'woodmouse.fas', 'far'):
    O, E = np.zeros(16), np.zeros(16)
    for name, s in records(f):
        base = np.array([s.count(b) for b in B], dtype=float)
        cls = np.zeros(16)
        for i in range(1, len(s) - 2):
            if s[i:i + 2] == 'CG' and s[i - 1] in B and s[i + 2] in B:
                cls[4 * B.index(s[i - 1]) + B.index(s[i + 2])] += 1
        print('seq', f, name, ' '.join('%d' % v for v in np.concatenate([base, cls])))
        p = base / base.sum()
        O += cls
        E += np.outer(p, p).flatten() * cls.sum()
    for k in range(16):
        print('sum', f, B[k // 4] + 'CG' + B[k % 4], '%d' % O[k], '%.6f' % E[k],
              '%.8f' % np.log2((O[k] + 0.5) / (E[k] + 0.5)))
    x2 = sum((O - E)[E > 0] ** 2 / E[E > 0])
    print('test', f, '%.6f' % x2, '%.15g' % chi2.sf(x2, 15))
