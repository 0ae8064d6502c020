#!/usr/bin/env python3
# Makes lysozyme_small.fas and abglobin.fas from PAML's example data
# (Debian paml: /usr/lib/paml/data/lysozymeSmall.nuc, abglobin.nuc) and
# collects the per-pair LPB93 lines of PAML 4.9j yn00 into yn00_lpb93.txt.
# Run in tests/data/distance: python3 make_yn00_lpb93.py
import os, re, shutil, subprocess, tempfile

DATA = '/usr/lib/paml/data'

def read_sequential(path):
    lines = open(path).read().replace('\r', '').split('\n')
    n, L = (int(x) for x in lines[0].split()[:2])
    names, seqs = [], []
    for l in lines[1:]:
        s = l.strip()
        if not s:
            continue
        if seqs and len(seqs[-1]) < L and re.fullmatch(r'[ACGT ]+', s):
            seqs[-1] += s.replace(' ', '')
        else:
            names.append(s)
            seqs.append('')
    return names, seqs

def read_interleaved_dots(path, n):
    lines = open(path).read().replace('\r', '').split('\n')
    names = [l.strip() for l in lines[2:2 + n]]
    rows = [l for l in lines[2 + n:] if l.strip() and not re.match(r'^\d+\s*$', l.strip())]
    seqs = [''] * n
    for k, l in enumerate(rows):
        seqs[k % n] += l.replace(' ', '').replace('\t', '')
    return names, [''.join(seqs[0][j] if c == '.' else c for j, c in enumerate(s)) for s in seqs]

def write_fasta(path, names, seqs):
    with open(path, 'w') as f:
        for a, b in zip(names, seqs):
            f.write('>' + a + '\n' + b + '\n')

write_fasta('lysozyme_small.fas', *read_sequential(f'{DATA}/lysozymeSmall.nuc'))
write_fasta('abglobin.fas', *read_interleaved_dots(f'{DATA}/abglobin.nuc', 5))

out = ['# PAML 4.9j yn00 (Debian paml, /usr/lib/paml/bin/yn00) on PAML\'s lysozymeSmall.nuc and abglobin.nuc',
       '# (the files behind lysozyme_small.fas and abglobin.fas), control file:',
       '#   seqfile = seq.nuc / outfile = yn / verbose = 0 / icode = 0 / weighting = 0 / commonf3x4 = 0',
       '# command: yn00 yn00.ctl; lines taken from the LWL85, LPB93 & LWLm section by make_yn00_lpb93.py:',
       '# i j L0 L2 L4 Ns0 Ns2 Ns4 Nv0 Nv2 Nv4 A0 A2 A4 B0 B2 B4 dS(LPB93) dN(LPB93), 0-based sequence numbers']
for f in ['lysozymeSmall', 'abglobin']:
    out.append('# ' + f)
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(f'{DATA}/{f}.nuc', os.path.join(d, 'seq.nuc'))
        open(os.path.join(d, 'yn00.ctl'), 'w').write(
            'seqfile = seq.nuc\noutfile = yn\nverbose = 0\nicode = 0\nweighting = 0\ncommonf3x4 = 0\n')
        subprocess.run(['/usr/lib/paml/bin/yn00', 'yn00.ctl'], cwd=d, check=True, capture_output=True)
        cur = None
        for line in open(os.path.join(d, 'yn')):
            m = re.match(r'^(\d+) \(.*\) vs\. (\d+) \(', line)
            if m:
                cur = [int(m.group(1)) - 1, int(m.group(2)) - 1]
                continue
            if cur is None:
                continue
            for key in ['L(i):', 'Ns(i):', 'Nv(i):', 'A(i):', 'B(i):']:
                if line.startswith(key):
                    cur += [float(x) for x in line[len(key):].split('sum=')[0].split()]
            if line.startswith('LPB93:'):
                v = re.findall(r'[-\d.]+', line[len('LPB93:'):])
                cur += [float(v[0]), float(v[1])]
                out.append(' '.join(str(x) for x in cur))
                cur = None
open('yn00_lpb93.txt', 'w').write('\n'.join(out) + '\n')
