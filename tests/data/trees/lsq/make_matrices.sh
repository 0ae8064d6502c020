#!/bin/sh
# Makes the distance matrices of the least-squares and minimum-evolution
# tests from real alignments (run in tests/data/trees/lsq):
#   sh make_matrices.sh
# Debian: r-cran-ape 5.7, clustalw 2.1. Each matrix is written in PHYLIP's
# square form with 10 decimals, so that our tests, R ape and PHYLIP all
# read the same numbers.
#   woodmouse.dist  ape's woodmouse (15 mitochondrial cytochrome b), K80,
#                   pairwise deletion
#   primates.dist   examples/SampleMtPrimates.fas (9 primates), TN93
#   globins.dist    tests/data/alignment/globins40.fasta (40 globins) aligned
#                   by clustalw with its defaults, Poisson-corrected
#                   proportion of differing amino acids (gaps left out pairwise)
#   zeroes.dist     written by hand: five OTUs, A and B at distance 0 (a
#                   weight 1/d^P without a floor would be infinite)
set -e
here=$(pwd)
tmp=$(mktemp -d)
cp ../../alignment/globins40.fasta "$tmp/g40.fasta"
(cd "$tmp" && clustalw -INFILE=g40.fasta -OUTPUT=FASTA -OUTFILE=g40.aln.fasta -QUIET > /dev/null)
cat > "$tmp/m.R" <<REOF
library(ape)
wr <- function(d, file) {
  m <- as.matrix(d)
  con <- file(file, "w")
  writeLines(sprintf("%5d", nrow(m)), con)
  for (i in seq_len(nrow(m)))
    writeLines(paste0(formatC(rownames(m)[i], width = -10), paste(sprintf(" %.10f", m[i, ]), collapse = "")), con)
  close(con)
}
data(woodmouse)
wr(dist.dna(woodmouse, model = "K80", pairwise.deletion = TRUE), "$here/woodmouse.dist")
wr(dist.dna(read.dna("$here/../../../../examples/SampleMtPrimates.fas", format = "fasta"), model = "TN93"),
   "$here/primates.dist")
a <- as.character(read.FASTA("$tmp/g40.aln.fasta", type = "AA"))
a <- do.call(rbind, a)
n <- nrow(a); m <- matrix(0, n, n, dimnames = list(rownames(a), rownames(a)))
for (i in 2:n) for (j in 1:(i - 1)) {
  ok <- a[i, ] != "-" & a[j, ] != "-"
  p <- mean(a[i, ok] != a[j, ok])
  m[i, j] <- m[j, i] <- -log(1 - p)
}
wr(m, "$here/globins.dist")
REOF
Rscript "$tmp/m.R"
rm -rf "$tmp"
