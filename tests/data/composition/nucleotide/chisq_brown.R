# Pearson chi-square of the sequences x bases table of brown.fas (no
# ambiguity codes in it) with R's chisq.test.
library(ape)
x <- read.dna("brown.fas", format = "fasta")
tab <- t(sapply(seq_len(nrow(x)), function(i) {
  s <- as.character(x[i, ])
  c(A = sum(s == "a"), C = sum(s == "c"), G = sum(s == "g"), T = sum(s == "t"))
}))
r <- suppressWarnings(chisq.test(tab))
cat(sprintf("X2 %.10f\ndf %d\np %.10f\n", r$statistic, r$parameter, r$p.value))
cat("counts", t(tab), "\n")
