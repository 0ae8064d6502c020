#!/bin/sh
# The ancestral reconstruction that the gamma-shape estimate reads, made by
# PAML 4.9j baseml (Debian paml) on the first 60 sites of PAML's brown.nuc
# (/usr/lib/paml/data/brown.nuc, names replaced by S1..S5) and a fixed tree.
# Run in tests/data/likelihood/gamma:  sh make_rst.sh
# (writes rst; the control file asks for F84, alpha fixed at 0, RateAncestor 1).
set -e
d=$(mktemp -d)
cp seq.txt tree.txt baseml.ctl "$d"
(cd "$d" && /usr/lib/paml/bin/baseml baseml.ctl > /dev/null)
cp "$d/rst" rst
rm -rf "$d"
