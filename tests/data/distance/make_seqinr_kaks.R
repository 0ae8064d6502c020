# Li (1993) Ks, Ka and their variances of every pair by R seqinr 4.2-23 (Debian r-cran-seqinr).
# Run in tests/data/distance: Rscript make_seqinr_kaks.R > seqinr_kaks.txt
# Output lines: i j ks ka vks vka (0-based sequence numbers, pair (i, j), i > j).
# kaks_single_site.fas: two made-up coding sequences whose codons differ at one position at most.
suppressMessages(library(seqinr))
for (f in c("lysozyme_small.fas", "abglobin.fas", "kaks_single_site.fas")) {
  a <- read.alignment(f, format = "fasta")
  r <- kaks(a)
  cat("# file", f, "\n")
  n <- a$nb
  ks <- as.matrix(r$ks); ka <- as.matrix(r$ka); vks <- as.matrix(r$vks); vka <- as.matrix(r$vka)
  for (i in 2:n) for (j in 1:(i-1))
    cat(sprintf("%d %d %.12g %.12g %.12g %.12g\n", i-1, j-1, ks[i,j], ka[i,j], vks[i,j], vka[i,j]))
}
