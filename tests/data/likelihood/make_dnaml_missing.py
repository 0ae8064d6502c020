#!/usr/bin/python3
"""Makes dnaml_missing.phy: eight sequences of 900 sites simulated under
F84 (frequencies 0.30 0.20 0.22 0.28, ratio 3) on a fixed tree, seed 11,
with 3% of all cells made '?' or 'N' at random. Anc evolves from the node
above Mole and Vole along a branch of 0.003; the sites where it changed
(three) are '?' in it, so that where Anc has bases it holds the node's
sequence itself: its best branch length is 0.
    cd tests/data/likelihood && /usr/bin/python3 make_dnaml_missing.py
(Debian python3-numpy, python3-scipy.)"""
import numpy as np
from scipy.linalg import expm
rng = np.random.default_rng(11)
pi = np.array([0.30, 0.20, 0.22, 0.28]); ttr = 3.0
piR, piY = pi[0] + pi[2], pi[1] + pi[3]
alpha = (ttr * piR * piY - pi[0] * pi[2] - pi[1] * pi[3]) / (pi[0] * pi[2] / piR + pi[1] * pi[3] / piY)
grp = [0, 1, 0, 1]
Q = np.zeros((4, 4))
for i in range(4):
    for j in range(4):
        if i != j:
            Q[i, j] = pi[j] + (alpha * pi[j] / (piR if grp[j] == 0 else piY) if grp[i] == grp[j] else 0)
    Q[i, i] = -Q[i].sum()
Q /= -sum(pi[i] * Q[i, i] for i in range(4))
L = 900
def evolve(s, t):
    P = expm(Q * t)
    return np.array([rng.choice(4, p=P[a]) for a in s])
root = rng.choice(4, size=L, p=pi)
# ((Mole,Vole)MV,(Shrew,Bat),(Whale,(Cow,Pig))) with Anc = MV's sequence
mv = evolve(root, 0.08)
seq = {}
seq['Mole'] = evolve(mv, 0.01); seq['Vole'] = evolve(mv, 0.012)
sb = evolve(root, 0.06); seq['Shrew'] = evolve(sb, 0.09); seq['Bat'] = evolve(sb, 0.04)
w = evolve(root, 0.05); seq['Whale'] = evolve(w, 0.1)
cp = evolve(w, 0.03); seq['Cow'] = evolve(cp, 0.06); seq['Pig'] = evolve(cp, 0.05)
anc = evolve(mv, 0.003)
diff = [j for j in range(L) if anc[j] != mv[j]]
seq['Anc'] = mv.copy()
names = ['Mole', 'Vole', 'Anc', 'Shrew', 'Bat', 'Whale', 'Cow', 'Pig']
text = {}
for nm in names:
    s = ['ACGT'[b] for b in seq[nm]]
    for j in range(L):
        u = rng.random()
        if u < 0.015: s[j] = '?'
        elif u < 0.03: s[j] = 'N'
    text[nm] = s
for j in diff:
    text['Anc'][j] = '?'
with open('dnaml_missing.phy', 'w') as f:
    f.write('%d %d\n' % (len(names), L))
    for nm in names:
        f.write('%-10s%s\n' % (nm, ''.join(text[nm])))
