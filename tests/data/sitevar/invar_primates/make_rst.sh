#!/bin/sh
# The ancestral reconstruction that the invariant-sites test reads, made by
# PAML 4.9j baseml (Debian paml) on examples/SampleMtPrimates.fas (names
# replaced by S1..S9, in the file's order: human, chimpanzee, gorilla,
# orang-utan, gibbon, ce_macaque, s_monkey, tarsier, lemur) and the
# primates' tree in tree.txt, its branch lengths estimated.
# Run in tests/data/sitevar/invar_primates:  sh make_rst.sh
# (writes rst; the control file asks for F84, alpha fixed at 0, RateAncestor 1).
# Of baseml's rst only what the test reads is kept: the head (tree, branch
# list), the marginal reconstruction's "List of extant and reconstructed
# sequences" and "Counts of changes at sites", up to the joint
# reconstruction.
set -e
d=$(mktemp -d)
cp seq.txt tree.txt baseml.ctl "$d"
(cd "$d" && /usr/lib/paml/bin/baseml baseml.ctl > /dev/null)
awk '/^\(1\) Marginal reconstruction/ { skip = 1 }
     /^List of extant and reconstructed sequences/ { skip = 0 }
     /^\(2\) Joint reconstruction/ { exit }
     !skip' "$d/rst" > rst
rm -rf "$d"
