#!/bin/sh
# Files of several trees as outside programs write them, for the tests of
# every command that reads a tree file of several trees:
#   cd tests/data/trees/multitree && sh make_fixtures.sh
# neighbor_outtree.nwk: PHYLIP 3.697 neighbor (Debian package phylip) on the
# three matrices of three.dist (option M, 3 data sets), neighbour joining;
# neighbor wraps each tree over two lines.
# ape_translate.nex: R ape 5.7 (r-cran-ape) write.nexus of those trees,
# a TRANSLATE table with the codes 1..6 and one TREE statement a tree.
# ape.txt: how ape reads the trees (read.tree on the outtree; read.nexus
# gives the same): per tree "tree k", one line per branch, sorted (the tips
# below it, sorted and joined by ",", and its length, %.10g), then per pair
# of tips "pair A,B distance" (cophenetic.phylo, %.10g).
set -e
dir=$(mktemp -d)
cp three.dist "$dir/infile"
(cd "$dir" && printf 'M\n3\n1\nY\n' | /usr/lib/phylip/bin/neighbor > /dev/null)
cp "$dir/outtree" neighbor_outtree.nwk
rm -rf "$dir"
Rscript - <<'REOF'
suppressMessages(library(ape))
trs <- read.tree("neighbor_outtree.nwk")
write.nexus(trs, file = "ape_translate.nex", translate = TRUE)
back <- read.nexus("ape_translate.nex")
out <- c()
for (k in seq_along(trs)) {
  tr <- trs[[k]]
  stopifnot(all.equal(cophenetic(tr), cophenetic(back[[k]])[rownames(cophenetic(tr)), colnames(cophenetic(tr))]))
  n <- length(tr$tip.label)
  parts <- prop.part(tr)
  tips <- function(v) if (v <= n) tr$tip.label[v] else tr$tip.label[parts[[v - n]]]
  lines <- c()
  for (e in seq_len(nrow(tr$edge))) {
    ch <- tr$edge[e, 2]
    lines <- c(lines, sprintf("%s|%.10g|", paste(sort(tips(ch)), collapse = ","), tr$edge.length[e]))
  }
  d <- cophenetic(tr)
  nm <- sort(tr$tip.label)
  pairs <- c()
  for (i in seq_along(nm)) for (j in seq_along(nm)) if (i < j)
    pairs <- c(pairs, sprintf("pair %s,%s %.10g", nm[i], nm[j], d[nm[i], nm[j]]))
  out <- c(out, sprintf("tree %d", k), sort(lines), pairs)
}
writeLines(out, "ape.txt")
REOF

# wrapped10.nwk: PHYLIP 3.697 neighbor on the five matrices of ten taxa
# (TaxonA .. TaxonJ) of wrapped10.dist (option M, 5 data sets); neighbor
# wraps the trees after commas, so that names begin lines.
# wrapped10.ape.txt: how R ape reads that file (read.tree: 5 trees): per
# tree "tree k", then per pair of tips "pair A,B distance"
# (cophenetic.phylo, %.10g).
dir=$(mktemp -d)
cp wrapped10.dist "$dir/infile"
(cd "$dir" && printf 'M\n5\n1\nY\n' | /usr/lib/phylip/bin/neighbor > /dev/null)
cp "$dir/outtree" wrapped10.nwk
rm -rf "$dir"
Rscript - <<'REOF'
suppressMessages(library(ape))
trs <- read.tree("wrapped10.nwk")
out <- c()
for (k in seq_along(trs)) {
  d <- cophenetic(trs[[k]])
  nm <- sort(trs[[k]]$tip.label)
  out <- c(out, sprintf("tree %d", k))
  for (i in seq_along(nm)) for (j in seq_along(nm)) if (i < j)
    out <- c(out, sprintf("pair %s,%s %.10g", nm[i], nm[j], d[nm[i], nm[j]]))
}
writeLines(out, "wrapped10.ape.txt")
REOF
