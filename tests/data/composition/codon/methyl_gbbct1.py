# Oracle for the two methylation reports on the 16 E. coli coding sequences
# of gbbct1_cds.fasta and one short sequence given below, written from the
# published definitions:
#  * target codons: observed counts of the CpG codons and codon junctions and
#    of their TpG / CpA products against the counts expected from the base
#    frequencies at the three codon positions (frequencies over L/3 codons,
#    junction expectations over L/3 - n junctions);
#  * all codons: observed against expected sense-codon counts (product of
#    position frequencies, scaled to the sense codons), a one-way analysis of
#    variance of Res/Exp over the CpG / neutral / TpG-CpA groups (scipy's
#    f_oneway), the true and embedded stop codons, and the dinucleotides
#    across codon junctions with a Yates-corrected chi-square (scipy's chi2).
# Codons and start / stop codons are those of Biopython's standard table.
# The output lists the report lines expected, block by block.
#
#   cd tests/data/composition/codon && /usr/bin/python3 methyl_gbbct1.py > methyl_gbbct1.txt
# and, for one sequence without CpG codons (F of the analysis of variance
# far in the tail),
#   /usr/bin/python3 methyl_gbbct1.py far > methyl_far.txt
# and, for one sequence of random codons whose R-square is tiny,
#   /usr/bin/python3 methyl_gbbct1.py tiny > methyl_tiny.txt
import itertools
import re
import sys

import numpy as np
from Bio import SeqIO
from Bio.Data import CodonTable
from scipy import stats

seqs = [str(r.seq).upper().replace('T', 'U') for r in SeqIO.parse('gbbct1_cds.fasta', 'fasta')]
# A 17th sequence with a start codon, in-frame UGA, UAG and UAA, and a stop.
seqs.append('AUGAAAUGAUAGCCCUAAGGGUAA')
if sys.argv[1:] == ['far']:
    # Instead one sequence without a CpG codon: every other sense codon
    # (codon-index order) five times between AUG and UAA, so that the CpG
    # group's Res/Exp lies far from the others'.
    seqs = ['AUG' + ''.join(5 * c for c in (''.join(t) for t in itertools.product('ACGU', repeat=3))
                            if 'CG' not in c and c not in ('UAA', 'UAG', 'UGA')) + 'UAA']
if sys.argv[1:] == ['tiny']:
    # Instead one sequence of 200 sense codons drawn at random between AUG
    # and UAA (Python's random, seeds from 0 on): the first whose Res/Exp
    # group means lie so close that R-square is below 5E-5.
    import random
    sense_codons = [a + b + c for a in 'ACGU' for b in 'ACGU' for c in 'ACGU' if a + b + c not in ('UAA', 'UAG', 'UGA')]

    def r_square(body):
        n_at = [{x: sum(1 for c in body if c[k] == x) / len(body) for x in 'ACGU'} for k in range(3)]
        share = {c: n_at[0][c[0]] * n_at[1][c[1]] * n_at[2][c[2]] for c in sense_codons}
        scale = len(body) / sum(share.values())
        kind = {c: -1 if 'CG' in (c[:2], c[1:]) else (1 if {'UG', 'CA'} & {c[:2], c[1:]} else 0) for c in sense_codons}
        v = {c: (body.count(c) - scale * share[c]) / (scale * share[c]) for c in sense_codons}
        grand = np.mean(list(v.values()))
        between = sum(len(g) * (np.mean(g) - grand) ** 2
                      for g in ([v[c] for c in sense_codons if kind[c] == k] for k in (-1, 0, 1)))
        return between / sum((x - grand) ** 2 for x in v.values())

    for seed in itertools.count():
        rnd = random.Random(seed)
        body = [rnd.choice(sense_codons) for _ in range(200)]
        if r_square(body) < 5e-5:
            break
    seqs = ['AUG' + ''.join(body) + 'UAA']
    print('## tiny sequence')
    print(seqs[0])
n = len(seqs)
table = CodonTable.unambiguous_dna_by_id[1]
starts = [c.replace('T', 'U') for c in table.start_codons]
stops = sorted(c.replace('T', 'U') for c in table.stop_codons)  # UAA UAG UGA: codon-index order here
B = 'ACGU'


def num(x, w, d):
    s = '%.*f' % (d, x)
    if float(s) == 0:
        s = s.lstrip('-')
    return s.rjust(w)


def fig(x, w, d, least=1):
    # x with d decimals; where they show fewer than `least` significant
    # digits (0 among them), in exponent form with d decimals, fewer while
    # the cell would leave no blank before it.
    s = '%.*f' % (d, x)
    if x == 0 or len(s.lstrip('-0.').replace('.', '')) >= least:
        return num(x, w, d)
    for k in range(d, -1, -1):
        s = '%.*E' % (k, x)
        if len(s) < w:
            break
    return s.rjust(w)


def block(name, lines):
    print('## ' + name)
    for l in lines:
        print(l)


