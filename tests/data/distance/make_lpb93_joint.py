#!/usr/bin/env python3
# The improved LPB93 method with the F84 ratio and base frequencies
# estimated jointly (Pamilo and Bianchi 1993; Li 1993), for chosen pairs of
# lysozyme_small.fas and for the sliding windows of one pair, by an
# independent route:
# - sites and differences of each class (L, Ns, Nv of the 0-, 2- and 4-fold
#   sites) are PAML 4.9j yn00's L(i), Ns(i) and Nv(i) (/usr/bin/yn00, Debian
#   paml; same control file as make_yn00_lpb93.py), run on the pair, or on
#   the pair's window cut out of the alignment; the pairs are the three of
#   the file whose codons never differ at more than one position, where
#   yn00 counts as the method does (no pathway weighting);
# - base counts of each class: both bases of every position of every
#   compared codon pair (A, C, G, T only), under the class that the position
#   has in the codon of the lower index in T, C, A, G order; classes from
#   Biopython's standard code (the number of other bases at the position
#   that keep the amino acid, or the stop: 0 -> 0-fold, 1 or 2 -> 2-fold,
#   3 -> 4-fold);
# - one F84 composite-likelihood fit per site class over all items (the
#   pairs, or the windows; the (0+4)-fold fit takes the 0-fold and the
#   4-fold proportions of every item as separate items): each item i has its
#   own time b_i, all share K and the class's frequencies; an item adds
#   P ln p_ts + Q ln p_tv + (1 - P - Q) ln p_same, P = Ns/L, Q = Nv/L (the
#   proportions as weights), where p_ts and p_tv come from
#   scipy.linalg.expm(Q84 b) with the F84 rate matrix
#   q_ij = pi_j (1 + K / pi_R or pi_Y for a transition), q_ij = pi_j for a
#   transversion. K by a bounded search of the profile over ln K in (-12, 12) (scipy), each b by a
#   bounded scalar search. d = b * (-sum_i pi_i q_ii); the ratio
#   F84R = (expected transitions) / (expected transversions) of Q84;
#   A = d R / (R + 1), B = d - A;
# - Ks = (L2 A2 + L4 A4) / (L2 + L4) + B4, Ka = A0 + (L0 B0 + L2 B2) / (L0 + L2).
# Run in tests/data/distance: /usr/bin/python3 make_lpb93_joint.py
# (python3-scipy 1.10, python3-biopython 1.80) > lpb93_joint.txt
# Lines: "freq SET f2A f2G f2C f2T R2 f04A f04G f04C f04T R04" and
#        "item SET first second window A0 A2 A4 B0 B2 B4 Ks Ka"
# (sequence numbers 1-based, window 0-based, -1 for a whole-gene pair).
import os
import re
import subprocess
import tempfile

import numpy as np
from Bio.Data import CodonTable
from scipy.linalg import expm
from scipy.optimize import minimize_scalar

names, seqs = [], []
for line in open('lysozyme_small.fas'):
    line = line.strip()
    if line.startswith('>'):
        names.append(line[1:])
        seqs.append('')
    elif line:
        seqs[-1] += line

table = CodonTable.unambiguous_dna_by_id[1]


def aa(c):
    return '*' if c in table.stop_codons else table.forward_table[c]


def fold(c, m):
    n = sum(1 for x in 'TCAG' if x != c[m] and aa(c[:m] + x + c[m + 1:]) == aa(c))
    return 0 if n == 0 else (1 if n < 3 else 2)


def rank(c):
    return sum('TCAG'.index(x) * w for x, w in zip(c, (16, 4, 1)))


def base_counts(a, b):
    N = np.zeros((3, 4))  # class x (A, G, C, T)
    for i in range(0, len(a) - 2, 3):
        x, y = a[i:i + 3], b[i:i + 3]
        if not all(ch in 'ACGT' for ch in x + y):
            continue
        lo = x if rank(x) <= rank(y) else y
        for m in range(3):
            k = fold(lo, m)
            N[k, 'AGCT'.index(x[m])] += 1
            N[k, 'AGCT'.index(y[m])] += 1
    return N


def yn00(a, b):
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, 'seq.nuc'), 'w') as f:
            f.write('2 %d\nx1\n%s\nx2\n%s\n' % (len(a), a, b))
        open(os.path.join(d, 'yn00.ctl'), 'w').write(
            'seqfile = seq.nuc\noutfile = yn\nverbose = 0\nicode = 0\nweighting = 0\ncommonf3x4 = 0\n')
        subprocess.run(['/usr/bin/yn00', 'yn00.ctl'], cwd=d, check=True, capture_output=True)
        text = open(os.path.join(d, 'yn')).read()
    sec = text[text.index('LWL85, LPB93'):]
    got = {}
    for key in ['L(i):', 'Ns(i):', 'Nv(i):']:
        line = next(l for l in sec.split('\n') if l.startswith(key))
        got[key] = [float(x) for x in line[len(key):].split('sum=')[0].split()]
    return np.array(got['L(i):']), np.array(got['Ns(i):']), np.array(got['Nv(i):'])


