#!/bin/sh
# Makes the baseml fixtures of the likelihood tests (PAML 4.9j, Debian
# package paml). Run from this folder: sh make_baseml_fixtures.sh
#
# brown_S.phy: PAML's example data /usr/lib/paml/data/brown.nuc (5 primates,
# 895 sites) with the names Human, Chimpanzee, Gorilla, Orangutan, Gibbon
# replaced by the placeholders S1..S5; brown_S.tree its unrooted tree.
# baseml_<model>.out: the main output of one baseml run per model (0 JC69,
# 1 K80, 2 F81, 3 F84, 4 HKY85, 6 TN93, 7 GTR), control text below, alpha 0.
# baseml_gamma_<model>.out: the same with alpha fixed at 0.5 (5 categories).
# small.lnf, small.rst: lnf and rst of a quick HKY85 run on small.phy with
# RateAncestor = 1.
set -e
BASEML=/usr/lib/paml/bin/baseml
here=$(pwd)
sed -e 's/^Human/S1/' -e 's/^Chimpanzee/S2/' -e 's/^Gorilla/S3/' -e 's/^Orangutan/S4/' -e 's/^Gibbon/S5/' \
  /usr/lib/paml/data/brown.nuc > brown_S.phy
printf '  5  1\n\n(((S1, S2), S3), S4, S5);\n' > brown_S.tree
ctl() { # seqfile treefile model alpha RateAncestor
cat <<CTL
seqfile = $1
treefile = $2
outfile = out
noisy = 0
verbose = 0
runmode = 0
model = $3
Mgene = 0
clock = 0
fix_kappa = 0
kappa = 2
fix_alpha = 1
alpha = $4
Malpha = 0
ncatG = 5
nparK = 0
nhomo = 0
getSE = 0
RateAncestor = $5
cleandata = 1
fix_blength = 0
method = 1
Small_Diff = 7e-7
CTL
}
run() { # name seqfile treefile model alpha RateAncestor
  d=$(mktemp -d)
  cp "$2" "$3" "$d"/
  ctl "$(basename "$2")" "$(basename "$3")" "$4" "$5" "$6" > "$d"/ctl
  (cd "$d" && "$BASEML" ctl > stdout)
  cp "$d"/out "$here/$1.out"
  [ "$6" = 1 ] && cp "$d"/rst "$here/$1.rst" && cp "$d"/lnf "$here/$1.lnf"
  rm -rf "$d"
}
for m in 0 1 2 3 4 6 7; do
  run baseml_$m brown_S.phy brown_S.tree $m 0 0
  run baseml_gamma_$m brown_S.phy brown_S.tree $m 0.5 0
done
run small small.phy small.tree 4 0 1
mv small.out small_hky.out
