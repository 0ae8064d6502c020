# Makes the oracle fixtures of the tree tests (run in tests/data/trees):
#   Rscript make_fixtures.R
# R ape 5.7 and phangorn 2.11 from Debian (r-cran-ape, r-cran-phangorn).
suppressMessages({library(ape); library(phangorn)})
data(bird.orders); data(bird.families)
write.tree(bird.orders, "ape_bird_orders.nwk")
write.tree(bird.families, "ape_bird_families.nwk")
# Patristic distances: cophenetic() of each tree, in the tip order of the
# Newick text (tree$tip.label keeps that order).
for (nm in c("bird_orders", "bird_families")) {
  tr <- read.tree(paste0("ape_", nm, ".nwk"))
  d <- cophenetic(tr)[tr$tip.label, tr$tip.label]
  write.table(format(d, digits = 15), paste0("patristic_", nm, ".tsv"), sep = "\t", quote = FALSE)
}
# Robinson-Foulds: 8 random unrooted trees of 12 tips with the same labels.
set.seed(20240601)
trs <- lapply(1:8, function(i) unroot(rtree(12, tip.label = paste0("t", 1:12))))
class(trs) <- "multiPhylo"
write.tree(trs, "rf_trees.nwk")
rf <- as.matrix(RF.dist(trs))
write.table(rf, "rf_phangorn.tsv", sep = "\t", quote = FALSE)
