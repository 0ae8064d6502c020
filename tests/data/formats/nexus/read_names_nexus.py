# names.nex.biopython.tsv: how Biopython 1.80 (Debian python3-biopython)
# reads names.nex, the NEXUS file our writer writes for names with quotes,
# blanks, brackets, punctuation and letters beyond ASCII
# (tests/formats/NexusNames_test.cpp writes it with ORVAK_WRITE_FIXTURE=1):
#   cd tests/data/formats/nexus && /usr/bin/python3 read_names_nexus.py
# One line per record: the name as Biopython read it, a tab, the sequence.
from Bio import AlignIO

with open("names.nex.biopython.tsv", "w", encoding="utf-8", newline="\n") as out:
    for r in AlignIO.read("names.nex", "nexus"):
        out.write(f"{r.id}\t{r.seq}\n")
