# An independent numpy reproduction of self-organising map training steps:
# best-matching node by summed absolute or squared differences (first of
# equal distances in row-major order), then the square neighbourhood pulled
# towards the input with rate alpha / (grid distance + 1).
# Run: /usr/bin/python3 make_som.py > som_numpy.txt
import numpy as np

rng = np.random.default_rng(7)
X = np.round(rng.uniform(-2, 2, size=(6, 3)), 3)
G0 = np.round(rng.uniform(-2, 2, size=(4, 5, 3)), 3)
C0 = np.round(rng.uniform(-2, 2, size=(6, 3)), 3)


def dist(kind, x, w):
    return np.abs(x - w).sum(axis=-1) if kind == "abs" else ((x - w) ** 2).sum(axis=-1)


def grid_steps(kind, alpha, radius):
    G = G0.copy()
    out = []
    for r in range(X.shape[0]):
        d = dist(kind, X[r], G)
        i, j = np.unravel_index(np.argmin(d), d.shape)  # argmin keeps the first minimum
        out.append((int(i), int(j), float(d[i, j])))
        for a in range(max(0, i - radius), min(G.shape[0] - 1, i + radius) + 1):
            for b in range(max(0, j - radius), min(G.shape[1] - 1, j + radius) + 1):
                rate = alpha / (np.sqrt((a - i) ** 2 + (b - j) ** 2) + 1)
                G[a, b] = rate * X[r] + (1 - rate) * G[a, b]
    return out, G


def chain_steps(kind, alpha, radius):
    C = C0.copy()
    out = []
    for r in range(X.shape[0]):
        d = dist(kind, X[r], C)
        i = int(np.argmin(d))
        out.append((i, 0, float(d[i])))
        for a in range(max(0, i - radius), min(C.shape[0] - 1, i + radius) + 1):
            rate = alpha / (abs(a - i) + 1)
            C[a] = rate * X[r] + (1 - rate) * C[a]
    return out, C


def emit(name, arr):
    print(name, " ".join(repr(float(v)) for v in np.asarray(arr).ravel()))


emit("X", X)
emit("G0", G0)
emit("C0", C0)
for kind in ("abs", "sq"):
    for alpha, radius in ((0.5, 1), (0.3, 0), (0.8, 2)):
        tag = f"{kind}_{alpha}_{radius}"
        best, G = grid_steps(kind, alpha, radius)
        emit("grid_best_" + tag, [v for b in best for v in b])
        emit("grid_final_" + tag, G)
        best, C = chain_steps(kind, alpha, radius)
        emit("chain_best_" + tag, [v for b in best for v in b])
        emit("chain_final_" + tag, C)
