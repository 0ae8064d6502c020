#!/usr/bin/python3
"""Shine-Dalgarno fixture: 5' UTRs of E. coli CDSs and a brute-force search.

Run from this folder:  /usr/bin/python3 make_sd_fixture.py

UTRs: the 30 nt before each CDS (either strand) of the bacterial records of
../genbank/emboss_gbbct1.gb (E. coli and P. aeruginosa) that has 30 nt
before it, read 5' to 3' on the CDS's strand (T written as U); repeated
UTRs (the file holds the lac region twice) are kept once.
Writes ecoli_utr30.fas and ecoli_sd_bruteforce.tsv, the matches every UTR
keeps with the default tail GAUCACCUCCUUA (minimum 4 and maximum 12, then
3 and 8); then random_utr30.fas, 60 random UTRs (Python's random, seed 7,
A/G-rich so that several matches of one length are common), and their
matches with minimum 3, maximum 6 and with 4, 12:

  utr <name> <rRNAMatchAt,...> <mRNAMatchAt,...> <DtoStart,...> <MatchStr,...>
  stats <mean> <sd> <lo> <hi>

The search compares every tail stretch with every UTR position directly
(no string-search routine), taking matches of one stretch left to right
without overlap.
"""
import math, re

def records():
    text = open('../genbank/emboss_gbbct1.gb').read()
    for rec in text.split('\n//'):
        if 'LOCUS' not in rec:
            continue
        name = re.search(r'LOCUS\s+(\S+)', rec).group(1)
        orig = rec[rec.index('\nORIGIN'):].split('\n', 2)[2]
        seq = ''.join(c for c in orig if c.isalpha()).upper().replace('T', 'U')
        for m in re.finditer(r'\n     CDS             (complement\()?<?(\d+)\.\.>?(\d+)', rec):
            a, b = int(m.group(2)), int(m.group(3))
            if m.group(1):
                if b + 30 <= len(seq):
                    yield f'{name}_C{b}', revcomp(seq[b:b + 30])
            elif a > 30:
                yield f'{name}_{a}', seq[a - 31:a - 1]

def revcomp(s):
    return ''.join({'A': 'U', 'C': 'G', 'G': 'C', 'U': 'A'}[c] for c in reversed(s))

def occurrences(u, w):
    out, p = [], 0
    while p + len(w) <= len(u):
        if all(u[p + i] == w[i] for i in range(len(w))):
            out.append(p); p += len(w)
        else:
            p += 1
    return out

utrs, seen = [], set()
for n, u in records():
    if u not in seen:
        seen.add(u); utrs.append((n, u))
with open('ecoli_utr30.fas', 'w') as f:
    for n, s in utrs:
        f.write(f'>{n}\n{s}\n')
def run(utrs, OUT, CASES):
    rev = revcomp('GAUCACCUCCUUA')
    T, S = len(rev), 30
    out = open(OUT, 'w')
    out.write('# make_sd_fixture.py: brute-force Shine-Dalgarno matches, tail GAUCACCUCCUUA\n')
    for m, M in CASES:
        out.write(f'case\t{m}\t{M}\n')
        R = {}
        for L in range(M, m - 1, -1):
            for _, u in utrs:
                for k in range(T - L + 1):
                    for p in occurrences(u, rev[k:k + L]):
                        R[k + S - p] = R.get(k + S - p, 0) + 1
        N = sum(R.values())
        mean = sum(d * c for d, c in R.items()) / N
        sd = math.sqrt(sum((d - mean) ** 2 * c for d, c in R.items()) / (N - 1))
        lo, hi = math.floor(mean - sd), math.floor(mean + sd + 0.5)
        out.write(f'stats\t{mean:.10f}\t{sd:.10f}\t{lo}\t{hi}\n')
        for name, u in utrs:
            rec = []
            for L in range(M, m - 1, -1):
                for k in range(T - L + 1):
                    for p in occurrences(u, rev[k:k + L]):
                        rec.append((k, p, k + S - p, rev[k:k + L]))
                if rec:
                    break
            if len(rec) > 1:
                keep = [r for r in rec if lo <= r[2] <= hi]
                if not keep:
                    keep = [min(rec, key=lambda r: round(abs(r[2] - mean)))]
                rec = keep
            cols = [','.join(str(r[i]) for r in rec) for i in range(4)] if rec else ['-'] * 4
            out.write('utr\t' + name + '\t' + '\t'.join(cols) + '\n')
    out.close()

run(utrs, 'ecoli_sd_bruteforce.tsv', [(4, 12), (3, 8)])

import random
rng = random.Random(7)
rand = [(f'r{i}', ''.join(rng.choice('AAGGGUCAGGAU') for _ in range(30))) for i in range(60)]
with open('random_utr30.fas', 'w') as f:
    for n, u in rand:
        f.write(f'>{n}\n{u}\n')
run(rand, 'random_sd_bruteforce.tsv', [(3, 6), (4, 12)])
