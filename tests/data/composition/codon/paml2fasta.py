# Sequential PAML sequence file (name line, then sequence lines) to FASTA.
import sys
lines = [l.strip() for l in open(sys.argv[1])]
n, L = map(int, lines[0].split()[:2])
out, i = [], 1
for _ in range(n):
    while not lines[i]: i += 1
    name = lines[i]; i += 1; s = ''
    while len(s) < L:
        s += ''.join(lines[i].split()); i += 1
    out.append('>' + name + '\n' + s + '\n')
sys.stdout.write(''.join(out))
