# Makes binary_missing.txt: the joint two-rate and one-rate fits of
# binary_fixtures.R on tree8.nwk for binary8_missing.fas, which is
# binary8.fas with five characters made gaps or missing values ('?', '-',
# 'N'; the first character of the first sequence among them). A missing
# character is a tip that may hold either state: phytools::fitMk takes the
# tip's prior (1, 1). The root's probabilities are the observed state
# frequencies, gaps and missing values left out.
#   apt-get install r-cran-phytools
#   cd tests/data/comparative && Rscript binary_missing.R > binary_missing.txt
suppressMessages(library(phytools))
tree <- read.tree("tree8.nwk")
fa <- readLines("binary8_missing.fas")
nm <- sub(">", "", fa[seq(1, length(fa), 2)])
sq <- fa[seq(2, length(fa), 2)]
M <- do.call(rbind, strsplit(sq, ""))
rownames(M) <- nm
nsite <- ncol(M)
tips <- function(j) {
  x <- matrix(0, length(nm), 2, dimnames = list(nm, c("0", "1")))
  x[M[, j] == "0", "0"] <- 1
  x[M[, j] == "1", "1"] <- 1
  x[!(M[, j] %in% c("0", "1")), ] <- 1
  x
}
lik_site <- function(j, q01, q10, pi) {
  Q <- matrix(c(-q01, q01, q10, -q10), 2, 2, byrow = TRUE, dimnames = list(c("0", "1"), c("0", "1")))
  logLik(fitMk(tree, tips(j), fixedQ = Q, pi = pi))
}
p1 <- sum(M == "1") / sum(M %in% c("0", "1")); pi <- c(1 - p1, p1)
joint <- function(lr) -sum(sapply(1:nsite, lik_site, q01 = exp(lr[1]), q10 = exp(lr[2]), pi = pi))
o2 <- optim(c(0, 0), joint, control = list(reltol = 1e-12))
o2 <- optim(o2$par, joint, control = list(reltol = 1e-12))
o1 <- optimize(function(lr) joint(c(lr, lr)), c(-8, 5), tol = 1e-10)
cat(sprintf("freq0 %.8f\n", pi[1]))
cat(sprintf("joint2 alpha %.8f beta %.8f lnL %.8f\n", exp(o2$par[1]), exp(o2$par[2]), -o2$value))
cat(sprintf("joint1 alpha %.8f lnL %.8f\n", exp(o1$minimum), -o1$objective))
for (j in 1:nsite)
  cat(sprintf("sitelnL %d two %.8f one %.8f\n", j, lik_site(j, exp(o2$par[1]), exp(o2$par[2]), pi),
              lik_site(j, exp(o1$minimum), exp(o1$minimum), pi)))
