#!/usr/bin/python3
"""Makes the pairwise-alignment fixtures of tests/data/alignment/ with
EMBOSS needle (Debian package emboss): for every case the two sequences,
the scoring, the score needle reports and the two aligned rows, together
with the exact needle command that produced them.

End gaps are charged like internal gaps (-endweight with the same open and
extension), which is how the system's aligner is always called.

Run from the repository root:  python3 tools/make_alignment_fixtures.py
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "alignment", "needle_cases.tsv")


def globin(name):
    seqs, cur = {}, None
    for line in open(os.path.join(HERE, "..", "tests", "data", "alignment", "globins.fasta")):
        if line.startswith(">"):
            cur = line[1:].split()[0]
            seqs[cur] = ""
        else:
            seqs[cur] += line.strip()
    return seqs[name]


# name, matrix (EMBOSS data file), gap open, gap extension, sequence A, sequence B, alignment unique?
CASES = [
    ("hbb_hba_blosum62", "EBLOSUM62", 10, 1, globin("HBB_HUMAN"), globin("HBA_HUMAN"), False),
    ("hbb_myg_blosum62_20_2", "EBLOSUM62", 20, 2, globin("HBB_HUMAN"), globin("MYG_PHYCA"), False),
    ("hba_lgb2_pam250", "EPAM250", 12, 3, globin("HBA_HORSE"), globin("LGB2_LUPLU"), False),
    ("glb5_myg_blosum45", "EBLOSUM45", 15, 2, globin("GLB5_PETMA"), globin("MYG_PHYCA"), False),
    ("dna_insert_iub", "EDNAFULL", 10, 1, "AAAACCCCGGGGAAAACCCC", "AAAACCCCTTTTTGGGGAAAACCCC", True),
    ("dna_mismatch_iub", "EDNAFULL", 16, 4, "ACGTTGCAACGTAGCTAGCTTAGC", "ACGATGCAACTAGCTAGGCTTAGCA", False),
    ("dna_leading_gap_iub", "EDNAFULL", 10, 1, "GGGGGACGTACGTACGT", "ACGTACGTACGT", True),
]


def run_needle(name, matrix, go, ge, a, b):
    with tempfile.TemporaryDirectory() as d:
        fa, fb, fo = (os.path.join(d, x) for x in ("a.fa", "b.fa", "out.needle"))
        open(fa, "w").write(">A\n%s\n" % a)
        open(fb, "w").write(">B\n%s\n" % b)
        cmd = ["needle", "-asequence", "a.fa", "-bsequence", "b.fa", "-datafile", matrix, "-gapopen", str(go),
               "-gapextend", str(ge), "-endweight", "-endopen", str(go), "-endextend", str(ge),
               "-aformat3", "fasta", "-outfile", "out.needle", "-auto"]
        subprocess.run(cmd, cwd=d, check=True)
        text = open(fo).read()
    # The fasta output has no score: run once more in the default format.
    with tempfile.TemporaryDirectory() as d:
        open(os.path.join(d, "a.fa"), "w").write(">A\n%s\n" % a)
        open(os.path.join(d, "b.fa"), "w").write(">B\n%s\n" % b)
        cmd2 = cmd[:-5] + ["-outfile", "out.txt", "-auto"]
        subprocess.run(cmd2, cwd=d, check=True)
        score = [l for l in open(os.path.join(d, "out.txt")) if l.startswith("# Score:")][0].split()[2]
    rows, cur = [], None
    for line in text.splitlines():
        if line.startswith(">"):
            rows.append("")
        elif rows:
            rows[-1] += line.strip()
    return " ".join(cmd2), score, rows[0], rows[1]


def main():
    lines = ["# Pairwise global alignments by EMBOSS needle 6.6.0 (tools/make_alignment_fixtures.py).",
             "# name\tmatrix\tgapopen\tgapextend\tseqA\tseqB\tscore\tunique\talignedA\talignedB\tcommand"]
    for name, matrix, go, ge, a, b, unique in CASES:
        cmd, score, ra, rb = run_needle(name, matrix, go, ge, a, b)
        lines.append("\t".join([name, matrix, str(go), str(ge), a, b, score, "1" if unique else "0", ra, rb, cmd]))
    open(OUT, "w", newline="\n").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
