#!/bin/sh
# baseml's own gamma shape on gfit10.fas: PAML 4.9j (Debian paml), F84,
# kappa and alpha estimated (8 discrete gamma categories), branch lengths
# estimated on the neighbour-joining tree that the gamma fit builds (its
# topology is that of true_tree.nwk; the tree text is nj_tree.nwk, copied
# from the fit's report with the tip names as they are).
# Run in tests/data/sitevar/gammafit:  sh baseml_alpha.sh > baseml_alpha.txt
set -e
d=$(mktemp -d)
awk '/^>/ {if (s) print n "  " s; n = substr($0, 2); s = ""; next} {s = s $0} END {print n "  " s}' gfit10.fas > "$d/body"
{ echo "10 1600"; cat "$d/body"; } > "$d/seq.txt"
{ echo "10 1"; cat nj_tree.nwk; } > "$d/tree.txt"
cat > "$d/baseml.ctl" <<CTL
      seqfile = seq.txt
     treefile = tree.txt
      outfile = out.txt
        noisy = 0
      verbose = 0
      runmode = 0
        model = 3
        Mgene = 0
        clock = 0
    fix_kappa = 0
        kappa = 2
    fix_alpha = 0
        alpha = 0.5
       Malpha = 0
        ncatG = 8
        getSE = 0
 RateAncestor = 0
    cleandata = 1
  fix_blength = 0
       method = 0
CTL
(cd "$d" && /usr/lib/paml/bin/baseml baseml.ctl > /dev/null)
grep -A1 "^lnL" "$d/out.txt" | head -1
grep -m1 -i "alpha (gamma" "$d/out.txt"
rm -rf "$d"
