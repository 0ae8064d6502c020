#!/usr/bin/env python3
"""TN93 distances of unaligned sequences, made without the program:
six sequences of sim_nuc12.fas (S5, S4, S0, S1, S6, S2, of 189, 189, 189,
186, 186 and 186 sites: close relatives, whose pairs have one best
alignment up to where a gap sits in a repeat), every pair aligned by EMBOSS needle 6.6.0 (EDNAFULL: 5 for a
match of A, C, G, T and -4 for a mismatch; gap opening 10, extension 1, end
gaps charged alike), the columns where either row has a gap dropped, and
R's ape 5.7 dist.dna(model = "TN93") of the two gap-free rows (so the base
frequencies are those of the compared sites of the pair). The neighbour-
joining tree of that matrix by ape's nj() and its length follow.

    python3 make_unaligned_tn93.py > unaligned_tn93.tsv

Each pair is aligned in both orders; the script stops when the two orders
give different distances (a tie the program's aligner might break the other
way). More distant members of the family (S11, S8) have several best
alignments with different sites compared, so needle is no oracle for them."""
import itertools
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES = ["S5", "S4", "S0", "S1", "S6", "S2"]


def read_fasta(path):
    seqs, name = {}, None
    for line in open(path):
        line = line.strip()
        if line.startswith(">"):
            name = line[1:].split()[0]
            seqs[name] = ""
        elif name:
            seqs[name] += line.upper()
    return seqs


def needle(a, b):
    with tempfile.TemporaryDirectory() as d:
        for f, s in (("a.fa", a), ("b.fa", b)):
            open(os.path.join(d, f), "w").write(">x\n" + s + "\n")
        subprocess.run(["needle", "-asequence", "a.fa", "-bsequence", "b.fa", "-datafile", "EDNAFULL",
                        "-gapopen", "10", "-gapextend", "1", "-endweight", "-endopen", "10", "-endextend", "1",
                        "-aformat3", "fasta", "-outfile", "out.fa", "-auto"], cwd=d, check=True)
        rows = list(read_fasta(os.path.join(d, "out.fa")).values())
        if len(rows) != 2:  # both named x: read by hand
            rows, cur = [], None
            for line in open(os.path.join(d, "out.fa")):
                if line.startswith(">"):
                    rows.append("")
                else:
                    rows[-1] += line.strip().upper()
        return rows


def tn93(ra, rb):
    keep = [k for k in range(len(ra)) if ra[k] != "-" and rb[k] != "-"]
    x, y = "".join(ra[k] for k in keep), "".join(rb[k] for k in keep)
    r = ('suppressMessages(library(ape)); x <- as.DNAbin(rbind(strsplit("%s", "")[[1]], strsplit("%s", "")[[1]])); '
         'cat(sprintf("%%.12f", dist.dna(x, model = "TN93")[1]))' % (x, y))
    return float(subprocess.run(["Rscript", "-e", r], check=True, capture_output=True, text=True).stdout), len(keep)


seqs = read_fasta(os.path.join(HERE, "sim_nuc12.fas"))
n = len(NAMES)
D = [[0.0] * n for _ in range(n)]
print("# i\tj\tname_i\tname_j\tcompared_sites\tTN93")
for i, j in itertools.combinations(range(n), 2):
    a, b = seqs[NAMES[i]], seqs[NAMES[j]]
    d1, m1 = tn93(*needle(a, b))
    d2, m2 = tn93(*needle(b, a))
    if abs(d1 - d2) > 1e-12 or m1 != m2:
        sys.exit("pair %s %s: the two orders align differently" % (NAMES[i], NAMES[j]))
    D[i][j] = D[j][i] = d1
    print("%d\t%d\t%s\t%s\t%d\t%.12f" % (j, i, NAMES[j], NAMES[i], m1, d1))
rows = ", ".join("c(%s)" % ", ".join("%.12f" % v for v in r) for r in D)
r = ('suppressMessages(library(ape)); m <- rbind(%s); dimnames(m) <- list(c(%s), c(%s)); t <- nj(as.dist(m)); '
     'cat(write.tree(t, digits = 12), "\\n"); cat(sprintf("%%.12f", sum(t$edge.length)), "\\n")'
     % (rows, ", ".join('"%s"' % s for s in NAMES), ", ".join('"%s"' % s for s in NAMES)))
tree, length = subprocess.run(["Rscript", "-e", r], check=True, capture_output=True, text=True).stdout.split()
print("# nj\t" + tree)
print("# length\t" + length)
