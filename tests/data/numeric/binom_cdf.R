# Makes binom_cdf.txt, R's pbinom over the edges of the binomial CDF and a
# grid of trials from 1 to 10^7 and success probabilities from 1e-7 to
# 1 - 1e-7 (R 4.2, r-base-core):
#   cd tests/data/numeric && Rscript binom_cdf.R
# Each line: BinomCDF n k p P(X <= k) (17 digits). k runs over 0, 1, the
# quantiles 1e-12 to 1 - 1e-12, n - 2, n - 1, n and beyond n; pbinom is 1
# from k = n on and 0 below k = 0. R's pbinom is within about 4e-13 of the
# exact sums at n = 10^7 (mpmath, 40 digits).
out <- "binom_cdf.txt"
cat("# R: pbinom(k, n, p)\n", file = out)
w <- function(n, k, p) cat("BinomCDF", n, k, sprintf("%.17g", p), sprintf("%.17g", pbinom(k, n, p)), "\n",
                           file = out, append = TRUE)
for (n in c(1, 2, 3, 10, 30, 100, 1000, 10000, 100000, 1000000, 10000000))
  for (p in c(1e-7, 1e-4, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.999, 1 - 1e-7)) {
    ks <- unique(c(-1, 0, 1, 2, n - 2, n - 1, n, n + 5,
                   qbinom(c(1e-12, 1e-9, 0.001, 0.1, 0.5, 0.9, 0.999, 1 - 1e-9, 1 - 1e-12), n, p)))
    for (k in sort(ks[ks >= -1])) w(n, k, p)
  }
