# Parsimony-informative sites of an ingroup plus one candidate outgroup, for
# the Info_site column of the best-outgroup report (BestOutgroup_test.cpp,
# ParsimonyColumnCountsInformativeSitesOfIngroupPlusCandidate):
#   /usr/bin/python3 tests/data/trees/outgroup_informative_sites.py
# A site is parsimony-informative when at least two character states each
# occur in at least two sequences there (Fitch 1977; Swofford's PAUP*
# definition); gaps and ambiguity codes are no state.
import numpy as np

rng = np.random.default_rng(20261216)


def alignment(alpha, extra, nseq, nsite, rate):
    base = rng.choice(list(alpha), nsite)
    seqs = []
    for _ in range(nseq):
        s = base.copy()
        for k in range(nsite):
            u = rng.random()
            if u < rate:
                s[k] = rng.choice(list(alpha))
            elif u < rate + 0.06:
                s[k] = rng.choice(list(extra))
        seqs.append("".join(s))
    return seqs


def informative(seqs, alpha):
    a = np.array([list(s) for s in seqs])
    n = 0
    for col in a.T:
        counts = np.array([(col == c).sum() for c in alpha])
        n += int((counts >= 2).sum() >= 2)
    return n


for alpha, extra, label in (("ACGU", "-N?", "nucleotide"), ("ARNDCQEGHILKMFPSTWYV", "-XB", "amino acid")):
    seqs = alignment(alpha, extra, 9, 40, 0.35)
    ingroup, cands = seqs[:6], seqs[6:]
    print(label)
    for s in seqs:
        print('  "%s",' % s)
    print("  ingroup alone:", informative(ingroup, alpha))
    print("  with each candidate:", [informative(ingroup + [c], alpha) for c in cands])
    # Resolved sites: a state in every one of the nine sequences.
    keep = [k for k in range(len(seqs[0])) if all(s[k] in alpha for s in seqs)]
    res = ["".join(s[k] for k in keep) for s in seqs]
    print("  resolved sites:", len(keep), "with each candidate:",
          [informative(res[:6] + [c], alpha) for c in res[6:]])
