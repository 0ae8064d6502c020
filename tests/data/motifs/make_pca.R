# Principal components (correlation matrix) of the 0/1 coding of the
# variable sites of pca_sites.fas, by R prcomp; the scores are divided by
# their standard deviations (standardised scores). Run:
#   Rscript make_pca.R > pca_prcomp.txt
l <- readLines("pca_sites.fas")
seqs <- l[!startsWith(l, ">")]
m <- do.call(rbind, strsplit(seqs, ""))
cols <- list()
for (j in seq_len(ncol(m))) {
  st <- unique(m[, j])
  if (length(st) > 1) for (s in st) cols[[paste0(s, j)]] <- as.numeric(m[, j] == s)
}
X <- do.call(cbind, cols)
p <- prcomp(X, scale. = TRUE)
cat("eigen", format(p$sdev^2, digits = 12), "\n")
z <- sweep(p$x[, 1:2], 2, p$sdev[1:2], "/")
write.table(format(z, digits = 12), quote = FALSE, col.names = FALSE)
