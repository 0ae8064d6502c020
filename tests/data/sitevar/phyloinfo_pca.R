# Independent eigenvalues for the phylogenetic-information analysis: the
# principal components (correlation matrix) of p-distance vectors of
# bootstrapped alignments, by R's prcomp.
#   Rscript phyloinfo_pca.R > phyloinfo_pca.txt
# Eight related sequences of 300 sites (a random root, each copy with its
# own share of changed sites), six bootstrap data sets; p distances by
# ape::dist.dna (model "raw"), packed in the order (2,1), (3,1), (3,2) ...
suppressMessages(library(ape))
set.seed(47)
n <- 8; L <- 300; m <- 6
root <- sample(c("a", "c", "g", "t"), L, replace = TRUE)
s <- t(sapply(1:n, function(i) {
  x <- root
  k <- runif(L) < 0.05 * i
  x[k] <- sample(c("a", "c", "g", "t"), sum(k), replace = TRUE)
  x
}))
rownames(s) <- paste0("s", 1:n)
packed <- function(d) {
  d <- as.matrix(d)
  unlist(lapply(2:n, function(i) d[i, 1:(i - 1)]))
}
D <- sapply(1:m, function(r) packed(dist.dna(as.DNAbin(s[, sample(L, L, replace = TRUE)]), model = "raw")))
cat("# rows", nrow(D), "cols", ncol(D), "\n")
for (i in seq_len(nrow(D))) cat(sprintf("%.10f", D[i, ]), "\n")
ev <- prcomp(D, scale. = TRUE)$sdev^2
cat("# eigenvalues\n")
cat(sprintf("%.12f", ev), "\n")
cat(sprintf("# information %.8f\n", 100 * ev[1] / m))
