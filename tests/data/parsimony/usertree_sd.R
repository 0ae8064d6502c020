# The standard error of the difference in steps between two user trees over
# the sites (Kishino-Hasegawa / Templeton): sqrt(L/(L-1) (sum d^2 - (sum d)^2/L))
# with d the per-site steps of tree b minus tree a from R phangorn 2.11 (Fitch).
#   Rscript usertree_sd.R > usertree_sd.txt
suppressMessages({library(ape); library(phangorn)})
dna <- read.dna("../trees/parsimony/woodmouse.phy", format = "interleaved"); d <- phyDat(dna, type = "DNA")
tr <- read.tree("woodmouse_usertrees.nhm")
st <- lapply(tr, function(t) parsimony(t, d, method = "fitch", site = "site")[attr(d, "index")])
L <- length(st[[1]])
cat("# a b  sum_d  sd\n")
for (p in list(c(1, 2), c(1, 3), c(2, 3))) {
  ds <- st[[p[2]]] - st[[p[1]]]
  cat(sprintf("%d %d %d %.6f\n", p[1], p[2], sum(ds), sqrt(L / (L - 1) * (sum(ds^2) - sum(ds)^2 / L))))
}
