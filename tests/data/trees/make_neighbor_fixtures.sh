#!/bin/sh
# Makes the PHYLIP neighbor fixtures of the neighbour-joining and UPGMA
# tests (run in tests/data/trees after make_disttree_fixtures.R):
#   sh make_neighbor_fixtures.sh
# PHYLIP 3.697 from Debian (package phylip), each run in a private folder
# with the matrix as "infile" and the menu answered on standard input:
# "Y" accepts neighbour joining; "N" then "Y" switches to UPGMA.
set -e
for m in woodmouse_k80 laurasiatherian_jc69; do
  for method in nj upgma; do
    dir=$(mktemp -d)
    cp "$m.dist" "$dir/infile"
    if [ "$method" = nj ]; then keys='Y\n'; else keys='N\nY\n'; fi
    (cd "$dir" && printf "$keys" | /usr/lib/phylip/bin/neighbor > /dev/null)
    tr -d '\n' < "$dir/outtree" > "${m}_phylip_$method.nwk"
    echo >> "${m}_phylip_$method.nwk"
    rm -rf "$dir"
  done
done
