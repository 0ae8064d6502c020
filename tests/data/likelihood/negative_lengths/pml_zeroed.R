# Log-likelihoods of brown_S.phy (../brown_S.phy: 5 sequences, 895 sites,
# names S1..S5) on tree_negative.tre with its negative branch lengths set
# to 0 and every length kept as it stands, by R phangorn's pml.
# Run from this folder: Rscript pml_zeroed.R > pml_zeroed.txt
# JC69 and F81 have no free rate; for K80 and HKY85 kappa is maximised
# with optimize() over the fixed tree (frequencies: equal for JC69/K80,
# those of the data for F81/HKY85, as baseml takes them).
suppressMessages({library(ape); library(phangorn)})
lines <- trimws(readLines("../brown_S.phy"))
names <- paste0("S", 1:5)
seqs <- setNames(character(5), names)
cur <- NA
for (l in lines[-1]) {
  if (l %in% names) { cur <- l } else if (!is.na(cur) && nchar(l) > 0) seqs[cur] <- paste0(seqs[cur], gsub(" ", "", l))
}
seqs <- substr(seqs, 1, 895)
x <- phyDat(do.call(rbind, strsplit(tolower(seqs), "")), type = "DNA")
t <- read.tree("tree_negative.tre")
t$edge.length[t$edge.length < 0] <- 0
bf <- baseFreq(x)
lnl <- function(k, freq) logLik(pml(t, x, Q = c(1, k, 1, 1, k, 1), bf = freq))[1]
cat(sprintf("JC69 %.4f\n", lnl(1, rep(0.25, 4))))
cat(sprintf("K80 %.4f\n", optimize(lnl, c(0.1, 100), freq = rep(0.25, 4), maximum = TRUE, tol = 1e-8)$objective))
cat(sprintf("F81 %.4f\n", lnl(1, bf)))
cat(sprintf("HKY85 %.4f\n", optimize(lnl, c(0.1, 100), freq = bf, maximum = TRUE, tol = 1e-8)$objective))
