#!/bin/sh
# Makes iupac_srna.fas and iupac_srna_fuzznuc.txt: six short made-up RNA
# sequences (random bases, seed 11, with motif sites and ambiguity codes
# planted), and the hits of EMBOSS fuzznuc (6.6.0, Debian package emboss)
# for the patterns GCCRY, GCNAWC and CCHDB, one line per hit: pattern,
# sequence name, start (counted from 1). A code of the pattern matches in
# a sequence its bases, itself and every code whose bases are among its
# own (N any code, H the codes Y, W and M); the planted sites hold such
# codes and codes that reach beyond the pattern's (N against Y, S against
# H), which fuzznuc does not match.
#   sh make_iupac_fixture.sh
# The sequences are checked to hold no stretch where a concrete pattern of
# either motif overlaps itself: fuzznuc reports such overlaps, the exact
# match (one left-to-right search per pattern) does not.
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import itertools, random
random.seed(11)
plant = ["GCCAC", "GCCGU", "GCCRY", "GCCAY", "GCNAWC", "GCAAUC", "GCGUAC", "GCCGUGCC", "GCCRN", "GCUAUC",
         "GCRAWC", "GCBAUC", "GCDAMC", "CCYRK", "CCMRS", "CCSRK", "CCHDN", "CCWVB"]
seqs = []
for i in range(6):
    s = "".join(random.choice("ACGU") for _ in range(random.randint(60, 150)))
    for p in random.sample(plant, 6):
        k = random.randint(0, len(s))
        s = s[:k] + p + s[k:]
    seqs.append(s)
seqs[0] = "GCCAU" + seqs[0]            # a hit at the first site
seqs[5] = seqs[5] + "GCUAAC"           # and one at the last
bases = {"A": "A", "C": "C", "G": "G", "U": "U", "R": "AG", "Y": "CU", "S": "CG", "W": "AU", "K": "GU",
         "M": "AC", "B": "CGU", "D": "AGU", "H": "ACU", "V": "ACG", "N": "ACGU"}
site = {c: "".join(k for k in bases if set(bases[k]) <= set(bases[c])) for c in bases}
for motif in ("GCCRY", "GCNAWC", "CCHDB"):
    for p in itertools.product(*[site[c] for c in motif]):
        pat = "".join(p)
        for s in seqs:
            starts = [i for i in range(len(s)) if s.startswith(pat, i)]
            assert all(b - a >= len(pat) for a, b in zip(starts, starts[1:])), (motif, pat)
with open("iupac_srna.fas", "w") as f:
    for i, s in enumerate(seqs):
        f.write(f">srna{i + 1}\n{s}\n")
PY
: > iupac_srna_fuzznuc.txt
for pat in GCCRY GCNAWC CCHDB; do
  fuzznuc -sequence iupac_srna.fas -pattern "$pat" -rformat excel -outfile stdout -auto |
    awk -v p="$pat" 'NR > 1 && $1 != "SeqName" { print p, $1, $2 }' >> iupac_srna_fuzznuc.txt
done
