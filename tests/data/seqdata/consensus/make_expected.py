#!/usr/bin/python3
# The consensus the tests expect of two.fas and five.fas, by Biopython
# (1.80): at a site where some sequence has A, C, G or T, the majority base
# of dumb_consensus (gaps left out); at a site where none has one, the
# majority of gap_consensus over gaps, N and '?' (a tie gives N). A site
# where Biopython has no single answer (a tie of bases, or bases beside N
# or '?', which dumb_consensus counts as letters) is written '*' and not
# compared. Run from this folder: /usr/bin/python3 make_expected.py > expected.txt
import warnings
warnings.simplefilter("ignore")
from Bio import AlignIO
from Bio.Align import AlignInfo

for name in ("two.fas", "five.fas"):
    aln = AlignIO.read(name, "fasta")
    info = AlignInfo.SummaryInfo(aln)
    dumb = info.dumb_consensus(threshold=0.0, ambiguous="*")
    gapc = info.gap_consensus(threshold=0.0, ambiguous="N")
    out = []
    for i in range(aln.get_alignment_length()):
        col = aln[:, i]
        if any(c in "ACGT" for c in col):
            out.append(dumb[i] if all(c in "ACGT-" for c in col) and dumb[i] in "ACGT" else "*")
        else:
            out.append("N" if gapc[i] == "?" else gapc[i])
    print(name, "".join(out))
