# Makes the oracle fixtures of the neighbour-joining and UPGMA tests (run in
# tests/data/trees):  Rscript make_disttree_fixtures.R
# R 4.2, ape 5.7 and phangorn 2.11 from Debian (r-cran-ape, r-cran-phangorn).
#
# Two real alignments: ape's woodmouse (15 sequences, 965 sites; K80 with
# pairwise deletion) and phangorn's Laurasiatherian (47 x 3179; JC69).
# Each matrix is written in PHYLIP's square form with 17 significant
# digits (the input of PHYLIP neighbor too, make_neighbor_fixtures.sh),
# and the trees of ape's nj() and phangorn's upgma() on it with 17 digits.
suppressMessages({library(ape); library(phangorn)})
write_square <- function(d, file) {
  m <- as.matrix(d)
  con <- file(file, "w")
  writeLines(sprintf("%5d", nrow(m)), con)
  for (i in seq_len(nrow(m)))
    writeLines(paste0(sprintf("%-10s", rownames(m)[i]), paste(sprintf("%.17g", m[i, ]), collapse = " ")), con)
  close(con)
}
data(woodmouse)
d1 <- dist.dna(woodmouse, model = "K80", pairwise.deletion = TRUE)
data(Laurasiatherian)
d2 <- dist.dna(as.DNAbin(Laurasiatherian), model = "JC69")
for (x in list(list(d1, "woodmouse_k80"), list(d2, "laurasiatherian_jc69"))) {
  d <- x[[1]]; nm <- x[[2]]
  write_square(d, paste0(nm, ".dist"))
  write.tree(nj(d), paste0(nm, "_ape_nj.nwk"), digits = 17)
  write.tree(upgma(d), paste0(nm, "_phangorn_upgma.nwk"), digits = 17)
}
