# Reads with Biopython the files File | Save or Convert wrote from rna4.fas
# (orvak_rna4.fas, .phy and .nex, saved in the program's window) and keeps
# what it parsed beside each file: name, letters and, for NEXUS, the
# molecule type.  Run with /usr/bin/python3 (Biopython 1.80) from this
# folder.
from Bio import AlignIO

for f, fmt in [("orvak_rna4.fas", "fasta"), ("orvak_rna4.phy", "phylip"), ("orvak_rna4.nex", "nexus")]:
    with open(f + ".biopython.tsv", "w", newline="\n") as out:
        for r in AlignIO.read(f, fmt):
            out.write(f"{r.id}\t{r.seq}\t{r.annotations.get('molecule_type', '')}\n")
