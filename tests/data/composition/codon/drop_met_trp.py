# Removes the in-frame ATG and TGG codons (single-codon amino acids) of each FASTA record.
import sys
name = None
for line in open(sys.argv[1]).read().split('>')[1:]:
    head, *body = line.split('\n')
    s = ''.join(body).upper()
    kept = ''.join(s[i:i+3] for i in range(0, len(s) - len(s) % 3, 3) if s[i:i+3] not in ('ATG', 'TGG'))
    print('>' + head.split()[0]); print(kept)
