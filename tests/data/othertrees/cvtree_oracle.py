#!/usr/bin/python3
# Composition-vector distances (5-mer frequencies against a Markov model
# of pooled 4-mer and 3-mer frequencies, after Qi, Wang and Hao 2004) with
# dense numpy vectors over all 20^5 words, for the proteomes cv_*.faa that
# this script also writes. Run with Debian's Python and numpy:
#   /usr/bin/python3 cvtree_oracle.py > cvtree_expected.txt
# Conventions of the workbench's variant: expectations come from all
# proteomes pooled; a word a proteome lacks has component 0; the
# correlation is (dot - S_i S_k / N) / sqrt((Q_i - S_i^2/N)(Q_k - S_k^2/N))
# with N the number of words the two proteomes hold between them; the
# distance is (1 - C) / 2. Proteins with B, J, O, U, X or Z are not counted
# but their residues and the protein stay in the totals; proteins shorter
# than five residues are left out altogether.
import random
import numpy as np

AA = "ARNDCQEGHILKMFPSTWYV"
IDX = {c: i for i, c in enumerate(AA)}

def make_files():
    rnd = random.Random(20261215)
    def protein(n):
        return "".join(rnd.choice(AA) for _ in range(n))
    a = [protein(rnd.randint(40, 120)) for _ in range(25)]
    b = []
    for p in a:  # a relative: about 15 % of the residues changed
        b.append("".join(rnd.choice(AA) if rnd.random() < 0.15 else c for c in p))
    c = [protein(rnd.randint(40, 120)) for _ in range(25)]
    a.insert(3, "MKTAYIAKQRXISFVKSHFSRQ")  # holds X: not counted, but in the totals
    a.append("MKT")                       # shorter than one 5-mer window
    files = {"cv_alpha.faa": a, "cv_beta.faa": b, "cv_gamma.faa": c, "cv_alphacopy.faa": a}
    for name, prots in files.items():
        with open(name, "w") as f:
            for i, p in enumerate(prots):
                f.write(">prot%d some protein [Testus organismus]\n" % (i + 1))
                for s in range(0, len(p), 60):
                    f.write(p[s:s + 60].lower() if i % 5 == 4 else p[s:s + 60])
                    f.write("\n")
    return list(files)

def read_fasta(name):
    seqs, cur = [], None
    for line in open(name):
        line = line.strip()
        if line.startswith(">"):
            cur = []
            seqs.append(cur)
        elif cur is not None:
            cur.append(line.upper())
    return ["".join(s) for s in seqs]

def code(word):
    v = 0
    for c in word:
        v = v * 20 + IDX.get(c, 0)
    return v

def main():
    names = make_files()
    c4 = np.zeros(20 ** 4)
    c3 = np.zeros(20 ** 3)
    L = P = 0
    freqs = []
    for name in names:
        cnt = np.zeros(20 ** 5)
        Lg = Pg = 0
        for p in read_fasta(name):
            if len(p) < 5:
                continue
            Lg += len(p)
            Pg += 1
            if any(c in "BJOUXZ" for c in p):
                continue
            for s in range(len(p) - 4):
                cnt[code(p[s:s + 5])] += 1
            for s in range(len(p) - 3):
                c4[code(p[s:s + 4])] += 1
            for s in range(len(p) - 2):
                c3[code(p[s:s + 3])] += 1
        L += Lg
        P += Pg
        freqs.append(cnt / (Lg - 4 * Pg))
    f4 = c4 / (L - 3 * P)
    f3 = c3 / (L - 2 * P)
    codes = np.arange(20 ** 5)
    p0 = f4[codes // 20] * f4[codes % 20 ** 4] / np.where(f3[(codes // 20) % 20 ** 3] > 0,
                                                           f3[(codes // 20) % 20 ** 3], 1)
    vecs = []
    for f in freqs:
        a = np.where(f > 0, (f - p0) / np.where(p0 > 0, p0, 1), 0.0)
        vecs.append((a, int(np.count_nonzero(f)), a.sum(), (a * a).sum()))
    print("# file, then the distance of each pair i > k in the order of the files")
    for n in names:
        print("file", n)
    for i in range(1, len(names)):
        for k in range(i):
            ai, ni, si, qi = vecs[i]
            ak, nk, sk, qk = vecs[k]
            N = ni + nk
            C = ((ai * ak).sum() - si * sk / N) / np.sqrt((qk - sk * sk / N) * (qi - si * si / N))
            print("dist %d %d %.15g" % (i, k, (1 - C) / 2))

main()
