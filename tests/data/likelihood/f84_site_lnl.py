#!/usr/bin/python3
"""The F84 log-likelihood of a tree with its branch lengths kept, site by
site, computed on its own: the rate matrix from the base frequencies and
the expected transition/transversion ratio, scaled to one substitution per
unit time, P(t) = expm(Q t) (scipy), and Felsenstein's pruning over the
tree as Biopython reads it. An ambiguity code allows its bases; any other
character ('?', 'N', '-') is missing, every base allowed.
    /usr/bin/python3 f84_site_lnl.py ALIGNMENT.phy TREE.tre RATIO [fA fC fG fT]
ALIGNMENT: PHYLIP, names in 10 columns, sequential or interleaved. Without
frequencies those of the data are taken (ambiguity codes shared out in
proportion, missing cells left out). Prints one log-likelihood a site and
then "total" and their sum."""
import sys, numpy as np
from scipy.linalg import expm
from Bio import Phylo
from io import StringIO

CODES = {'A': 'A', 'C': 'C', 'G': 'G', 'T': 'T', 'U': 'T', 'R': 'AG', 'Y': 'CT', 'M': 'AC', 'K': 'GT',
         'S': 'CG', 'W': 'AT', 'H': 'ACT', 'B': 'CGT', 'V': 'ACG', 'D': 'AGT'}
def vec(c):
    s = CODES.get(c.upper(), 'ACGT')
    return np.array([1.0 if b in s else 0.0 for b in 'ACGT'])

def read_phylip(path):
    lines = [ln for ln in open(path).read().split('\n')]
    n, L = map(int, lines[0].split()[:2])
    body = [ln for ln in lines[1:] if ln.strip()]
    names, seqs = [], []
    for ln in body[:n]:
        names.append(ln[:10].strip()); seqs.append(''.join(ln[10:].split()))
    for k, ln in enumerate(body[n:]):
        seqs[k % n] += ''.join(ln.split())
    assert all(len(s) == L for s in seqs), [len(s) for s in seqs]
    return names, seqs

def q_matrix(pi, ttr):
    piR, piY = pi[0] + pi[2], pi[1] + pi[3]
    # beta: rate of any change (to j with pi_j); alpha: extra within the group (pi_j / pi_group).
    # Ts/Tv = [beta (pA pG + pC pT) + alpha (pA pG / piR + pC pT / piY)] / (beta piR piY)
    beta = 1.0
    alpha = beta * (ttr * piR * piY - pi[0] * pi[2] - pi[1] * pi[3]) / (pi[0] * pi[2] / piR + pi[1] * pi[3] / piY)
    grp = [0, 1, 0, 1]
    Q = np.zeros((4, 4))
    for i in range(4):
        for j in range(4):
            if i != j:
                Q[i, j] = beta * pi[j] + (alpha * pi[j] / (piR if grp[j] == 0 else piY) if grp[i] == grp[j] else 0.0)
        Q[i, i] = -Q[i].sum()
    rate = -sum(pi[i] * Q[i, i] for i in range(4))
    return Q / rate

def empirical(seqs):
    # counts of unambiguous bases only; ambiguity codes shared by EM (as the programs do)
    f = np.full(4, 0.25)
    for _ in range(200):
        s = np.zeros(4)
        for sq in seqs:
            for c in sq:
                v = vec(c)
                if v.sum() == 4:
                    continue
                s += v * f / (v * f).sum()
        f = s / s.sum()
    return f

def main():
    names, seqs = read_phylip(sys.argv[1])
    tree = Phylo.read(StringIO(open(sys.argv[2]).read().strip().split(';')[0] + ';'), 'newick')
    ttr = float(sys.argv[3])
    pi = np.array([float(x) for x in sys.argv[4:8]]) if len(sys.argv) >= 8 else empirical(seqs)
    pi = pi / pi.sum()
    Q = q_matrix(pi, ttr)
    L = len(seqs[0])
    idx = {nm: i for i, nm in enumerate(names)}
    def partial(clade):
        if clade.is_terminal():
            s = seqs[idx[clade.name]]
            return np.array([vec(c) for c in s])          # L x 4
        acc = np.ones((L, 4))
        for ch in clade.clades:
            P = expm(Q * (ch.branch_length or 0.0))
            acc *= partial(ch) @ P.T
        return acc
    root = partial(tree.root)
    site = np.log(root @ pi)
    for v in site:
        print('%.10f' % v)
    print('total %.6f' % site.sum())
    print('frequencies ' + ' '.join('%.6f' % x for x in pi), file=sys.stderr)

main()