# ---- Target codons -------------------------------------------------------
ROWS = [('CGA', 'UGA', 'Arg', 'End', 100), ('CGA', 'CAA', 'Arg', 'Gln', 1.1305),
        ('CGG', 'UGG', 'Arg', 'Trp', 2.7087), ('CGG', 'CAG', 'Arg', 'Gln', 1.1305),
        ('CGC', 'UGC', 'Arg', 'Cys', 3.0567), ('CGC', 'CAC', 'Arg', 'His', 0.813),
        ('CGU', 'UGU', 'Arg', 'Cys', 3.0567), ('CGU', 'CAU', 'Arg', 'His', 0.813),
        ('ACG', 'AUG', 'Thr', 'Met', 1.8504), ('ACG', 'ACA', 'Thr', 'Thr', 0),
        ('CCG', 'CUG', 'Pro', 'Leu', 2.6892), ('CCG', 'CCA', 'Pro', 'Pro', 0),
        ('GCG', 'GUG', 'Ala', 'Val', 1.8425), ('GCG', 'GCA', 'Ala', 'Ala', 0),
        ('UCG', 'UUG', 'Ser', 'Leu', 3.0324), ('UCG', 'UCA', 'Ser', 'Ser', 0),
        ('C_GNN', 'U_GNN', 'N/A', 'N/A', 0), ('C_GAR', 'C_AAR', 'Glu', 'Lys', 1.1414),
        ('C_GAY', 'C_AAY', 'Asp', 'Asn', 0.6498), ('C_GCN', 'C_ACN', 'Ala', 'Thr', 0.8998),
        ('C_GGR', 'C_AGR', 'Gly', 'Arg', 3.5753), ('C_GGY', 'C_AGY', 'Gly', 'Ser', 0.8457),
        ('C_GUA', 'C_AUA', 'Val', 'Ile', 0.8469), ('C_GUY', 'C_AUY', 'Val', 'Ile', 0.8469),
        ('C_GUG', 'C_AUG', 'Val', 'Met', 0.6157)]
CLASS = {'R': '[AG]', 'Y': '[CU]', 'N': '.'}
L = sum(len(s) for s in seqs)
nCod = L / 3
nJoin = nCod - n
cnt = np.zeros((3, 4))
codons = {}
junctions = []  # the 4 letters w b1 b2 b3 of every junction
for s in seqs:
    for i in range(0, len(s) - 2, 3):
        c = s[i:i + 3]
        codons[c] = codons.get(c, 0) + 1
        for k in range(3):
            if c[k] in B:
                cnt[k][B.index(c[k])] += 1
    junctions += [s[l:l + 4] for l in range(2, len(s) - 3, 3)]
p = cnt / nCod
freq = {k: dict(zip(B, p[k])) for k in range(3)}
for k in range(3):
    freq[k]['R'] = freq[k]['A'] + freq[k]['G']
    freq[k]['Y'] = freq[k]['C'] + freq[k]['U']
    freq[k]['N'] = 1.0


def observed(label):
    if len(label) == 3:
        return codons.get(label, 0)
    pat = re.compile(''.join(CLASS.get(ch, ch) for ch in label[0] + label[2:]))
    return sum(1 for j in junctions if pat.fullmatch(j))


def expected(label):
    if len(label) == 3:
        return nCod * freq[0][label[0]] * freq[1][label[1]] * freq[2][label[2]]
    return nJoin * freq[2][label[0]] * freq[0][label[2]] * freq[1][label[3]] * freq[2][label[4]]


block('target Part I', [num(k + 1, 8, 0) + ''.join(num(freq[k][x], 11, 4) for x in 'ACGURY') for k in range(3)])
lines = []
for f, t, fa, ta, miy in ROWS:
    of, ef, ot, et = observed(f), expected(f), observed(t), expected(t)
    lines.append(f.rjust(7) + num(of, 10, 0) + num(ef, 9, 0) + num(of - ef, 10, 0) + t.rjust(7) + num(ot, 10, 0) +
                 num(et, 9, 0) + num(ot - et, 10, 0) + fa.rjust(7) + ta.rjust(7) + num(miy, 9, 2))
block('target Part II', lines)

# ---- All codons ---------------------------------------------------------------
ALL = [''.join(c) for c in itertools.product(B, repeat=3)]  # codon-index order
AA = {c: str(table.forward_table.get(c.replace('U', 'T'), '*')) for c in ALL}


def group(c):
    if 'CG' in (c[0:2], c[1:3]):
        return -1
    if any(d in (c[0:2], c[1:3]) for d in ('UG', 'CA')):
        return 1
    return 0


cod = dict.fromkeys(ALL, 0)
true_stop = dict.fromkeys(stops, 0)
junc = [0, 0, 0, 0]  # C_GNN U_GNN C_ANN Other
for s in seqs:
    t = s
    if len(t) >= 6:
        if t[-3:] in stops:
            true_stop[t[-3:]] += 1
            t = t[3:-3] if t[:3] in starts else t[:-3]
        elif t[:3] in starts:
            t = t[3:]
    for i in range(0, len(t) - 2, 3):
        if all(ch in B for ch in t[i:i + 3]):
            cod[t[i:i + 3]] += 1
    for i in range(2, len(t) - 3, 3):
        w, b = t[i], t[i + 1]
        if w == 'C' and b == 'G':
            junc[0] += 1
        elif w == 'U' and b == 'G':
            junc[1] += 1
        elif w == 'C' and b == 'A':
            junc[2] += 1
        elif (w == 'C' and b in B) or w in 'AGU':
            junc[3] += 1
