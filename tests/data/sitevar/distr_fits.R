# Independent numbers for the fits of substitutions over sites, by R's
# MASS::fitdistr (maximum likelihood) and base R.
#   Rscript distr_fits.R > distr_fits.txt
# counts: changes per site on a star tree of 12 branches (400 sites, drawn
# from a negative binomial, at most 12). pinv_counts: a table of sites by
# 0..3 changes for the invariant-site fit, whose minimum-phi estimate
# (phi = sqrt(X^2 / N) of a Poisson, the last class taking the rest of the
# probability) is found here by optimize().
suppressMessages(library(MASS))
set.seed(14)
x <- pmin(rnbinom(400, size = 0.8, mu = 1.5), 12)
cat("counts", x, "\n")
N <- length(x)
pf <- fitdistr(x, "Poisson")
nf <- suppressWarnings(fitdistr(x, "negative binomial"))
cat(sprintf("poisson_lambda %.10f\n", pf$estimate["lambda"]))
cat(sprintf("negbin_size %.10f\nnegbin_mu %.10f\n", nf$estimate["size"], nf$estimate["mu"]))
cat("poisson_expected", sprintf("%.6f", N * dpois(0:3, mean(x))), "\n")
cat("negbin_expected", sprintf("%.6f", N * dnbinom(0:3, size = nf$estimate["size"], mu = mean(x))), "\n")
# The binomial of the fits has N trials (N = number of windows) and p = mean / N.
cat(sprintf("binom_p %.10f\n", mean(x) / N))
cat("binom_expected", sprintf("%.6f", N * dbinom(0:3, N, mean(x) / N)), "\n")
tab <- c(260, 70, 45, 25)
cat("pinv_counts", tab, "\n")
phi <- function(z) {
  t <- tab; t[1] <- t[1] - z
  n <- sum(t); lam <- sum((0:3) * t) / n
  p <- dpois(0:2, lam); p <- c(p, 1 - sum(p))
  sqrt(sum((t - n * p)^2 / (n * p)) / n)
}
o <- optimize(phi, c(0, tab[1]), tol = 1e-10)
cat(sprintf("pinv_x %.8f\npinv %.10f\n", o$minimum, o$minimum / (o$minimum + sum(tab) - tab[1] + tab[1] - o$minimum)))
# The negative-binomial shape at the sample mean (the fits hold the mean
# at the sample mean and find k by maximum likelihood).
km <- suppressWarnings(fitdistr(x, dnbinom, start = list(size = 1), mu = mean(x), lower = 1e-6))
cat(sprintf("negbin_size_at_mean %.10f\n", km$estimate["size"]))
