#!/bin/sh
# Fixtures of the user-tree and matrix runs, made with PHYLIP 3.697 (Debian
# phylip, /usr/lib/phylip/bin); run in tests/data/trees/usertrees:
#   sh make_fixtures.sh
# wood6.phy: the first six sequences of ../woodmouse_clean.phy.
# wood6.dist: dnadist (F84, defaults) of wood6.phy, square form.
# wood6_lower.dist: the same with "L" (lower-triangular form).
# wood6.trees: three user trees; wood6_fitch_user.txt: fitch's sum of
# squares of each ("U", power 2, no negative lengths), one per line.
set -e
here=$(pwd)
head -1 ../woodmouse_clean.phy | awk '{print 6, $2}' > wood6.phy
sed -n 2,7p ../woodmouse_clean.phy >> wood6.phy
dist() { # keys output
  d=$(mktemp -d)
  cp wood6.phy "$d/infile"
  (cd "$d" && printf "$1Y\n" | /usr/lib/phylip/bin/dnadist > /dev/null 2>&1)
  cp "$d/outfile" "$2"
  rm -rf "$d"
}
dist "" wood6.dist
dist "L\n" wood6_lower.dist
d=$(mktemp -d)
cp wood6.dist "$d/infile"
cp wood6.trees "$d/intree"
(cd "$d" && printf 'U\nY\n' | /usr/lib/phylip/bin/fitch > /dev/null 2>&1)
grep '^Sum of squares = *[0-9]' "$d/outfile" | sed 's/.*= *//' > wood6_fitch_user.txt
rm -rf "$d"
