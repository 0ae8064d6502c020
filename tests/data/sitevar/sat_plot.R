# Ps, Qv and distances of every pair of recomb4.fas by ape:
#   Rscript sat_plot.R > sat_plot.txt
# Columns: name1 name2 Ps Qv K80 F84 (pairs in the order (2,1), (3,1), (3,2) ...)
suppressMessages(library(ape))
x <- read.dna("recomb4.fas", format = "fasta")
L <- ncol(as.character(x))
ts <- as.matrix(dist.dna(x, model = "TS")); tv <- as.matrix(dist.dna(x, model = "TV"))
k80 <- as.matrix(dist.dna(x, model = "K80")); f84 <- as.matrix(dist.dna(x, model = "F84"))
n <- nrow(ts); nm <- rownames(ts)
for (j in 2:n) for (l in 1:(j - 1))
  cat(nm[l], nm[j], sprintf("%.10f", c(ts[j, l] / L, tv[j, l] / L, k80[j, l], f84[j, l])), "\n")
