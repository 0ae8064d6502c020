# The trees of the new-OTU command (Rooting_test.cpp,
# NewOTUCommand.OneTreePerBranchAsApeBindTip): the new tip N bound to the
# middle of every branch of the input tree by ape's bind.tree (a one-tip
# tree bound at position 0.5 above every non-root node), each tree
# written as a canonical topology (children in byte order, no lengths):
#   Rscript tests/data/trees/new_otu_placements.R
library(ape)
canon <- function(tr, node) {
  kids <- tr$edge[tr$edge[, 1] == node, 2]
  if (length(kids) == 0) return(tr$tip.label[node])
  paste0("(", paste(sort(sapply(kids, function(k) canon(tr, k)), method = "radix"), collapse = ","), ")")
}
for (txt in c("((a,b),(c,(d,e)),(f,(g,h)));", "((a,b),(c,d));")) {
  tr <- read.tree(text = txt)
  tr$edge.length <- rep(1, nrow(tr$edge))
  root <- length(tr$tip.label) + 1
  out <- sapply(tr$edge[, 2], function(v) {
    tip <- structure(list(edge = matrix(c(2L, 1L), 1, 2), tip.label = "N", edge.length = 1, Nnode = 1L),
                     class = "phylo")
    t2 <- bind.tree(tr, tip, where = v, position = 0.5)
    canon(t2, length(t2$tip.label) + 1)
  })
  cat(txt, length(out), "trees\n")
  cat(paste0('"', sort(out, method = "radix"), '",'), sep = "\n")
}
