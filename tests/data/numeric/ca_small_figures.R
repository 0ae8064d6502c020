# Correspondence analysis of three 3 x 3 tables whose reports hold figures
# that 4 or 5 decimals would print as 0, by hand in base R: the SVD of
# M = N / sqrt(r c). Made with:
#   Rscript tests/data/numeric/ca_small_figures.R > tests/data/numeric/ca_small_figures.txt
# (R 4.2.2). Per table t: t_N the counts by rows; t_M the matrix M by rows;
# t_eig the eigenvalues 1, sv2^2, sv3^2; t_pvec the left singular vectors
# 2 and 3 by rows; t_row the standard row coordinates of axes 2 and 3 by
# rows; t_qvec the right singular vectors 1 and 2 by rows (the report
# lists Q's from the trivial axis); t_col the standard column coordinates
# of axes 2 and 3 by rows; t_corr the singular values 2 and 3.
# sym: rows 1 and 2 mirror each other, so the third row's and column's
#      elements of the first axis are 0 (R computes about 1E-16) and the
#      second axis has eigenvalue 6.2E-11;
# near: the same mirror broken by one count, so those elements are small
#      but not 0 (2.4E-08, 4.7E-05);
# cell: one count far below its expectation, M[1,1] 2.4E-05;
# rank: the third row the sum of the others, so the second axis has
#      eigenvalue and correlation 0 (R computes about 1E-17).
tables <- list(
  sym  = matrix(c(10000, 20000, 30000, 20000, 10000, 30000, 15000, 15000, 30001), 3, byrow = TRUE),
  near = matrix(c(10000, 20000, 30000, 20000, 10000, 30000, 15001, 15000, 30000), 3, byrow = TRUE),
  cell = matrix(c(1, 20000, 30000, 20000, 10000, 30000, 15000, 15000, 30000), 3, byrow = TRUE),
  rank = matrix(c(10, 25, 40, 30, 12, 20, 40, 37, 60), 3, byrow = TRUE))
out <- function(name, x) cat(name, sprintf("%.17g", x), "\n")
for (t in names(tables)) {
  N <- tables[[t]]
  T <- sum(N); r <- rowSums(N); c <- colSums(N)
  M <- N / sqrt(outer(r, c))
  s <- svd(M)
  out(paste0(t, "_N"), t(N))
  out(paste0(t, "_M"), t(M))
  out(paste0(t, "_eig"), s$d^2)
  out(paste0(t, "_pvec"), t(s$u[, 2:3]))
  out(paste0(t, "_row"), t(s$u[, 2:3] * sqrt(T / r)))
  out(paste0(t, "_qvec"), t(s$v[, 1:2]))
  out(paste0(t, "_col"), t(s$v[, 2:3] * sqrt(T / c)))
  out(paste0(t, "_corr"), s$d[2:3])
}
