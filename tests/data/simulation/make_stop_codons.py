# Stop codons of NCBI tables 1, 2 and 11 from Biopython, in codon-index
# order (A C G U at each site, first site slowest), U for T.
# Made with: /usr/bin/python3 make_stop_codons.py > stop_codons.txt
from Bio.Data import CodonTable
for t in (1, 2, 11):
    stops = CodonTable.unambiguous_dna_by_id[t].stop_codons
    order = [a + b + c for a in "ACGT" for b in "ACGT" for c in "ACGT"]
    print(t, " ".join(c.replace("T", "U") for c in order if c in stops))
