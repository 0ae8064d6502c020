# Site-specific base percentages (A, G, C, U among the sequences with a base
# at the site) and the Shannon entropy in bits (scipy.stats.entropy, base 2)
# of ape's woodmouse alignment, for every site that is polymorphic or holds
# a symbol other than a base; rows as the report prints them.
#
#   cd tests/data/composition/nucleotide && /usr/bin/python3 sitefreq_woodmouse.py > woodmouse_sitefreq.txt
import numpy as np
from Bio import SeqIO
from scipy.stats import entropy

seqs = [str(r.seq).upper() for r in SeqIO.parse('woodmouse.fas', 'fasta')]
for j in range(len(seqs[0])):
    col = [s[j] for s in seqs]
    c = np.array([col.count(b) for b in 'AGCT'], dtype=float)
    if (c > 0).sum() < 2 and c.sum() == len(col):
        continue
    pct = 100 * c / c.sum()
    print('%5d' % (j + 1) + ''.join('%8.3f' % v for v in pct) + '%9.5f' % entropy(c, base=2))
