#!/usr/bin/python3
"""Writes karlin_blast.tsv: lambda, K and H that NCBI BLAST+ (Debian
ncbi-blast+ 2.12.0) computes for ungapped scoring schemes.

BLAST computes the ungapped parameters from the query's residue composition
against its standard background. A query whose composition is exactly the
background makes both sides the published background frequencies: for
proteins those of Robinson & Robinson (1991) below, for nucleotides the
uniform ones. The full-precision values come from the XML report
(Statistics_lambda, Statistics_kappa, Statistics_entropy); the matrices are
the ones BLAST reads (Debian ncbi-data, /usr/share/ncbi/data).

Commands, per matrix M and per reward R / penalty P:
  blastp -query query.fa -subject subj.fa -ungapped -comp_based_stats 0 \
         -seg no -matrix M -outfmt 5
  blastn -task blastn -query nq.fa -subject ns.fa -ungapped -dust no \
         -reward R -penalty P -outfmt 5

Run from this folder:  python3 make_karlin_blast.py > karlin_blast.tsv
"""
import os
import random
import re
import subprocess
import tempfile

AA = "ARNDCQEGHILKMFPSTWYV"
ROBINSON = [0.07805, 0.05129, 0.04487, 0.05364, 0.01925, 0.04264, 0.06295, 0.07377, 0.02199, 0.05142,
            0.09019, 0.05744, 0.02243, 0.03856, 0.05203, 0.07120, 0.05841, 0.01330, 0.03216, 0.06441]
MATRICES = ["BLOSUM45", "BLOSUM62", "BLOSUM80", "PAM30", "PAM70", "PAM250"]
NUC = [(1, -1), (1, -2), (1, -3), (1, -4), (2, -3)]


def fasta(path, seq):
    with open(path, "w") as f:
        f.write(">q\n" + "\n".join(seq[i:i + 60] for i in range(0, len(seq), 60)) + "\n")


def stats(cmd):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    get = lambda tag: re.search("<Statistics_%s>([^<]+)<" % tag, out).group(1)
    return get("lambda"), get("kappa"), get("entropy")


def triangle(name):
    rows, head = {}, None
    for line in open("/usr/share/ncbi/data/" + name):
        if line.startswith("#") or not line.strip():
            continue
        f = line.split()
        if head is None:
            head = f
            continue
        rows[f[0]] = dict(zip(head, map(int, f[1:])))
    return ",".join(str(rows[a][b]) for i, a in enumerate(AA) for b in AA[:i + 1])


def main():
    tmp = tempfile.mkdtemp()
    rnd = random.Random(1)
    query = "".join(a * round(f * 100000) for a, f in zip(AA, ROBINSON))
    query = "".join(rnd.sample(query, len(query)))
    fasta(os.path.join(tmp, "query.fa"), query)
    fasta(os.path.join(tmp, "subj.fa"), "MKVLAAGIVGLLLAAPAAQA")
    nq = "".join(rnd.sample("ACGT" * 25000, 100000))
    fasta(os.path.join(tmp, "nq.fa"), nq)
    fasta(os.path.join(tmp, "ns.fa"), "ACGTACGGTACCATGACGATTACGGACTTAGGCA")
    print("# lambda, K and H of NCBI BLAST+ 2.12.0 for ungapped scoring schemes; made by make_karlin_blast.py")
    print("# freq\tname\tfrequencies in the order " + AA)
    print("freq\tRobinson\t" + ",".join("%.5f" % f for f in ROBINSON))
    print("# aa\tmatrix\tlambda\tK\tH\tlower triangle over " + AA)
    for m in MATRICES:
        lam, k, h = stats(["blastp", "-query", tmp + "/query.fa", "-subject", tmp + "/subj.fa", "-ungapped",
                           "-comp_based_stats", "0", "-seg", "no", "-matrix", m, "-outfmt", "5"])
        print("\t".join(["aa", m, lam, k, h, triangle(m)]))
    print("# nuc\treward,penalty\tlambda\tK\tH\t(uniform base frequencies)")
    for r, p in NUC:
        lam, k, h = stats(["blastn", "-task", "blastn", "-query", tmp + "/nq.fa", "-subject", tmp + "/ns.fa",
                           "-ungapped", "-dust", "no", "-reward", str(r), "-penalty", str(p), "-outfmt", "5"])
        print("\t".join(["nuc", "%d,%d" % (r, p), lam, k, h]))


main()
