# Least-squares (OLS) fits of fixed user trees to primates.dist, by R
# phangorn 2.11.1's design matrix and base R's lm (run in
# tests/data/trees/lsq):
#   Rscript make_user_tree_fits.R
# Writes ols_user_trees.tsv: tree (1-based, the four primate trees of
# FastMERuns_test), tree length, residual variance (sum of squares over
# pairs - branches, the report's DF), and in a last row Bartlett's
# corrected statistic of the first three variances and its upper-tail P.
library(ape)
library(phangorn)
source("read_dist.R")
d <- rd("primates.dist")
trees <- c(
  "(human,chimpanzee,(gorilla,(orang-utan,(gibbon,(ce_macaque,(s_monkey,(tarsier,lemur)))))));",
  "(human,gorilla,(chimpanzee,(orang-utan,(gibbon,(ce_macaque,(s_monkey,(tarsier,lemur)))))));",
  "(human,orang-utan,(gorilla,(chimpanzee,(gibbon,(s_monkey,(ce_macaque,(tarsier,lemur)))))));",
  "(lemur,tarsier,(s_monkey,(ce_macaque,(gibbon,(orang-utan,(gorilla,(chimpanzee,human)))))));")
out <- file("ols_user_trees.tsv", "w")
v <- numeric(0); df <- numeric(0)
for (i in seq_along(trees)) {
  tr <- read.tree(text = trees[i])
  X <- as.matrix(designTree(tr, method = "unrooted"))
  y <- as.vector(as.dist(as.matrix(d)[tr$tip.label, tr$tip.label]))
  fit <- lm(y ~ X - 1)
  dfi <- length(y) - ncol(X)
  v[i] <- sum(residuals(fit)^2) / dfi; df[i] <- dfi
  writeLines(sprintf("%d\t%.10g\t%.10g", i, sum(coef(fit)), v[i]), out)
}
v <- v[1:3]; df <- df[1:3]
N <- sum(df); k <- length(v)
M <- N * log(sum(df * v) / N) - sum(df * log(v))
C <- 1 + (sum(1 / df) - 1 / N) / (3 * (k - 1))
writeLines(sprintf("Bc\t%.10g\t%.10g", M / C, pchisq(M / C, k - 1, lower.tail = FALSE)), out)
close(out)
