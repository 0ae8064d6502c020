# Codon differences between the aligned sequences of stops.fasta, classed
# with Biopython's standard code. stops.fasta is ours: five 30-codon genes
# of sense codons with a few random one-site changes each (Python's random,
# seed 11), then stop codons placed at codons 5 (TAC/TAA/TAG/CAA), 12
# (TGG/TGA/AGA), 20 (TAG against a gap codon) and 25 (TAG/TGA):
#   cd tests/data/codonsubst && /usr/bin/python3 codondiff_stops.py > codondiff_stops.txt
# pair I J (1-based) then: identical codons, the 7 synonymous and the 7
# nonsynonymous counts by differing sites in the order 100 010 001 110 101
# 011 111. A codon pair with a stop codon in either sequence is no
# substitution between amino acids and is left out, as is a gap codon
# against a codon (an indel).
from Bio.Seq import Seq

seqs = []
for line in open('stops.fasta'):
    line = line.strip()
    if line.startswith('>'):
        seqs.append('')
    elif line:
        seqs[-1] += line.upper()
order = ['100', '010', '001', '110', '101', '011', '111']
n = len(seqs)
for i in range(n):
    for j in range(i + 1, n):
        same, syn, non = 0, [0] * 7, [0] * 7
        for k in range(0, len(seqs[i]) // 3 * 3, 3):
            c1, c2 = seqs[i][k:k + 3], seqs[j][k:k + 3]
            if c1 == c2:
                same += 1
                continue
            if '-' in c1 + c2:
                continue
            a1, a2 = str(Seq(c1).translate()), str(Seq(c2).translate())
            if '*' in (a1, a2):
                continue
            pat = ''.join('0' if x == y else '1' for x, y in zip(c1, c2))
            (syn if a1 == a2 else non)[order.index(pat)] += 1
        print('pair', i + 1, j + 1, same, ' '.join(map(str, syn)), ' '.join(map(str, non)))
