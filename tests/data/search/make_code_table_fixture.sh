#!/bin/sh
# Makes fuzznuc_code_table.txt: for every nucleotide letter M of a pattern
# (A C G T and the eleven ambiguity codes), the letters S that EMBOSS
# fuzznuc (6.6.0, Debian package emboss) matches with it when a sequence
# holds S: pattern GGMGG against the fifteen sequences GGGSGGG. One line
# per pattern letter: M, then the matched sequence letters, sorted.
#   sh make_code_table_fixture.sh
set -e
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
codes="A C G T R Y S W K M B D H V N"
for c in $codes; do printf ">s%s\nGGG%sGGG\n" "$c" "$c"; done > "$tmp/codes.fas"
for m in $codes; do
  printf "%s" "$m"
  fuzznuc -sequence "$tmp/codes.fas" -pattern "GG${m}GG" -rformat excel -outfile stdout -auto |
    awk 'NR > 1 && $1 != "SeqName" { print substr($1, 2) }' | sort -u | tr '\n' ' ' | sed 's/^/ /; s/ $//'
  echo
done > fuzznuc_code_table.txt
