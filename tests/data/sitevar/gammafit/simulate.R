# Ten sequences of 1600 sites simulated under HKY (kappa 4, unequal base
# frequencies) with gamma rates over sites (alpha 0.5; 16 equal-probability
# rate classes, each simulated with its class mean), on a random tree.
#   Rscript simulate.R   (writes gfit10.fas and true_tree.nwk)
suppressMessages(library(phangorn))
set.seed(2026)
tr <- rtree(10, tip.label = paste0("t", 1:10), br = function(n) runif(n, 0.02, 0.15))
bf <- c(0.3, 0.2, 0.2, 0.3)   # a c g t
kappa <- 4
Q <- c(1, kappa, 1, 1, kappa, 1)   # ac ag at cg ct gt
L <- 1600; ncls <- 16; alpha <- 0.5
cuts <- qgamma((0:ncls) / ncls, shape = alpha, rate = alpha)
mids <- sapply(1:ncls, function(i) {
  lo <- cuts[i]; hi <- cuts[i + 1]
  (pgamma(hi, alpha + 1, alpha) - pgamma(lo, alpha + 1, alpha)) * ncls   # class mean
})
per <- rep(L / ncls, ncls)
parts <- lapply(1:ncls, function(i) as.character(simSeq(tr, l = per[i], Q = Q, bf = bf, rate = mids[i])))
m <- do.call(cbind, parts)
m <- m[paste0("t", 1:10), sample(ncol(m))]
con <- file("gfit10.fas", "w")
for (i in 1:nrow(m)) cat(">", rownames(m)[i], "\n", toupper(paste(m[i, ], collapse = "")), "\n", sep = "", file = con)
close(con)
write.tree(tr, "true_tree.nwk")
