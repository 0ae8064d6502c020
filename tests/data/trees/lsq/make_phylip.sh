#!/bin/sh
# Runs PHYLIP 3.697 fitch and kitsch (Debian phylip, /usr/lib/phylip/bin)
# on the matrices of make_matrices.sh and keeps, per run, the sum of
# squares and the tree (run in tests/data/trees/lsq):
#   sh make_phylip.sh > phylip_lsq.tsv
# Columns: matrix, program, run, keystrokes (after "0", the terminal type
# "none"; "|" stands for a line break), sum of squares as printed, tree.
# The user trees are caterpillars of the OTUs in matrix order:
# unrooted (1,2,(3,(4,...(n-1,n)))) for fitch, rooted (1,(2,(3,...))) for
# kitsch.
set -e
here=$(pwd)
run() { # matrix program name keys [intree]
  d=$(mktemp -d)
  cp "$here/$1.dist" "$d/infile"
  [ -n "$5" ] && printf '%s\n' "$5" > "$d/intree"
  (cd "$d" && printf "0|$4Y|" | tr '|' '\n' | /usr/lib/phylip/bin/$2 > console.txt 2>&1)
  ss=$(grep -m1 'Sum of squares = *[0-9]' "$d/outfile" | sed 's/.*= *//')
  tree=$(tr -d '\n' < "$d/outtree")
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$ss" "$tree"
  rm -rf "$d"
}
names() { tail -n +2 "$here/$1.dist" | cut -c1-10 | sed 's/ *$//'; }
caterpillar() { # names rooted(0/1)
  awk -v rooted="$2" '{ a[NR] = $0 } END {
    n = NR; s = a[n - 1] "," a[n]
    for (i = n - 2; i >= (rooted ? 1 : 3); i--) s = a[i] ",(" s ")"
    if (!rooted) s = a[1] "," a[2] ",(" s ")"
    print "(" s ");" }'
}
for m in primates woodmouse globins; do
  ut=$(names $m | caterpillar - 0)
  rt=$(names $m | caterpillar - 1)
  run $m fitch plain ""
  run $m fitch global "G|"
  run $m fitch neg "-|"
  run $m fitch power0neg "P|0|-|"
  run $m fitch power1 "P|1|"
  run $m fitch user "U|" "$ut"
  run $m fitch userpower0neg "U|P|0|-|" "$ut"
  run $m kitsch plain ""
  run $m kitsch neg "-|"
  run $m kitsch power0 "P|0|"
  run $m kitsch user "U|" "$rt"
  run $m kitsch userneg "U|-|" "$rt"
done
# A zero distance under power 2: the fits stay finite.
run zeroes fitch plain ""
run zeroes kitsch plain ""
