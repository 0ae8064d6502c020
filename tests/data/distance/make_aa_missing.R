# Makes aa_missing.fas and aa_missing_ape.txt (R 4.2, ape 5.7, phangorn
# 2.11): residues 1-150 of p1 and p2 of aa_pair.fas and residues 301-450
# of p1, with missing data planted in each: '?', 'X' and '-' at sites of
# their own and against each other ('?' against 'X', '-' and '?'). The p
# distance of every pair with pairwise deletion of the sites where either
# sequence holds '?', 'X' or '-' (ape::dist.gene on the residues with
# those three as NA, checked against phangorn::dist.hamming(exclude =
# "pairwise")), its binomial variance p (1 - p) / n, and the n sites
# compared:
#   "pair I J p var n"  sequences I and J of the file (from 1).
#   cd tests/data/distance && Rscript make_aa_missing.R
suppressMessages({library(ape); library(phangorn)})
fa <- readLines("aa_pair.fas")
p1 <- strsplit(fa[2], "")[[1]]; p2 <- strsplit(fa[4], "")[[1]]
x <- rbind(s1 = p1[1:150], s2 = p2[1:150], s3 = p1[301:450])
x[1, c(5, 40, 41)] <- "?"; x[1, c(10, 60)] <- "X"; x[1, c(20, 21, 80)] <- "-"
x[2, c(10, 20, 30, 90)] <- "?"; x[2, c(45, 100)] <- "X"; x[2, c(5, 110, 111)] <- "-"
x[3, c(30, 120)] <- "?"; x[3, 40] <- "X"; x[3, 130] <- "-"
con <- file("aa_missing.fas", "w")
for (i in 1:3) writeLines(c(paste0(">", rownames(x)[i]), paste(x[i, ], collapse = "")), con)
close(con)
y <- x
y[y %in% c("?", "X", "-")] <- NA
d <- dist.gene(y, method = "percentage", pairwise.deletion = TRUE, variance = TRUE)
h <- dist.hamming(phyDat(x, type = "AA"), exclude = "pairwise")
stopifnot(max(abs(as.vector(d) - as.vector(h))) < 1e-12)
v <- attr(d, "variance")
out <- file("aa_missing_ape.txt", "w")
k <- 0
for (i in 1:2) for (j in (i + 1):3) {
  k <- k + 1
  n <- sum(!is.na(y[i, ]) & !is.na(y[j, ]))
  writeLines(sprintf("pair %d %d %.15g %.15g %d", i, j, d[k], v[k], n), out)
}
close(out)
