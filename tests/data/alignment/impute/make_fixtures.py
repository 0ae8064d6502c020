#!/usr/bin/python3
"""Makes the imputation fixtures of this folder; run it here:

    /usr/bin/python3 make_fixtures.py

1. Distance matrices of 6, 7 and 9 taxa with one to three missing cells
   (CASES below), each the path lengths of a random tree with
   multiplicative noise, rounded to 4 decimals. Each case's seed gives a
   matrix whose least-squares imputation is unique (one best tree, by a
   margin of 2 % or more, the missing cells fixed on it) and whose minimum
   lies far from the shortest paths through a third taxon, where a local
   search over the missing values starting from those goes astray (the
   seeds were picked among the first hundred that meet the conditions).
   Written as PHYLIP lower-triangular files with "." for a missing cell.
2. A gappy alignment of 6 sequences (k80_gappy.fas) simulated under K80
   (kappa 2) on a fixed tree, in which beta-gamma and alpha-delta share no
   site; R ape's dist.dna(model = "K80", pairwise.deletion = TRUE) gives its
   distances (k80_gappy.dis, NaN as ".").
3. oracle.tsv: for every matrix the imputed cells and the least-squares sum
   (over the pairs, each once) of ls_impute_oracle.py's exhaustive search,
   and the "Sum of squares" that PHYLIP 3.697 fitch (Debian phylip,
   /usr/lib/phylip/bin/fitch; options P 0, -, G, J 13 10: power 0, negative
   lengths, global rearrangements, 10 jumbles) prints for the matrix
   completed with those values (over both orders of every pair, so twice
   the oracle's sum).
"""
import os
import random
import subprocess
import tempfile

import numpy as np

import ls_impute_oracle as oracle

GREEK = ['alpha', 'beta', 'gamma', 'delta', 'epsilon', 'zeta', 'eta', 'theta', 'iota']

# name, number of taxa, missing pairs, seed, condition; noise sd 0.1
CASES = [
    ('six_one', 6, [('delta', 'beta')], 71, 'plain'),
    ('six_two', 6, [('zeta', 'gamma'), ('epsilon', 'alpha')], 23, 'plain'),
    ('six_three_shared', 6, [('zeta', 'alpha'), ('zeta', 'gamma'), ('zeta', 'delta')], 705, 'plain'),
    # The plain fit's best tree puts the missing cell below 0.
    ('six_one_held', 6, [('zeta', 'beta')], 589, 'held'),
    ('seven_one', 7, [('eta', 'gamma')], 15, 'plain'),
    ('seven_two_shared', 7, [('eta', 'beta'), ('eta', 'delta')], 22, 'plain'),
    ('seven_three', 7, [('gamma', 'alpha'), ('epsilon', 'beta'), ('eta', 'delta')], 11, 'plain'),
    # Above the program's exhaustive limit: its search against all 135,135
    # trees (about a minute and a half here).
    ('nine_two', 9, [('theta', 'beta'), ('iota', 'epsilon')], 0, 'plain'),
]


def random_matrix(seed, n, noise):
    rng = random.Random(seed)
    trees = list(oracle.unrooted_trees(n))
    edges = trees[rng.randrange(len(trees))]
    lengths = np.array([rng.uniform(0.01, 0.3) for _ in edges])
    _, A = oracle.path_matrix(edges, n)
    y = A @ lengths
    y = np.round([v * (1 + rng.gauss(0, noise)) for v in y], 4)
    d = np.zeros((n, n))
    k = 0
    for i in range(1, n):
        for j in range(i):
            d[i, j] = d[j, i] = y[k]
            k += 1
    return d


def write_matrix(path, names, d):
    n = len(names)
    with open(path, 'w') as f:
        f.write('%5d\n' % n)
        for i in range(n):
            cells = ['.' if np.isnan(d[i, j]) else '%.4f' % d[i, j] for j in range(i)]
            f.write(('%-10s' % names[i] + ' '.join(cells)).rstrip() + '\n')


