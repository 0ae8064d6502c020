#!/bin/sh
# The oracle of the consensus of trees from several distance matrices, made
# with PHYLIP 3.697 (Debian phylip, /usr/lib/phylip/bin); run in
# tests/data/trees/usertrees:
#   sh make_consensus_fixture.sh
# prim9_boot10.dist: 10 bootstrap replicates (seqboot, seed 41) of the nine
# primate sequences of examples/SampleMtPrimates.fas (888 sites), each as
# a Jukes-Cantor matrix (dnadist: D twice).
# prim9_boot10_consense.txt: consense's outfile for the neighbour-joining
# trees of those matrices (neighbor, input order jumbled, seed 5): every
# group with the number of the 10 trees that hold it.
set -e
here=$(pwd)
d=$(mktemp -d)
awk '/^>/ { if (s != "") print s; n++; s = sprintf("%-10s", substr($0, 2, 10)); next }
     { s = s $0 } END { print s }' ../../../../examples/SampleMtPrimates.fas > "$d/seqs"
(echo "9 888"; cat "$d/seqs") > "$d/infile"
cd "$d"
printf 'R\n10\nY\n41\n' | /usr/lib/phylip/bin/seqboot > /dev/null
mv outfile infile
printf 'M\nD\n10\nY\n' | /usr/lib/phylip/bin/dnadist > /dev/null
cp outfile "$here/prim9_boot10.dist"
mv outfile infile
printf 'M\n10\n5\nY\n' | /usr/lib/phylip/bin/neighbor > /dev/null
rm outfile
mv outtree intree
printf 'Y\n' | /usr/lib/phylip/bin/consense > /dev/null
cp outfile "$here/prim9_boot10_consense.txt"
cd "$here"
rm -rf "$d"
