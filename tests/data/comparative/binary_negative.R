# Makes binary_negative.txt: the joint two-rate fit of binary_fixtures.R on
# tree8_negative.nwk (tree8.nwk with the lengths of A and of the branch
# above ((A,B),C) made negative, as distance trees give them) with those
# negative lengths set to 0, by phytools with the observed frequencies at
# the root.
#   cd tests/data/comparative && Rscript binary_negative.R > binary_negative.txt
suppressMessages(library(phytools))
tree <- read.tree("tree8_negative.nwk")
tree$edge.length[tree$edge.length < 0] <- 0
fa <- readLines("binary8.fas")
nm <- sub(">", "", fa[seq(1, length(fa), 2)])
sq <- fa[seq(2, length(fa), 2)]
M <- do.call(rbind, strsplit(sq, ""))
rownames(M) <- nm
nsite <- ncol(M)
lik_site <- function(j, q01, q10, pi) {
  x <- setNames(M[, j], nm)
  Q <- matrix(c(-q01, q01, q10, -q10), 2, 2, byrow = TRUE, dimnames = list(c("0", "1"), c("0", "1")))
  logLik(fitMk(tree, x, fixedQ = Q, pi = pi))
}
p1 <- mean(M == "1"); pi <- c(1 - p1, p1)
joint <- function(lr) -sum(sapply(1:nsite, lik_site, q01 = exp(lr[1]), q10 = exp(lr[2]), pi = pi))
o2 <- optim(c(0, 0), joint, control = list(reltol = 1e-12))
o2 <- optim(o2$par, joint, control = list(reltol = 1e-12))
cat(sprintf("joint2 alpha %.8f beta %.8f lnL %.8f\n", exp(o2$par[1]), exp(o2$par[2]), -o2$value))