def phylip_fitch(names, d):
    """PHYLIP fitch's sum of squares for the complete matrix d."""
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, 'infile'), 'w') as f:
            f.write('%d\n' % len(names))
            for i, nm in enumerate(names):
                f.write('%-10s' % nm + ' '.join('%.10f' % v for v in d[i]) + '\n')
        subprocess.run(['/usr/lib/phylip/bin/fitch'], input='P\n0\n-\nG\nJ\n13\n10\nY\n', text=True, cwd=tmp,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        for line in open(os.path.join(tmp, 'outfile')):
            w = line.split()
            if line.startswith('Sum of squares =') and len(w) == 5:
                return float(w[4])
    raise RuntimeError('fitch printed no sum of squares')


def matrix_cases():
    out = []
    for name, n, pairs, seed, cond in CASES:
        names = GREEK[:n]
        d = random_matrix(seed * 100 + n, n, 0.1)
        for a, b in pairs:
            i, j = names.index(a), names.index(b)
            d[i, j] = d[j, i] = np.nan
        ss, second, cells, _, _, _, unique = oracle.impute(d)
        assert unique and second >= 1.02 * ss and min(cells.values()) >= 0.02, name
        plain = oracle.impute(d, nonneg=False)[2]
        assert (min(plain.values()) < 0) == (cond == 'held'), name
        write_matrix(name + '.dis', names, d)
        out.append((name + '.dis', names, d, ss, cells))
    return out


def k80_alignment():
    """Six sequences under K80 on a fixed tree, then gaps."""
    rng = np.random.default_rng(7)
    kappa, sites = 2.0, 1200
    # (child, parent, length); interior nodes u, x, v, w
    tree = [('u', None, 0), ('x', 'u', 0.05), ('alpha', 'x', 0.08), ('beta', 'x', 0.15), ('v', 'u', 0.06),
            ('gamma', 'v', 0.12), ('w', 'v', 0.05), ('delta', 'w', 0.10), ('epsilon', 'w', 0.07),
            ('zeta', 'u', 0.20)]
    purine = {'A': 'G', 'G': 'A', 'C': 'T', 'T': 'C'}
    tv = {'A': 'CT', 'G': 'CT', 'C': 'AG', 'T': 'AG'}
    seq = {'u': rng.choice(list('ACGT'), sites)}
    for child, parent, t in tree[1:]:
        bt = t / (kappa + 2)
        p_tv = 0.5 - 0.5 * np.exp(-4 * bt)
        p_ts = 0.25 + 0.25 * np.exp(-4 * bt) - 0.5 * np.exp(-2 * (kappa + 1) * bt)
        s = []
        for base in seq[parent]:
            r = rng.random()
            if r < p_ts:
                s.append(purine[base])
            elif r < p_ts + p_tv:
                s.append(tv[base][rng.integers(2)])
            else:
                s.append(base)
        seq[child] = np.array(s)
    names = GREEK[:6]
    # The sites each sequence keeps: beta and gamma share none, nor do
    # alpha and delta; every other pair shares 120 sites or more.
    keep = {'beta': [(300, 750)], 'gamma': [(0, 270), (780, sites)], 'alpha': [(0, 600)], 'delta': [(630, sites)]}
    with open('k80_gappy.fas', 'w') as f:
        for nm in names:
            s = seq[nm].copy()
            if nm in keep:
                mask = np.ones(sites, bool)
                for a, b in keep[nm]:
                    mask[a:b] = False
                s[mask] = '-'
            f.write('>%s\n%s\n' % (nm, ''.join(s)))
    r = subprocess.run(['Rscript', '-e',
                        'library(ape); x <- read.dna("k80_gappy.fas", format = "fasta"); '
                        'd <- dist.dna(x, model = "K80", pairwise.deletion = TRUE, as.matrix = TRUE); '
                        'write.table(format(d, digits = 15), quote = FALSE, col.names = FALSE)'],
                       capture_output=True, text=True, check=True)
    d = np.full((6, 6), np.nan)
    for line in r.stdout.splitlines():
        w = line.split()
        i = names.index(w[0])
        for j, v in enumerate(w[1:]):
            d[i, j] = float('nan') if v in ('NaN', 'NA') else float(v)
    # Ten decimals: the program reads the file; the alignment test reads
    # the sequences and checks the known cells against these.
    with open('k80_gappy.dis', 'w') as f:
        f.write('%5d\n' % 6)
        for i in range(6):
            cells = ['.' if np.isnan(d[i, j]) else '%.10f' % d[i, j] for j in range(i)]
            f.write(('%-10s' % names[i] + ' '.join(cells)).rstrip() + '\n')
    ss, second, cells, _, _, _, unique = oracle.impute(d)
    assert unique and second > 1.02 * ss
    return ('k80_gappy.dis', names, d, ss, cells)


def main():
    rows = []
    for path, names, d, ss, cells in matrix_cases() + [k80_alignment()]:
        full = d.copy()
        for (i, j), v in cells.items():
            full[i, j] = full[j, i] = v
        rows.append('%s\tsumsq\t-\t-\t%.12g' % (path, ss))
        rows.append('%s\tfitch\t-\t-\t%.5f' % (path, phylip_fitch(names, full)))
        for (i, j), v in sorted(cells.items()):
            rows.append('%s\tcell\t%s\t%s\t%.10f' % (path, names[i], names[j], v))
    with open('oracle.tsv', 'w') as f:
        f.write('# file\tkind\trow\tcolumn\tvalue (made by make_fixtures.py)\n')
        f.write('\n'.join(rows) + '\n')


if __name__ == '__main__':
    main()
