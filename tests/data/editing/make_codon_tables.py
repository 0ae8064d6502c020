# The amino acid of each of the 64 codons under every NCBI translation table
# Biopython knows, in the order AAA, AAC, ..., UUU (A < C < G < U): one line
# per table, "<NCBI number> <64 letters>", '*' for a stop codon.
from Bio.Data import CodonTable
b = "ACGT"
with open("codon_tables.biopython.txt", "w") as out:
    for tid, t in sorted(CodonTable.unambiguous_dna_by_id.items()):
        letters = ""
        for c in (x + y + z for x in b for y in b for z in b):
            letters += "*" if c in t.stop_codons else t.forward_table[c]
        out.write(f"{tid} {letters}\n")
