#!/bin/sh
# Starts (1-based) of PROSITE-style patterns in globins.fas (seven globins
# from EMBOSS's test data) by EMBOSS fuzzpro, each pattern given beside our
# motif notation; make_motifs_re.py checks the same starts with Python re.
# Run: sh make_motifs.sh > motif_fuzzpro.txt
while IFS='|' read -r ours prosite; do
  fuzzpro -sequence globins.fas -pattern "$prosite" -rformat excel -outfile stdout -auto 2>/dev/null |
    awk -v m="$ours" '$1 != "SeqName" && NF > 2 {print m, $1, $2}'
done <<'PAT'
N{P}[ST]{P}|N-{P}-[ST]-{P}
G{EDRKHPFYW}xx[STAGCN]{P}|G-{EDRKHPFYW}-x(2)-[STAGCN]-{P}
LxxLL|L-x(2)-L-L
HxxxK|H-x(3)-K
AA|A-A
K[KR]x{P}|K-[KR]-x-{P}
PAT
