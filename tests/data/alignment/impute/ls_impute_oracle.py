#!/usr/bin/python3
"""Exhaustive least-squares imputation of missing distances (oracle).

For a distance matrix with missing cells, every unrooted binary topology of
the n taxa (945 trees for 7 taxa, 135,135 for 9) gets its ordinary least-squares
branch lengths (power 0, negative lengths allowed) fitted to the known
distances alone; the missing cells are left out of the sum of squares. The
tree with the smallest sum wins, and each missing distance is its path
length on that tree. (Filling a missing cell with that path length makes
its residual 0, so these values also minimise the sum of squares of the
least-squares tree fitted to the completed matrix, over all values of the
missing cells.)

A distance is never negative: where a tree's path length for a missing cell
comes out below 0, the cell is a variable x >= 0 of that tree's fit (its
residual, path length - x, joins the sum), solved by scipy's bounded least
squares; the imputed value is then 0 or the path length, whichever is
larger.

Independent of the program: numpy's lstsq on the path-edge incidence
matrix, no tree search.

    python3 ls_impute_oracle.py FILE...

reads PHYLIP lower-triangular or square matrices whose missing cells are a
lone "." and prints, per file, the best sum of squares over the pairs (each
pair once; PHYLIP fitch prints twice this), the second-best topology's sum,
and the imputed cells as "row column value" with the taxa's names.
"""
import sys

import numpy as np
from scipy.optimize import lsq_linear


def read_matrix(path):
    """Names and an n x n array (NaN where missing) from a PHYLIP matrix."""
    with open(path) as f:
        tok = f.read().split('\n')
    lines = [l for l in tok if l.strip()]
    n = int(lines[0].split()[0])
    names, rows = [], []
    words = ' '.join(lines[1:]).split()
    # Lower-triangular or square: each row is a name followed by its cells.
    pos = 0
    square = None
    for i in range(n):
        names.append(words[pos])
        pos += 1
        if square is None:
            # A square file's first row has n cells before the next name.
            cnt = 0
            while pos + cnt < len(words) and _is_cell(words[pos + cnt]):
                cnt += 1
            square = cnt == n
        k = n if square else i
        rows.append(words[pos:pos + k])
        pos += k
    d = np.full((n, n), np.nan)
    for i in range(n):
        d[i, i] = 0.0
        for j in range(i):
            v = rows[i][j]
            d[i, j] = d[j, i] = np.nan if v == '.' else float(v)
    return names, d


def _is_cell(w):
    if w == '.':
        return True
    try:
        float(w)
        return True
    except ValueError:
        return False


def unrooted_trees(n):
    """Every unrooted binary tree on taxa 0..n-1 as a list of edges (u, v);
    taxa are nodes 0..n-1, interior nodes n, n+1, ..."""
    start = [(0, n), (1, n), (2, n)]

    def grow(edges, k, nxt):
        if k == n:
            yield edges
            return
        for e in range(len(edges)):
            u, v = edges[e]
            w = nxt
            new = edges[:e] + edges[e + 1:] + [(u, w), (w, v), (k, w)]
            yield from grow(new, k + 1, nxt + 1)

    yield from grow(start, 3, n + 1)


def path_matrix(edges, n):
    """Rows: pairs (i, j), i > j, in packed order; columns: edges; 1 where
    the edge lies on the path between the pair's taxa."""
    adj = {}
    for e, (u, v) in enumerate(edges):
        adj.setdefault(u, []).append((v, e))
        adj.setdefault(v, []).append((u, e))
    pairs = [(i, j) for i in range(1, n) for j in range(i)]
    A = np.zeros((len(pairs), len(edges)))
    for r, (i, j) in enumerate(pairs):
        # Depth-first from i to j, keeping the edges of the path.
        stack = [(i, -1, [])]
        while stack:
            node, parent, path = stack.pop()
            if node == j:
                A[r, path] = 1
                break
            for nb, e in adj[node]:
                if nb != parent:
                    stack.append((nb, node, path + [e]))
    return pairs, A


