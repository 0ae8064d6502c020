# Makes precise_tails.txt, the reference values of the full-precision tails
# (R 4.2, r-base-core):
#   Rscript tests/data/numeric/precise_tails.R tests/data/numeric
# Each line: a function name, its arguments, the reference value (17 digits).
# Cases run far into both tails; R's pt, pchisq, pbeta, pgamma, pbinom and pnorm are
# accurate to a few units in the last place there (df <= 4e5 for pt).
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args)) args[1] else "."
fn <- file.path(out, "precise_tails.txt")
w <- function(...) cat(..., "\n", file = fn, sep = " ", append = TRUE)
f17 <- function(x) formatC(x, digits = 17, format = "g")
cat("# R: pt (upper, one tail), pchisq (upper and lower), pbeta, pgamma (both tails), pbinom (both tails), pnorm (one tail)\n", file = fn)
for (r in list(c(2, 10), c(2.228, 10), c(0.5, 1), c(1, 1), c(1e5, 1), c(1e3, 3), c(40, 10), c(100, 30),
               c(1e-6, 5), c(0.3, 30), c(5, 1000), c(3, 100000), c(12.7062, 1), c(20, 200), c(8, 2),
               c(1e10, 4), c(37, 60), c(-2.5, 7), c(1e200, 2), c(0.05, 2)))
  w("TProb", r[1], r[2], f17(pt(abs(r[1]), r[2], lower.tail = FALSE)))
for (r in list(c(1, 3.84), c(1, 1e-8), c(1, 0.5), c(1, 100), c(1, 1000), c(10000, 1402), c(2000, 1500),
               c(2000, 2500), c(10000, 10000), c(100, 0.1), c(100, 200), c(2, 3), c(3, 50), c(100000, 100500),
               c(5, 1400), c(7, 1e-3), c(40, 39), c(1, 1e5)))
  w("ChiSqUpper", r[1], r[2], f17(pchisq(r[2], r[1], lower.tail = FALSE)))
for (r in list(c(1, 3.84), c(2000, 1), c(1000, 900), c(10000, 1402), c(200, 20), c(3, 0.5), c(1, 1e-12),
               c(60, 80)))
  w("ChiSqd", r[1], r[2], f17(pchisq(r[2], r[1])))
for (r in list(c(2000, 0.5, 0.999), c(0.5, 0.5, 1e-10), c(200, 300, 0.3), c(30, 40, 0.45), c(1, 1, 0.25),
               c(5e4, 0.5, 0.99996), c(0.1, 20, 0.9), c(3, 4, 1e-200)))
  w("IncBetaFull", r[1], r[2], r[3], f17(pbeta(r[3], r[1], r[2])), f17(pbeta(r[3], r[1], r[2], lower.tail = FALSE)))
for (r in list(c(0.5, 1e-10), c(0.5, 20), c(3, 2.5), c(100, 90), c(1e4, 1.1e4), c(2.5, 300), c(50, 5)))
  w("IncGammaFull", r[1], r[2], f17(pgamma(r[2], r[1])), f17(pgamma(r[2], r[1], lower.tail = FALSE)))
for (r in list(c(813, 813, 0.6), c(813, 500, 0.6), c(813, 520, 0.6), c(813, 400, 0.6), c(3000, 1500, 0.5),
               c(100000, 60200, 0.6), c(2000, 860, 0.4), c(100, 50, 0.5), c(900, 899, 0.6), c(1000, 5, 0.9)))
  w("BinomCDF", r[1], r[2], r[3], f17(pbinom(r[2], r[1], r[3])))
for (z in c(0, 0.5, -1.96, 3, -8, 12.5, 13, -20, 37.5, 39))
  w("NormalTailFull", z, f17(pnorm(-abs(z))))
for (r in list(c(813, 813, 0.6), c(813, 500, 0.6), c(813, 700, 0.6), c(1488, 1464, 0.75), c(480, 440, 0.75),
               c(100, 50, 0.5), c(1000, 5, 0.9), c(16, 0, 0.3)))
  w("BinomUpper", r[1], r[2], r[3], f17(pbinom(r[2], r[1], r[3], lower.tail = FALSE)))
