#!/usr/bin/python3
"""Effective number of codons (Nc) of the real genes of gbbct1_cds.fasta and
lysozyme.fasta, for the Nc command's table (tests/codonusage).

EMBOSS chips and codonW compute Wright's (1990) Nc; the command computes the
improved Nc of Sun, Yang and Xia (2013, Mol. Biol. Evol. 30:191-196), which
neither tool offers. So this script counts the codons of each gene itself
(standard code; codons of A, C, G, T/U only; an incomplete last codon
ignored) and:

1. computes Wright's Nc from those counts (F = (n sum p^2 - 1)/(n - 1) per
   amino acid with n >= 2, F = 0 left out, class means of the 2-, 3-, 4- and
   6-fold amino acids, Nc = 2 + 9/F2 + 1/F3 + 5/F4 + 3/F6, F3 = (F2 + F4)/2
   when missing) and stops unless that equals the chips values kept in
   gbbct1.chips and lysozyme.chips (3 decimals) and codonW's ENc
   (`codonw FILE -enc -nomenu -silent -noblk`, 2 decimals): the counts are
   the tools' counts;
2. computes Sun et al.'s Nc from the same counts: six-codon amino acids split
   into a 2-fold and a 4-fold family (Leu UUR + CUN, Ser AGY + UCN,
   Arg AGR + CGN), a pseudocount added to every codon, a family entering when
   its total (with pseudocounts) exceeds its number of codons, F = sum p^2
   (or Wright's estimator, not below 1/k), class means weighted by the family
   totals (or plain), Nc = 2 + 12/F2 + 1/F3 + 8/F4, a class without data
   estimated from the others (their equation 7, weighted by the classes'
   totals).

Run in tests/data/composition/codon:
    /usr/bin/python3 make_nc_fixture.py > nc_sun.txt
Output: one line per gene: file, name, Nc with the command's defaults
(pseudocount 1, F = sum p^2, weighted) and Nc with pseudocount 0, Wright's
F and plain means; "NA" where no family enters.
"""
import subprocess
import sys

BASES = "ACGT"
AA = "KNKNTTTTRSRSIIMIQHQHPPPPRRRRLLLLEDEDAAAAGGGGVVVV*Y*YSSSS*CWCLFLF"


def codon_index(c):
    return 16 * BASES.index(c[0]) + 4 * BASES.index(c[1]) + BASES.index(c[2])


def read_fasta(path):
    names, seqs = [], []
    for line in open(path):
        line = line.strip()
        if line.startswith(">"):
            names.append(line[1:].split()[0])
            seqs.append("")
        elif line:
            seqs[-1] += line.upper().replace("U", "T")
    return names, seqs


def counts_of(seq):
    c = [0] * 64
    for i in range(0, len(seq) - 2, 3):
        cod = seq[i:i + 3]
        if all(b in BASES for b in cod):
            c[codon_index(cod)] += 1
    return c


def codons_of(aa):
    return [i for i in range(64) if AA[i] == aa]


def wright(c):
    F = {2: [], 3: [], 4: [], 6: []}
    for aa in set(AA) - {"*", "M", "W"}:
        idx = codons_of(aa)
        n = sum(c[i] for i in idx)
        if n < 2:
            continue
        s = sum((c[i] / n) ** 2 for i in idx)
        f = (n * s - 1) / (n - 1)
        if f > 0:
            F[len(idx)].append(f)
    m = {k: sum(v) / len(v) for k, v in F.items() if v}
    if 2 not in m or 4 not in m or 6 not in m:
        return None
    if 3 not in m:
        m[3] = (m[2] + m[4]) / 2
    return 2 + 9 / m[2] + 1 / m[3] + 5 / m[4] + 3 / m[6]


def families():
    fam = []
    for aa in sorted(set(AA) - {"*", "M", "W"}):
        idx = codons_of(aa)
        if len(idx) == 6:
            # the 2-codon block is the one whose first base differs
            first = {}
            for i in idx:
                first.setdefault(i // 16, []).append(i)
            fam.extend(first.values())
        else:
            fam.append(idx)
    return fam


def sun(c, pseudo, ncx, weighted):
    S, N1 = 61, 2
    K = {2: 0, 3: 0, 4: 0}
    num = {2: 0, 3: 0, 4: 0}
    sumF = {2: 0.0, 3: 0.0, 4: 0.0}
    sumW = {2: 0.0, 3: 0.0, 4: 0.0}
    sumWF = {2: 0.0, 3: 0.0, 4: 0.0}
    for idx in families():
        k = len(idx)
        K[k] += 1
        cnt = [c[i] + pseudo for i in idx]
        n = sum(cnt)
        if not n > k:
            continue
        s = sum((x / n) ** 2 for x in cnt)
        f = s if ncx else max((n * s - 1) / (n - 1), 1 / k)
        num[k] += 1
        sumF[k] += f
        sumW[k] += n
        sumWF[k] += n * f
    have = [k for k in (2, 3, 4) if num[k] > 0]
    if not have:
        return None
    Fbar = {k: (sumWF[k] / sumW[k] if weighted else sumF[k] / num[k]) for k in have}
    if len(have) == 3:
        return N1 + sum(K[k] / Fbar[k] for k in have)
    Ktot = sum(K.values())
    D = S - N1 - Ktot
    est = {k: N1 + Ktot + D * (1 / Fbar[k] - 1) / (k - 1) for k in have}
    return sum(est[k] * sumW[k] for k in have) / sum(sumW[k] for k in have)


def chips_values(path):
    return [float(line.split("=")[1]) for line in open(path) if "Nc =" in line]


def codonw_values(fasta):
    import os
    import shutil
    import tempfile
    d = tempfile.mkdtemp()
    shutil.copy(fasta, d)
    subprocess.run(["codonw", os.path.basename(fasta), "-enc", "-nomenu", "-silent", "-noblk"], cwd=d,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = open(os.path.join(d, os.path.splitext(os.path.basename(fasta))[0] + ".out")).read().splitlines()[1:]
    shutil.rmtree(d)
    return [None if "*" in line.split("\t")[1] else float(line.split("\t")[1]) for line in out if line.strip()]


def main():
    for fasta, chips in (("gbbct1_cds.fasta", "gbbct1.chips"), ("lysozyme.fasta", "lysozyme.chips")):
        names, seqs = read_fasta(fasta)
        want = chips_values(chips)
        cw = codonw_values(fasta)
        for name, seq, w, v in zip(names, seqs, want, cw):
            c = counts_of(seq)
            ours = wright(c)
            if ours is not None and abs(ours - w) > 0.0005:
                sys.exit(f"{name}: Wright's Nc {ours:.3f} from the counts, chips {w}")
            if ours is not None and v is not None and abs(ours - v) > 0.005:
                sys.exit(f"{name}: Wright's Nc {ours:.3f} from the counts, codonW {v}")
            a = sun(c, 1.0, True, True)
            b = sun(c, 0.0, False, False)
            fmt = lambda x: "NA" if x is None else f"{x:.6f}"
            print(f"{fasta}\t{name}\t{fmt(a)}\t{fmt(b)}")


main()
