#!/usr/bin/python3
"""Every CDS of a GenBank file cut with Biopython (SeqIO.parse and
location.extract), for bench/genbank_road.sh. Prints the count."""
import sys
from Bio import SeqIO
n = 0
for rec in SeqIO.parse(sys.argv[1], "genbank"):
    for f in rec.features:
        if f.type == "CDS":
            f.location.extract(rec.seq)
            n += 1
print(n)
