#!/usr/bin/env python3
# Li (1993) Ks, Ka and their variances by the paper's own formulas (J. Mol.
# Evol. 36:96-99), from the sites and differences PAML yn00 counted for each
# pair (yn00_lpb93.txt: L, Ns and Nv of the 0-, 2- and 4-fold classes). Per
# class: P = Ns/L, Q = Nv/L, a = 1/(1 - 2P - Q), b = 1/(1 - 2Q),
# c = (a + b)/2, A = ln(a)/2 - ln(b)/4, B = ln(b)/2,
# Var(A) = (a^2 P + c^2 Q - (aP + cQ)^2)/L, Var(B) = b^2 Q (1 - Q)/L;
# Ks = (L2 A2 + L4 A4)/(L2 + L4) + B4, Ka = A0 + (L0 B0 + L2 B2)/(L0 + L2);
# Var(Ks) = (L2^2 Var(A2) + L4^2 Var(A4))/(L2 + L4)^2 + Var(B4)
#           - 2 b4 Q4 (a4 P4 - c4 (1 - Q4))/(L2 + L4),
# Var(Ka) = (L0^2 Var(B0) + L2^2 Var(B2))/(L0 + L2)^2 + Var(A0)
#           - 2 b0 Q0 (a0 P0 - c0 (1 - Q0))/(L0 + L2).
# Pairs for which a class's P and Q leave the formulas undefined (2P <= Q,
# a or b not positive) are left out.
# Run in tests/data/distance: python3 make_li93_variances.py > li93_variances.txt
# Output lines: i j Ks Ka VarKs VarKa under "# file <name>.fas".
import math

files = {'lysozymeSmall': 'lysozyme_small.fas', 'abglobin': 'abglobin.fas'}

print('# Li (1993) Ks, Ka, Var(Ks), Var(Ka) from yn00\'s per-pair counts; made by make_li93_variances.py')
group = None
for line in open('yn00_lpb93.txt'):
    line = line.strip()
    if not line:
        continue
    if line.startswith('#'):
        key = line[1:].strip()
        if key in files:
            group = key
            print('# file', files[key])
        continue
    v = [float(x) for x in line.split()]
    i, j = int(v[0]), int(v[1])
    L, S, V = v[2:5], v[5:8], v[8:11]
    ok = True
    P, Q, a, b, c, A, B, VA, VB = ([0.0] * 3 for _ in range(9))
    for k in range(3):
        P[k], Q[k] = S[k] / L[k], V[k] / L[k]
        x, y = 1 - 2 * P[k] - Q[k], 1 - 2 * Q[k]
        if not (2 * P[k] > Q[k] and x > 0 and y > 0) and (S[k] or V[k]):
            ok = False
            break
        a[k], b[k] = 1 / x, 1 / y
        c[k] = (a[k] + b[k]) / 2
        A[k] = math.log(a[k]) / 2 - math.log(b[k]) / 4
        B[k] = math.log(b[k]) / 2
        VA[k] = (a[k] ** 2 * P[k] + c[k] ** 2 * Q[k] - (a[k] * P[k] + c[k] * Q[k]) ** 2) / L[k]
        VB[k] = b[k] ** 2 * Q[k] * (1 - Q[k]) / L[k]
    if not ok:
        continue
    L0, L2, L4 = L
    ks = (L2 * A[1] + L4 * A[2]) / (L2 + L4) + B[2]
    ka = A[0] + (L0 * B[0] + L2 * B[1]) / (L0 + L2)
    vks = ((L2 ** 2 * VA[1] + L4 ** 2 * VA[2]) / (L2 + L4) ** 2 + VB[2]
           - 2 * b[2] * Q[2] * (a[2] * P[2] - c[2] * (1 - Q[2])) / (L2 + L4))
    vka = ((L0 ** 2 * VB[0] + L2 ** 2 * VB[1]) / (L0 + L2) ** 2 + VA[0]
           - 2 * b[0] * Q[0] * (a[0] * P[0] - c[0] * (1 - Q[0])) / (L0 + L2))
    print('%d %d %.12g %.12g %.12g %.12g' % (i, j, ks, ka, vks, vka))