def newick(edges, n, names, lengths):
    adj = {}
    for e, (u, v) in enumerate(edges):
        adj.setdefault(u, []).append((v, e))
        adj.setdefault(v, []).append((u, e))

    def sub(node, parent):
        if node < n:
            return names[node]
        parts = []
        for nb, e in adj[node]:
            if nb != parent:
                parts.append('%s:%.6f' % (sub(nb, node), lengths[e]))
        return '(' + ','.join(parts) + ')'

    root = n  # the interior node joined to taxa 0
    parts = ['%s:%.6f' % (sub(nb, root), lengths[e]) for nb, e in adj[root]]
    return '(' + ','.join(parts) + ');'


def fit_tree(A, y, known, nonneg=True):
    """Least-squares fit of one tree to the known distances, with the
    missing cells' path lengths kept at 0 or above: the missing cells are
    variables x >= 0 with residual (path length - x), so a cell whose path
    length would be negative adds its square. Returns (sum, branch
    lengths, imputed values)."""
    Ao, Am = A[known], A[~known]
    nm = Am.shape[0]
    b, _, rank, _ = np.linalg.lstsq(Ao, y[known], rcond=None)
    est = Am @ b
    if not nonneg or np.all(est >= -1e-12):
        r = Ao @ b - y[known]
        return float(r @ r), b, np.maximum(est, 0.0) if nonneg else est, rank
    # Bounded least squares over (branch lengths, x).
    big = np.block([[Ao, np.zeros((Ao.shape[0], nm))], [Am, -np.eye(nm)]])
    rhs = np.concatenate([y[known], np.zeros(nm)])
    lb = np.concatenate([np.full(A.shape[1], -np.inf), np.zeros(nm)])
    sol = lsq_linear(big, rhs, bounds=(lb, np.full(len(lb), np.inf)), tol=1e-14, method='bvls')
    r = big @ sol.x - rhs
    b = sol.x[:A.shape[1]]
    return float(r @ r), b, np.maximum(Am @ b, 0.0), rank


def impute(d, tie=1e-9, nonneg=True):
    """(best sum, second-best sum, imputed {(i, j): value}, best edges,
    best lengths, number of trees, imputed values unique?)

    nonneg False: the plain fit, whose path lengths may be negative.
    Unique: every tree whose sum is within tie (relative) of the best gives
    the same values, and on the best tree the known distances fix them."""
    n = d.shape[0]
    pairs = [(i, j) for i in range(1, n) for j in range(i)]
    y = np.array([d[i, j] if not np.isnan(d[i, j]) else 0.0 for i, j in pairs])
    known = ~np.isnan(np.array([d[i, j] for i, j in pairs]))
    fits = []
    for edges in unrooted_trees(n):
        _, A = path_matrix(edges, n)
        ss, b, est, rank = fit_tree(A, y, known, nonneg)
        fits.append((ss, edges, b, A, rank, est))
    fits.sort(key=lambda t: t[0])
    ss, edges, b, A, rank, est = fits[0]
    # A missing cell is fixed by the known ones when its row of A lies in
    # the row space of the known rows.
    unique = True
    if rank < A.shape[1]:
        P = np.linalg.pinv(A[known]) @ A[known]
        unique = np.allclose(A[~known] @ P, A[~known], atol=1e-9)
    for f in fits[1:]:
        if f[0] > ss + tie * (ss + 1e-12):
            break
        if not np.allclose(f[5], est, atol=1e-7):
            unique = False
    missing = [p for p, k in zip(pairs, known) if not k]
    out = {p: float(v) for p, v in zip(missing, est)}
    second = fits[1][0] if len(fits) > 1 else float('nan')
    return ss, second, out, edges, b, len(fits), unique


def main(paths):
    for path in paths:
        names, d = read_matrix(path)
        ss, second, out, edges, b, ntrees, unique = impute(d)
        print('# %s: %d taxa, %d trees' % (path, d.shape[0], ntrees))
        print('sumsq %.10f' % ss)
        print('second %.10f' % second)
        print('unique %s' % ('yes' if unique else 'no'))
        print('tree %s' % newick(edges, d.shape[0], names, b))
        for (i, j), v in sorted(out.items()):
            print('cell %s %s %.10f' % (names[i], names[j], v))


if __name__ == '__main__':
    main(sys.argv[1:])
