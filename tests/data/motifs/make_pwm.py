# Weights, counts and site tests of pwm_sites.fas by independent tools:
# Biopython Bio.motifs (counts, pseudocounted frequencies, log-odds) and
# scipy (chi-square upper tail). Run: /usr/bin/python3 make_pwm.py > pwm_biopython.txt
from Bio import motifs
from Bio.Seq import Seq
from scipy.stats import chi2
seqs = [l.strip().replace('U', 'T') for l in open('pwm_sites.fas') if not l.startswith('>')]
m = motifs.create([Seq(s) for s in seqs])
N, L = len(seqs), len(seqs[0])
for name, bg in (('equal', {'A': .25, 'C': .25, 'G': .25, 'T': .25}),
                 ('user', {'A': .3, 'C': .2, 'G': .2, 'T': .3})):
    pwm = m.counts.normalize(pseudocounts=bg)
    pssm = pwm.log_odds(bg)
    for i in range(L):
        for a in 'ACGT':
            print(name, i + 1, 'U' if a == 'T' else a, int(m.counts[a][i]), '%.10f' % pssm[a][i])
    # Site information content: the log-odds weighted by the counts over N + 1.
    for i in range(L):
        print('ic', name, i + 1, '%.10f' % (sum(pssm[a][i] * m.counts[a][i] for a in 'ACGT') / (N + 1)))
# Chi-square of each site against the overall composition (expected n_j / L).
tot = {a: sum(m.counts[a]) for a in 'ACGT'}
for i in range(L):
    x2 = sum((m.counts[a][i] - tot[a] / L) ** 2 / (tot[a] / L) for a in 'ACGT' if tot[a] > 0)
    print('chisq', i + 1, '%.10f' % x2, '%.10e' % chi2.sf(x2, 3))
