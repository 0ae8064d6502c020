# Oracle for the symmetric eigen decomposition (SymEigen): the 100 x 100
# matrix a(i, j) = cos(0.37 (i + 1)(j + 1)) + 2 / (1 + |i - j|), i, j from
# 0, decomposed by numpy.linalg.eigh (LAPACK dsyevd): every eigenvalue in
# descending order and the eigenvectors of the three largest, each with
# its element of largest magnitude positive.
#   cd tests/data/numeric && /usr/bin/python3 symeigen_numpy.py > symeigen_numpy.txt
import numpy as np

n = 100
i = np.arange(n)
A = np.cos(0.37 * np.outer(i + 1, i + 1)) + 2.0 / (1.0 + np.abs(i[:, None] - i[None, :]))
w, V = np.linalg.eigh(A)
order = np.argsort(w)[::-1]
w, V = w[order], V[:, order]
print("# numpy", np.__version__)
print("eigen", " ".join(f"{x:.17g}" for x in w))
for k in range(3):
    v = V[:, k]
    if v[np.argmax(np.abs(v))] < 0:
        v = -v
    print(f"vec{k + 1}", " ".join(f"{x:.17g}" for x in v))
