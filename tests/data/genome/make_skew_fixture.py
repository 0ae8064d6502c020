#!/usr/bin/python3
"""Skew and Z-curve fixtures, computed with numpy independently of ORVAK.

Run from this folder:  /usr/bin/python3 make_skew_fixture.py

Input: the E. coli lac region ECOLAC (7477 bp) of ../genbank/emboss_gbbct1.gb.
Writes ecolac.fas (the sequence, T as in the file) and
  ecolac_skews.tsv   case  window  gc_skew  at_skew   (fixed windows)
  ecolac_zcurve.tsv  start row x y z                   (Z-curve rows)
  switch_choice.tsv  the window size the optimisation chooses on a planted
                     skew switch (the sequence is built by switch_sequence()
                     here and, identically, in the test).
Windows: start j*S, size W; every window that fits is formed: linear
N = (L-W)//S + 1 (the last one may end on the last site), circular N = the
number of multiples of S below L (L/S rounded up), the sequence extended by
its first W sites.
"""
import numpy as np

def read_ecolac():
    text = open('../genbank/emboss_gbbct1.gb').read()
    rec = text[text.index('LOCUS       ECOLAC'):]
    rec = rec[:rec.index('\n//')]
    orig = rec[rec.index('ORIGIN'):].split('\n', 1)[1]
    return ''.join(c for c in orig if c.isalpha()).upper()

def skews(seq, W, S, circ):
    a = np.frombuffer(seq.encode(), dtype=np.uint8)
    L = len(a)
    if circ:
        a = np.concatenate([a, a[:W]])
    N = n_windows(L, W, S, circ)
    cum = {ch: np.concatenate([[0], np.cumsum(a == ord(ch))]) for ch in 'ACGT'}
    st = np.arange(N) * S
    cnt = {ch: cum[ch][st + W] - cum[ch][st] for ch in 'ACGT'}
    gc = (cnt['G'] - cnt['C']) / (cnt['G'] + cnt['C'])
    at = (cnt['A'] - cnt['T']) / (cnt['A'] + cnt['T'])
    return gc, at

