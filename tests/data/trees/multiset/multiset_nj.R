# Independent trees and distances of the three data sets of
# woodmouse_seqboot3.phy, by R's ape 5.7 (Debian r-cran-ape): each set's K80
# distances (dist.dna; the sets hold only A, C, G, T) and its neighbour-
# joining tree (nj), as the several-data-set tree report must print them.
# Run in this folder:
#   Rscript multiset_nj.R
suppressMessages(library(ape))
lines <- readLines("woodmouse_seqboot3.phy")
heads <- grep("^ *[0-9]+ +[0-9]+ *$", lines)
ends <- c(heads[-1] - 1, length(lines))
trees <- character(0)
dists <- character(0)
for (k in seq_along(heads)) {
  f <- tempfile()
  writeLines(lines[heads[k]:ends[k]], f)
  x <- read.dna(f, format = "sequential")
  d <- dist.dna(x, model = "K80")
  trees <- c(trees, write.tree(nj(d), digits = 12))
  m <- as.matrix(d)
  for (i in 2:nrow(m)) for (j in 1:(i - 1))
    dists <- c(dists, sprintf("%d\t%s\t%s\t%.10f", k, rownames(m)[i], rownames(m)[j], m[i, j]))
}
writeLines(trees, "woodmouse_seqboot3_k80_ape_nj.nwk")
writeLines(c("set\tseq_i\tseq_j\tk80", dists), "woodmouse_seqboot3_k80_ape.tsv")
