#!/bin/sh
# The peer of BM_BestNucModelBrown*: the same seven baseml fits run one
# after another from a shell, each in a fresh folder, without our report.
# Usage: sh bench/best_model_baseml_loop.sh   (prints the seven lnL lines)
set -e
data=$(dirname "$0")/../tests/data/likelihood
for m in 7 6 4 3 2 1 0; do
  d=$(mktemp -d)
  cp "$data/brown_S.phy" "$data/brown_S.tree" "$d"/
  printf 'seqfile = brown_S.phy\ntreefile = brown_S.tree\noutfile = out\nnoisy = 0\nverbose = 0\nrunmode = 0\nmodel = %s\nclock = 0\nfix_kappa = 0\nkappa = 2\nfix_alpha = 1\nalpha = 0\nncatG = 5\ngetSE = 0\nRateAncestor = 0\ncleandata = 1\nfix_blength = 0\nmethod = 1\nSmall_Diff = 7e-7\n' "$m" > "$d/ctl"
  (cd "$d" && /usr/lib/paml/bin/baseml ctl > /dev/null && grep "lnL(" out)
  rm -rf "$d"
done
