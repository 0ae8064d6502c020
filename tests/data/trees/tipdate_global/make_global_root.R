# Random trees whose best root for the tip dates lies far from the internal
# node of the highest correlation, rooted by ape's rtt (R 4.2, ape 5.7).
# Run in this folder:
#   Rscript make_global_root.R > global_root.tsv
# Each tree: ape rcoal of 20 tips, unrooted, every branch times a
# lognormal rate (SD 0.3); the dates follow the distance from a random
# point of a random branch (25 years over the deepest tip) plus noise (SD
# 6 years), rounded to days. The four seeds below (of 1 to 90) have their
# best root 4 or 5 branches away from the best node's branches.
# Columns: seed; the input tree (ape's 10 significant digits); the tree
# rtt roots at the greatest correlation of root-to-tip distance with the
# date (15 digits); that correlation; the best node's correlation; the
# number of branches between the best node and the best root's branch;
# the greatest Spearman correlation over every node and every point of
# every branch (rank correlation of the distances with the dates; between
# two points where one tip passes another it is constant, so the middle of
# each such stretch stands for it). Distances closer than 1e-8 of the
# tree's depth (when below 1) tie, as the program ranks them: rounded to 8
# decimals of that unit here.
library(ape)
make <- function(seed, n = 20) {
  set.seed(seed)
  ut <- unroot(rcoal(n))
  ut$edge.length <- ut$edge.length * exp(rnorm(nrow(ut$edge), 0, 0.3))
  e <- sample(nrow(ut$edge), 1)
  pos <- runif(1)
  dn <- dist.nodes(ut)
  Dp <- pos * dn[ut$edge[e, 1], 1:n] + (1 - pos) * dn[ut$edge[e, 2], 1:n]
  years <- 1990 + 25 * Dp / max(Dp) + rnorm(n, 0, 6)
  dates <- as.Date("1990-01-01") + round((years - 1990) * 365.25)
  ut$tip.label <- paste0("S", sprintf("%02d", 1:n), "_", format(dates, "%Y-%m-%d"))
  f <- tempfile()
  write.tree(ut, f)
  # from here on only what the program reads
  ut <- read.tree(f)
  day <- as.numeric(as.Date(sub(".*_", "", ut$tip.label)) - as.Date("1899-12-30"))
  dn <- dist.nodes(ut)
  nodes <- n + 1:ut$Nnode
  rnode <- sapply(nodes, function(k) cor(dn[k, 1:n], day))
  best <- nodes[which.max(rnode)]
  rt <- rtt(ut, day, objective = "correlation", opt.tol = 1e-14)
  D <- node.depth.edgelength(rt)[1:n]
  names(D) <- rt$tip.label
  r <- cor(D[ut$tip.label], day)
  # the branch rtt chose: the one whose best point has that correlation
  g <- function(x, e) cor(x * dn[e[1], 1:n] + (1 - x) * dn[e[2], 1:n], day)
  obj <- apply(ut$edge, 1, function(e) optimize(g, c(0, 1), e = e, maximum = TRUE, tol = 1e-14)$objective)
  hops <- min(dist.nodes(compute.brlen(ut, 1))[best, ut$edge[which.max(obj), ]])
  unit <- min(1, max(dn[n + 1, 1:n]))
  spearman <- function(D) cor(rank(round(D / unit, 8)), rank(day))
  rs <- max(sapply(nodes, function(k) spearman(dn[k, 1:n])))
  for (e in seq_len(nrow(ut$edge))) {
    p <- ut$edge[e, 1]; k <- ut$edge[e, 2]; len <- ut$edge.length[e]
    s <- ifelse(dn[k, 1:n] < dn[p, 1:n], -1, 1) # -1: the tips on k's side
    u <- dn[p, 1:n]
    x <- outer(u[s < 0], u[s > 0], "-") / 2
    x <- sort(unique(c(0, x[x > 0 & x < len], len)))
    for (m in (x[-1] + x[-length(x)]) / 2) rs <- max(rs, spearman(u + s * m))
  }
  cat(seed, readLines(f), write.tree(rt, digits = 15), sprintf("%.15g", r), sprintf("%.15g", max(rnode)), hops,
      sprintf("%.15g", rs), sep = "\t")
  cat("\n")
}
for (s in c(3, 28, 59, 68)) make(s)
