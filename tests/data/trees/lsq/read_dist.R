# The PHYLIP square matrices of make_matrices.sh as R dist objects (names in
# the first 10 characters of each row); sourced by make_fastme.R and
# make_slow_clock.R.
rd <- function(file) {
  l <- readLines(file)
  n <- as.integer(l[1])
  nm <- trimws(substr(l[2:(n + 1)], 1, 10))
  m <- t(sapply(l[2:(n + 1)], function(s) as.numeric(strsplit(trimws(substring(s, 11)), " +")[[1]])))
  dimnames(m) <- list(nm, nm)
  as.dist(m)
}