emb = {c: cod[c] for c in stops}
sense = [c for c in ALL if AA[c] != '*']
Tot = sum(cod[c] for c in sense)
P = [{x: sum(cod[c] for c in sense if c[k] == x) / Tot for x in B} for k in range(3)]
e = {c: P[0][c[0]] * P[1][c[1]] * P[2][c[2]] for c in ALL}
f = sum(e[c] for c in stops)
order = sorted(sense, key=lambda c: (group(c), ALL.index(c)))
lines, rel = [], {-1: [], 0: [], 1: []}
so = se = sr = 0
for c in order:
    o = cod[c]
    x = Tot * e[c] / (1 - f)
    rel[group(c)].append((o - x) / x)
    so, se, sr = so + o, se + x, sr + o - x
    lines.append(c.ljust(5) + num(o, 10, 0) + num(x, 10, 1) + num(o - x, 10, 2) + num((o - x) / x, 10, 4) +
                 num(group(c), 7, 0))
lines.append('Sum'.ljust(5) + num(so, 10, 0) + num(se, 10, 1) + num(sr, 10, 4))
block('all Part I', lines)
lines = []
for name, g in (('From', -1), ('Neutral', 0), ('To', 1)):
    v = np.array(rel[g])
    lines.append(name.ljust(10) + num(len(v), 10, 0) + num(v.mean(), 10, 4) + num(v.std(ddof=1), 10, 4))
block('all groups', lines)
allv = np.concatenate([rel[-1], rel[0], rel[1]])
ssT = ((allv - allv.mean()) ** 2).sum()
ssE = sum(((np.array(rel[g]) - np.mean(rel[g])) ** 2).sum() for g in rel)
# The model sum of squares from the group means themselves (ssT - ssE
# keeps few digits of a tiny one).
ssM = sum(len(rel[g]) * (np.mean(rel[g]) - allv.mean()) ** 2 for g in rel)
dfM, dfE = 2, len(allv) - 3
F, pF = stats.f_oneway(rel[-1], rel[0], rel[1])
# Every figure of the table with two significant digits at least (P: not
# shown as 0); R-square likewise, in a field that widens.
r2 = '%.4f' % (ssM / ssT)
if len(r2.lstrip('0.')) < 2:
    r2 = '%.4E' % (ssM / ssT)
block('all anova', [' Model' + num(dfM, 5, 0) + fig(ssM, 18, 3, 2) + fig(ssM / dfM, 16, 3, 2) + fig(F, 9, 3, 2) +
                    fig(pF, 8, 4),
                    ' Error' + num(dfE, 5, 0) + fig(ssE, 18, 3, 2) + fig(ssE / dfE, 16, 3, 2),
                    ' Total' + num(dfM + dfE, 5, 0) + fig(ssT, 18, 3, 2),
                    'R-Square = ' + r2.rjust(6)])
block('all anova F and P', [repr(F), repr(pF), repr(ssM / ssT)])
for name, obs in (('true stops', true_stop), ('embedded stops', emb)):
    total = sum(obs.values())
    lines = ['          Number of %s stop codons: %d' % (name.split()[0], total)]
    if total == 0:  # no table then
        block('all ' + name, lines)
        continue
    for c in stops:
        x = total * e[c] / f
        lines.append(c.ljust(5) + num(obs[c], 10, 0) + num(x, 10, 1) + num(obs[c] - x, 10, 4) +
                     num((obs[c] - x) / x, 10, 4) + num(group(c), 7, 0))
    lines.append('Sum'.ljust(5) + num(total, 10, 0) + num(sum(total * e[c] / f for c in stops), 10, 1))
    block('all ' + name, lines)
J = sum(junc)
q = [P[2]['C'] * P[0]['G'], P[2]['U'] * P[0]['G'], P[2]['C'] * P[0]['A']]
q.append(1 - sum(q))
lines = []
for name, o, pr, g in zip(('C_GNN', 'U_GNN', 'C_ANN', 'Other'), junc, q, (-1, 1, 1, 0)):
    x = J * pr
    lines.append(name.ljust(5) + num(o, 10, 0) + num(x, 10, 1) + num(o - x, 12, 4) + num((o - x) / x, 10, 4) +
                 num(g, 7, 0))
lines.append('Sum'.ljust(5) + num(J, 10, 0) + num(J * sum(q), 10, 1) + num(sum(o - J * pr for o, pr in zip(junc, q)), 10, 4))
X2 = sum((abs(o - J * pr) - 0.5) ** 2 / (J * pr) for o, pr in zip(junc, q))
lines.append('Chi-square' + num(X2, 26, 2) + num(3, 7, 0) + num(stats.chi2.sf(X2, 3), 10, 4))
block('all Part III', lines)
