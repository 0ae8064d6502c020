#!/bin/sh
# Makes woodmouse_seqboot3.phy, the multi-set fixture of the trees-for-
# several-data-sets tests (run in tests/data/trees/multiset):
#   sh make_multiset_fixture.sh
# PHYLIP 3.697 (Debian phylip) seqboot, in a private folder, menu answered
# on standard input: 3 bootstrap replicates (seed 4321) of the first 8
# sequences of ../woodmouse_clean.phy (ape's woodmouse alignment, columns
# with anything but A, C, G, T removed), written one data set after the
# other in PHYLIP sequential form (I: not interleaved).
set -e
dir=$(mktemp -d)
{ echo "8 910"; sed -n 2,9p ../woodmouse_clean.phy; } > "$dir/infile"
cd "$dir"
printf 'R\n3\nI\nY\n4321\n' | /usr/lib/phylip/bin/seqboot > /dev/null
cd - > /dev/null
cp "$dir/outfile" woodmouse_seqboot3.phy
rm -rf "$dir"
