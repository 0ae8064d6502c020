# Reads the binary-character NEXUS files (0/1 and R/Y states, as every
# NEXUS road of the program writes them) with Biopython's NEXUS reader and
# keeps what it parsed beside each file in FILE.biopython.tsv: the datatype
# and symbols, then name and characters of each taxon. Run with
# /usr/bin/python3 (Debian python3-biopython 1.80) from this folder.
from Bio.Nexus import Nexus

for f in ["binary3.nex", "binary130.nex", "binary130ry.nex"]:
    nex = Nexus.Nexus(f)
    with open(f + ".biopython.tsv", "w", newline="\n") as out:
        out.write(f"datatype\t{nex.datatype}\t{''.join(nex.symbols)}\n")
        for name in nex.taxlabels:
            out.write(f"{name}\t{nex.matrix[name]}\n")