def n_windows(L, W, S, circ):
    """Windows of W sites moved by S: every start below L on a circular
    sequence, every start whose window ends within a linear one."""
    if circ:
        return -(-L // S)
    return (L - W) // S + 1 if W <= L else 0

def zcurve(seq, start):
    s = seq[start - 1:] + seq[:start - 1]
    a = np.frombuffer(s.encode(), dtype=np.uint8)
    c = {ch: np.concatenate([[0], np.cumsum(a == ord(ch))]) for ch in 'ACGT'}
    x = (c['A'] + c['G']) - (c['C'] + c['T'])
    y = (c['A'] + c['C']) - (c['G'] + c['T'])
    z = (c['A'] + c['T']) - (c['G'] + c['C'])
    return x, y, z

def switch_sequence():
    # 6000 sites: A and T even; of G and C, 18 in 32 are G in the first
    # half and C in the second (a weak planted switch at site 3000); a fixed
    # linear congruential generator so the test can rebuild it.
    out, state = [], 12345
    for i in range(6000):
        state = (state * 1103515245 + 12345) % 2147483648
        r = (state >> 16) % 64
        rich, poor = ('G', 'C') if i < 3000 else ('C', 'G')
        out.append('AATT'[r % 4] if r < 32 else (rich if r < 50 else poor))
    return ''.join(out)

def rnd(x):  # round half to even, as the program does
    return int(np.rint(x))

def optimise(seq, S, circ, drive='GC'):
    L = len(seq)
    R = rnd(1.5 * L) if circ else L
    ext = (seq * 3)[:R + L]
    a = np.frombuffer(ext.encode(), dtype=np.uint8)
    p, q = (('G', 'C') if drive == 'GC' else ('A', 'T'))
    cp = np.concatenate([[0], np.cumsum(a == ord(p))])
    cq = np.concatenate([[0], np.cumsum(a == ord(q))])
    glob = (cp[L] - cq[L]) / (cp[L] + cq[L])
    small, large = rnd(L / 200), rnd(L / 3)
    best = 0
    for pas in range(2):
        step = rnd((large - small) / 20)
        sizes = [small + j * step for j in range(21)]
        ranges = []
        for w in sizes:
            n = n_windows(L, w, S, circ) if w >= 0 else 0
            if n < 1:
                ranges.append(0.0); continue
            st = np.arange(n) * S
            x = (cp[st + w] - cp[st]).astype(float) if w > 0 else np.zeros(n)
            y = (cq[st + w] - cq[st]).astype(float) if w > 0 else np.zeros(n)
            cell = np.where(x + y > 0, (x - y) / np.where(x + y > 0, x + y, 1) - glob, 0.0)
            for k in range(1, n):
                if cell[k - 1] > 0:
                    if cell[k] > 0: cell[k] += cell[k - 1]
                elif cell[k] < 0:
                    cell[k] += cell[k - 1]
            Z = n - 1
            if circ and Z > 0:
                if cell[Z] > 0 and cell[0] > 0:
                    cell[0] += cell[Z]
                    k = 1
                    while k <= Z and cell[k] >= 0:
                        cell[k] += cell[Z]; k += 1
                elif cell[Z] <= 0 and cell[0] < 0:
                    cell[0] += cell[Z]
                    k = 1
                    while k <= Z and cell[k] <= 0:
                        cell[k] += cell[Z]; k += 1
            ranges.append(cell.max() - cell.min())
        if pas == 0:
            ns, nl = small, large
            for k in range(1, 21):
                if ranges[k] < ranges[k - 1]: ns = sizes[k - 1]; break
            for l in range(19, -1, -1):
                if ranges[l] < ranges[l + 1]: nl = sizes[l + 1]; break
            if ns == nl: ns -= step; nl += step
            small, large = ns, nl
        else:
            bestr = ranges[0]
            for j in range(1, 21):
                if ranges[j] >= bestr: bestr = ranges[j]; best = j
    return sizes[best]

def read_fasta_first(path):
    """The first sequence of a FASTA file, upper case."""
    seq, seen = [], False
    for line in open(path):
        if line.startswith('>'):
            if seen:
                break
            seen = True
            continue
        seq.append(line.strip())
    return ''.join(seq).upper()

def best_skews(seq, S, circ, drive='GC'):
    """The chosen window size and the GC and AT skews of its windows
    (n_windows of them); 'NA' for a window without the skew's two letters."""
    W = optimise(seq, S, circ, drive)
    L = len(seq)
    N = n_windows(L, W, S, circ)
    ext = seq * (2 + (N * S + W) // L)
    rows = []
    for j in range(N):
        win = ext[j * S:j * S + W]
        g, c, a, t = (win.count(ch) for ch in 'GCAT')
        rows.append(((g - c) / (g + c) if g + c else 'NA', (a - t) / (a + t) if a + t else 'NA'))
    return W, rows

seq = read_ecolac()
with open('ecolac.fas', 'w') as f:
    f.write('>ECOLAC E. coli lac region, from ../genbank/emboss_gbbct1.gb\n')
    for i in range(0, len(seq), 60):
        f.write(seq[i:i + 60] + '\n')

with open('ecolac_skews.tsv', 'w') as f:
    f.write('# case\twindow\tgc_skew\tat_skew  (make_skew_fixture.py, numpy)\n')
    for name, W, S, circ in [('lin_500_250', 500, 250, False), ('circ_500_250', 500, 250, True),
                             ('lin_400_100', 400, 100, False), ('circ_1000_300', 1000, 300, True),
                             ('lin_300_350', 300, 350, False)]:
        gc, at = skews(seq, W, S, circ)
        for j in range(len(gc)):
            f.write(f'{name}\t{j}\t{gc[j]:.12f}\t{at[j]:.12f}\n')

with open('ecolac_zcurve.tsv', 'w') as f:
    f.write('# start\trow\tx\ty\tz  (make_skew_fixture.py, numpy)\n')
    for start in (1, 3001):
        x, y, z = zcurve(seq, start)
        for row in list(range(0, 40)) + list(range(40, len(x), 97)) + [len(x) - 1]:
            f.write(f'{start}\t{row}\t{x[row]}\t{y[row]}\t{z[row]}\n')

sw = switch_sequence()
with open('switch_choice.tsv', 'w') as f:
    f.write('# step\tcircular\tdrive\tchosen_window  (make_skew_fixture.py)\n')
    for S, circ, drive in [(50, False, 'GC'), (100, False, 'GC'), (50, True, 'GC'), (50, False, 'AT')]:
        f.write(f'{S}\t{int(circ)}\t{drive}\t{optimise(sw, S, circ, drive)}\n')

# The human sequence of the primate mitochondrial sample (888 bp), windows
# chosen by GC skew with steps of 50 and 25: some of the windows tried and
# chosen hold no G and no C.
human = read_fasta_first('../../../examples/SampleMtPrimates.fas')
with open('mt_human_best_skews.tsv', 'w') as f:
    f.write('# step\tcircular\tchosen_window\twindow\tgc_skew\tat_skew  (make_skew_fixture.py; NA: no G and C, '
            'or no A and T)\n')
    for S, circ in [(50, False), (25, False), (50, True), (25, True)]:
        W, rows = best_skews(human, S, circ)
        for j, (gc, at) in enumerate(rows):
            fmt = lambda v: v if v == 'NA' else f'{v:.12f}'
            f.write(f'{S}\t{int(circ)}\t{W}\t{j}\t{fmt(gc)}\t{fmt(at)}\n')
