#!/bin/sh
# Ordinary sequence files of each kind, for the sequence type that the
# type question proposes after File | Open. Run in this folder; needs
# EMBOSS 6.6 and Biopython. The random DNA differs at each run; the files
# kept here are those of one run.
set -e
# Random DNA (EMBOSS), then N and gaps put in at fixed places.
makenucseq -amount 3 -length 90 -outseq dna.tmp -osformat fasta -auto
/usr/bin/python3 - <<'PY'
from Bio import SeqIO
recs = list(SeqIO.parse("dna.tmp", "fasta"))
out = []
for k, r in enumerate(recs):
    s = list(str(r.seq))
    for i in (5 + k, 40, 41, 77):
        s[i] = "N"
    for i in (20, 21, 22):
        s[i] = "-"
    out.append((f"dna{k + 1}", "".join(s)))
with open("dna_n_gaps.fas", "w") as f:
    for n, s in out:
        f.write(f">{n}\n{s}\n")
# RNA: Biopython's transcription of the same sequences.
from Bio.Seq import Seq
with open("rna.fas", "w") as f:
    for n, s in out:
        f.write(f">{n.replace('dna', 'rna')}\n{Seq(s.replace('-', '')).transcribe()}\n")
# Lower case with every IUPAC ambiguity code.
with open("dna_iupac_lower.fas", "w") as f:
    for n, s in out:
        f.write(f">{n}\n{(s[:30] + 'RYKMSWBDHV' + s[40:]).lower()}\n")
PY
rm dna.tmp
# Amino acids translated by EMBOSS: N gives X, stop codons give '*'.
transeq -sequence dna_n_gaps.fas -frame 1 -outseq protein_x_stop.fas -osformat fasta -auto
# The same in lower case (EMBOSS seqret).
seqret -sequence protein_x_stop.fas -slower -outseq protein_lower.fas -osformat fasta -auto
# Short peptides (angiotensin II, oxytocin, glutathione, bradykinin,
# substance P) and peptides of the letters A, C, G and T alone.
printf '>angiotensin_II\nDRVYIHPF\n>oxytocin\nCYIQNPLCG\n>glutathione\nECG\n>bradykinin\nRPPGFSPFR\n>substance_P\nRPKPQQFFGLM\n' >peptides.fas
printf '>p1\nGATTACA\n>p2\nCAT\n>p3\nACTGCAAGT\n' >peptides_acgt.fas
