# The same starts as motif_fuzzpro.txt by Python re (a lookahead finds
# overlapping occurrences). Run: /usr/bin/python3 make_motifs_re.py
# (prints nothing when re agrees with fuzzpro).
import re
seqs, name = {}, None
for l in open('globins.fas'):
    l = l.strip()
    if l.startswith('>'):
        name = l[1:]; seqs[name] = ''
    else:
        seqs[name] += l
want = sorted(tuple(l.split()) for l in open('motif_fuzzpro.txt'))
got = []
for m in sorted({w[0] for w in want} | {'K[KR]x{P}'}):
    rx = m.replace('x', '.').replace('{', '[^').replace('}', ']')
    for n, s in seqs.items():
        got += [(m, n, str(k.start() + 1)) for k in re.finditer('(?=' + rx + ')', s)]
got.sort()
if got != want:
    print('re and fuzzpro differ:', set(got) ^ set(want))