TS = {(0, 1), (1, 0), (2, 3), (3, 2)}  # A-G, C-T in A, G, C, T order


def f84(pi, K):
    piR, piY = pi[0] + pi[1], pi[2] + pi[3]
    Q = np.zeros((4, 4))
    for i in range(4):
        for j in range(4):
            if i != j:
                Q[i, j] = pi[j] * (1 + K / (piR if j < 2 else piY)) if (i, j) in TS else pi[j]
        Q[i, i] = -Q[i].sum()
    return Q


def item_nll(b, Q, pi, P, V):
    M = expm(Q * b)
    pts = sum(pi[i] * M[i, j] for (i, j) in TS)
    ptv = sum(pi[i] * M[i, j] for i in range(4) for j in range(4) if i != j and (i, j) not in TS)
    s = -(1 - P - V) * np.log(1 - pts - ptv)
    if P > 0:
        s -= P * np.log(pts)
    if V > 0:
        s -= V * np.log(ptv)
    return s


def best_b(Q, pi, P, V):
    if P == 0 and V == 0:
        return 0.0, 0.0
    r = minimize_scalar(lambda lb: item_nll(np.exp(lb), Q, pi, P, V), bounds=(-30, 2), method='bounded',
                        options={'xatol': 1e-12, 'maxiter': 2000})
    return np.exp(r.x), r.fun


def joint_fit(items, pi):
    def profile(lk):
        Q = f84(pi, np.exp(lk))
        return sum(best_b(Q, pi, P, V)[1] for P, V in items)
    r = minimize_scalar(profile, bounds=(-12, 12), method='bounded', options={'xatol': 1e-10, 'maxiter': 2000})
    K = np.exp(r.x)
    Q = f84(pi, K)
    rate = -sum(pi[i] * Q[i, i] for i in range(4))
    ts = sum(pi[i] * Q[i, j] for (i, j) in TS)
    R = ts / (rate - ts)
    return [best_b(Q, pi, P, V)[0] * rate for P, V in items], R


def lpb93(label, tallies, counts, fixture):
    n = len(tallies)
    N = sum(counts)
    f2 = N[1] / N[1].sum()
    f04 = (N[0] + N[2]) / (N[0] + N[2]).sum()
    d2, R2 = joint_fit([(S[1] / L[1], V[1] / L[1]) for L, S, V in tallies], f2)
    d04, R04 = joint_fit([(S[0] / L[0], V[0] / L[0]) for L, S, V in tallies] +
                         [(S[2] / L[2], V[2] / L[2]) for L, S, V in tallies], f04)
    fixture.append('freq %s %s %.10f %s %.10f' % (label, ' '.join('%.10f' % x for x in f2), R2,
                                                   ' '.join('%.10f' % x for x in f04), R04))
    rows = []
    for q in range(n):
        L = tallies[q][0]
        d = [d04[q], d2[q], d04[n + q]]
        R = [R04, R2, R04]
        A = [d[k] * R[k] / (R[k] + 1) for k in range(3)]
        B = [d[k] - A[k] for k in range(3)]
        Ks = (L[1] * A[1] + L[2] * A[2]) / (L[1] + L[2]) + B[2]
        Ka = A[0] + (L[0] * B[0] + L[1] * B[1]) / (L[0] + L[1])
        rows.append(A + B + [Ks, Ka])
    return rows


out = ['# made by make_lpb93_joint.py (PAML 4.9j yn00 counts, Biopython classes, SciPy F84 fits)']
# Chosen pairs, in the order given.
chosen = [(1, 2), (3, 4), (7, 6)]
tallies, counts = [], []
for i, j in chosen:
    a, b = seqs[i - 1], seqs[j - 1]
    tallies.append(yn00(a, b))
    counts.append(base_counts(a, b))
rows = lpb93('chosen', tallies, counts, out)
for (i, j), r in zip(chosen, rows):
    out.append('item chosen %d %d -1 %s' % (i, j, ' '.join('%.10f' % x for x in r)))
# Windows of width 120, step 60, over the 390 sites: starts 0, 60, 120,
# 180, 240 and the last window over the last 120 sites (start 270). The
# (0+4)-fold profile of pair 3..4's windows has no interior maximum (K runs
# to the search's bound), so of that pair only the frequencies and R2 are
# fit to be read.
starts = [0, 60, 120, 180, 240, 270]
for i, j in [(3, 4), (7, 6)]:
    tallies, counts = [], []
    for s in starts:
        a, b = seqs[i - 1][s:s + 120], seqs[j - 1][s:s + 120]
        tallies.append(yn00(a, b))
        counts.append(base_counts(a, b))
    label = 'win_%d_%d' % (i, j)
    rows = lpb93(label, tallies, counts, out)
    for w, r in enumerate(rows):
        out.append('item %s %d %d %d %s' % (label, i, j, w, ' '.join('%.10f' % x for x in r)))
print('\n'.join(out))
