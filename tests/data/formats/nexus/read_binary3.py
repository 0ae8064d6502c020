# Reads binary3.nex (binary characters as every NEXUS road of the program
# writes them) with Biopython's NEXUS reader and keeps what it parsed in
# binary3.nex.biopython.tsv: the datatype, then name and characters of each
# taxon. Run with /usr/bin/python3 (Biopython 1.80) from this folder.
from Bio.Nexus import Nexus

nex = Nexus.Nexus("binary3.nex")
with open("binary3.nex.biopython.tsv", "w", newline="\n") as out:
    out.write(f"datatype\t{nex.datatype}\t{''.join(nex.symbols)}\n")
    for name in nex.taxlabels:
        out.write(f"{name}\t{nex.matrix[name]}\n")
