#!/usr/bin/python3
"""Refinement of an alignment by its position weights, two passes, each on
weights rebuilt from the rows as the previous pass left them. The weights
are those of make_pwm_weights.py (pseudocount weight 0.0001); the rows of
gaps and ambiguity letters weigh 0, and in the walk a character outside
the alphabet weighs as its first letter.

The walk of a row starts at its first residue. At the first gap p of an
internal gap run, with k the first residue after the run:
  - when site k + 1 is a gap, the residue x at k is isolated; l is the next
    residue after k (or L). With C = W(x, k), Lf = W(x, p), Rt = W(x, l - 1):
    C < 0 moves it to p when Lf > Rt, else to l - 1; C >= 0 moves it to p
    when Lf > 0 and Lf > Rt, else to l - 1 when Rt > 0, else leaves it. The
    walk goes on at l + 1.
  - otherwise (a block after the run, or k the row's last site) the last
    residue y before the run and x at k are weighed: gL = W(y, k - 1) -
    W(y, p - 1), gR = W(x, p) - W(x, k). y moves to k - 1 when gL > 0 and
    gL > gR; else x moves to p when gR > 0. The walk goes on at k + 2.
A run with no residue after it ends the walk.

Cases: sim_aa12_true.fas (protein), sim_nuc12_true.fas and
sim_nucdiv16_true.fas (coding DNA, T written U). Output: FASTA of the
refined rows, to refined_aa12.fas, refined_nuc12.fas and
refined_nucdiv16.fas in this folder, and the number of sites changed.

Run in this folder:  /usr/bin/python3 make_pwm_refined.py
"""
import os

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
AA = "ARNDCQEGHILKMFPSTWYV-BZX"
NUC = "ACGU-RYMWSKDHVBN"
EPS = 0.0001


def read_fasta(path):
    names, seqs = [], []
    for line in open(path):
        line = line.strip()
        if line.startswith(">"):
            names.append(line[1:].split()[0])
            seqs.append("")
        elif line:
            seqs[-1] += line.upper().replace("T", "U") if "nuc" in path else line.upper()
    return names, seqs


def weights(rows, alphabet, n_std):
    a = np.array([list(s) for s in rows])
    L = a.shape[1]
    W = np.zeros((len(alphabet), L))
    c = np.array([(a == x).sum(axis=0) for x in alphabet[:n_std]], dtype=float)
    T = c.sum(axis=1)
    assert (T > 0).all()
    W[:n_std] = np.log2((c + EPS * T[:, None]) / (T[:, None] + EPS * T.sum())) + np.log2(L)
    return W


def walk(s, W, alphabet):
    L = len(s)

    def w(ch):
        return W[alphabet.index(ch)] if ch in alphabet else W[0]

    def next_res(i):
        while i < L and s[i] == "-":
            i += 1
        return i

    p = next_res(0)
    while p < L:
        if s[p] != "-":
            p += 1
            continue
        k = next_res(p)
        if k >= L:
            break
        if k + 1 < L and s[k + 1] == "-":
            l = next_res(k + 1)
            wx = w(s[k])
            C, Lf, Rt = wx[k], wx[p], wx[l - 1]
            t = None
            if C < 0:
                t = p if Lf > Rt else l - 1
            elif Lf > 0 and Lf > Rt:
                t = p
            elif Rt > 0:
                t = l - 1
            if t is not None:
                s[t], s[k] = s[k], "-"
            p = l + 1
        else:
            wy, wx = w(s[p - 1]), w(s[k])
            gL = wy[k - 1] - wy[p - 1]
            gR = wx[p] - wx[k]
            if gL > 0 and gL > gR:
                s[k - 1], s[p - 1] = s[p - 1], "-"
            elif gR > 0:
                s[p], s[k] = s[k], "-"
            p = k + 2


def refine(rows, alphabet, n_std):
    rows = [list(r) for r in rows]
    for _ in range(2):
        W = weights(rows, alphabet, n_std)
        for r in rows:
            walk(r, W, alphabet)
    return ["".join(r) for r in rows]


def main():
    for src, out, alphabet, n_std in (("sim_aa12_true.fas", "refined_aa12.fas", AA, 20),
                                      ("sim_nuc12_true.fas", "refined_nuc12.fas", NUC, 4),
                                      ("sim_nucdiv16_true.fas", "refined_nucdiv16.fas", NUC, 4)):
        names, seqs = read_fasta(os.path.join(HERE, src))
        refined = refine(seqs, alphabet, n_std)
        with open(os.path.join(HERE, out), "w") as f:
            for n, s in zip(names, refined):
                f.write(">%s\n%s\n" % (n, s))
        moved = sum(a != b for s0, s1 in zip(seqs, refined) for a, b in zip(s0, s1))
        print(src, "sites changed:", moved)


if __name__ == "__main__":
    main()
