# Node labels of the tip-date jackknife (Rooting_test.cpp,
# TipDateRooting.JackknifeLabelsAreTheMeanAndSDOfHalfTipCorrelations):
#   Rscript tests/data/trees/tipdate_jackknife.R
# Each replicate keeps half of the six tips (three, drawn uniformly) and
# takes, for every internal node, the Pearson correlation between the
# node-to-tip distances and the collection dates of the kept tips. Over many
# replicates the mean and SD of a node's label tend to the mean and SD of
# that correlation over all choose(6, 3) = 20 equally likely sets.
library(ape)
tr <- read.tree(text = paste0("((A_2001-03-01:0.4,B_2003-06-15:0.9):0.3,(C_2005-01-20:1.1,",
                              "(D_2008-09-09:1.0,E_2010-02-02:1.6):0.5):0.2,F_2012-12-12:2.2);"))
t <- as.numeric(as.Date(substring(tr$tip.label, 3)))
dn <- dist.nodes(tr)
sets <- combn(6, 3)
node <- c(root = 7, AB = getMRCA(tr, c(1, 2)), DE = getMRCA(tr, c(4, 5)), CDE = getMRCA(tr, c(3, 4, 5)))
for (nm in names(node)) {
  d <- dn[node[nm], 1:6]
  r <- apply(sets, 2, function(s) cor(d[s], t[s]))
  s2 <- mean((r - mean(r))^2); m4 <- mean((r - mean(r))^4)
  # Standard errors of the mean and of the SD of J = 10000 replicates.
  J <- 10000
  cat(sprintf("%-4s mean %.10f sd %.10f se(mean) %.6f se(sd) %.6f\n", nm, mean(r), sqrt(s2), sqrt(s2 / J),
              sqrt((m4 - s2^2) / (4 * s2 * J))))
}
