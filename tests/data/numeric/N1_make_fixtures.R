# Makes the N1_*.txt oracle fixtures of the numeric tests (R 4.2, r-base-core):
#   Rscript tests/data/numeric/N1_make_fixtures.R tests/data/numeric
# Each output line: a function name, its arguments, the reference value.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args)) args[1] else "."
w <- function(con, ...) cat(..., "\n", file = con, sep = " ", append = TRUE)
f17 <- function(x) formatC(x, digits = 17, format = "g")

fn <- file.path(out, "N1_distr.txt")
cat("# R: lgamma, pchisq (lower), pf (upper), pt (upper), pnorm (upper), pbinom, pgamma, pbeta\n", file = fn)
for (a in c(0.1, 0.5, 1, 1.5, 2, 3.7, 10, 55.5, 1000, 1e6, 1e8)) w(fn, "LnGamma", a, f17(lgamma(a)))
for (r in list(c(1, 0.001), c(1, 3.841459), c(2, 3), c(3, 7.81), c(5, 1), c(10, 25), c(30, 10),
               c(100, 124.3), c(200, 150), c(1, 1400), c(1000, 900), c(50, 200)))
  w(fn, "ChiSqd", r[1], r[2], f17(pchisq(r[2], r[1])))
for (r in list(c(3, 20, 3.098), c(1, 1, 0.5), c(1, 10, 4.96), c(5, 5, 1), c(2, 30, 0.1),
               c(10, 100, 2.5), c(4, 7, 12), c(1, 200, 0.01)))
  w(fn, "FProb", r[1], r[2], r[3], f17(pf(r[3], r[1], r[2], lower.tail = FALSE)))
for (r in list(c(2.228, 10), c(1, 1), c(-1.5, 3), c(0.3, 30), c(4, 5), c(2, 200), c(12.7062, 1), c(0.05, 2)))
  w(fn, "TProb", r[1], r[2], f17(pt(abs(r[1]), r[2], lower.tail = FALSE)))
for (z in c(0.1, 0.5, 1, 1.28, 1.29, 1.96, 2.5, 3, 5, 8, 12))
  w(fn, "NormalTailProb", z, f17(pnorm(z, lower.tail = FALSE)))
for (r in list(c(10, 3, 0.3), c(20, 10, 0.5), c(5, 5, 0.2), c(50, 7, 0.1), c(1, 0, 0.4),
               c(3000, 1500, 0.5), c(4000, 100, 0.05)))
  w(fn, "BinomCDF", r[1], r[2], r[3], f17(pbinom(r[2], r[1], r[3])))
for (r in list(c(0.5, 0.2), c(1, 1), c(2.5, 3), c(10, 7), c(3, 30)))
  w(fn, "IncGammaRatio", r[1], r[2], f17(pgamma(r[2], r[1])))
for (r in list(c(0.5, 0.5, 0.3), c(2, 3, 0.4), c(10, 0.5, 0.9), c(1, 1, 0.25), c(30, 40, 0.45),
               c(0.5, 5, 0.01)))
  w(fn, "IncBetaRatio", r[1], r[2], r[3], f17(pbeta(r[3], r[1], r[2])))

fn <- file.path(out, "N1_mannwhitney.txt")
cat("# R: dwilcox(0:(m*n), m, n) * choose(m + n, m) then pwilcox(0:(m*n), m, n); one line per (m, n)\n", file = fn)
for (r in list(c(1, 4), c(2, 3), c(3, 3), c(4, 4), c(5, 7), c(8, 6), c(10, 12)))
{
  m <- r[1]; n <- r[2]
  w(fn, "freq", m, n, round(dwilcox(0:(m * n), m, n) * choose(m + n, m)))
  w(fn, "cum", m, n, f17(pwilcox(0:(m * n), m, n)))
}

fn <- file.path(out, "N1_contingency.txt")
cat("# R: chisq.test(O, correct = FALSE)$statistic; G = 2 sum O log(O/E) over O > 0;\n",
    "# Yates (every cell, 0.5): sum (|O - E| - 0.5)^2 / E and 2 sum O' log(O'/E);\n",
    "# P = pchisq(stat, df, lower.tail = FALSE). Line: rows cols cells... X2 G PX2 PG YX2 YG PYX2 PYG\n",
    file = fn, sep = "")
tabs <- list(matrix(c(10, 20, 30, 40), 2, byrow = TRUE), matrix(c(12, 5, 7, 9, 3, 11), 2, byrow = TRUE),
             matrix(c(20, 15, 5, 10, 25, 12, 8, 9, 30), 3, byrow = TRUE),
             matrix(c(0, 7, 4, 6, 9, 3, 5, 2, 8, 1, 6, 10), 4, byrow = TRUE))
for (O in tabs) {
  E <- outer(rowSums(O), colSums(O)) / sum(O)
  X2 <- suppressWarnings(chisq.test(O, correct = FALSE)$statistic)
  G <- 2 * sum(ifelse(O > 0, O * log(O / E), 0))
  YX2 <- sum((abs(O - E) - 0.5)^2 / E)
  Op <- ifelse(O > E, O - 0.5, O + 0.5)
  YG <- 2 * sum(Op * log(Op / E))
  df <- (nrow(O) - 1) * (ncol(O) - 1)
  p <- function(s) pchisq(s, df, lower.tail = FALSE)
  w(fn, nrow(O), ncol(O), t(O), f17(X2), f17(G), f17(p(X2)), f17(p(G)), f17(YX2), f17(YG), f17(p(YX2)), f17(p(YG)))
}

fn <- file.path(out, "N1_inverse.txt")
cat("# R: qt(p, df, lower.tail = FALSE) and qf(p, df1, df2, lower.tail = FALSE)\n", file = fn)
for (r in list(c(0.025, 10), c(0.05, 5), c(0.005, 20), c(0.1, 2), c(0.025, 30), c(0.25, 8)))
  w(fn, "InvTProb", r[1], r[2], f17(qt(r[1], r[2], lower.tail = FALSE)))
for (r in list(c(0.05, 1, 10), c(0.1, 1, 20), c(0.01, 1, 50), c(0.05, 3, 12), c(0.5, 2, 8)))
  w(fn, "InvFProb", r[1], r[2], r[3], f17(qf(r[1], r[2], r[3], lower.tail = FALSE)))

fn <- file.path(out, "N1_qtukey.txt")
cat("# R: root of ptukey(q, k, Inf, lower.tail = FALSE) = alpha (uniroot, tol 1e-10; qtukey itself\n",
    "# fails to converge for some k) for k between the tabulated values; line: k alpha q\n", file = fn, sep = "")
for (k in c(21, 25, 33, 45, 55, 75, 95)) for (a in c(0.5, 0.1, 0.05, 0.01, 0.001))
  w(fn, k, a, f17(uniroot(function(q) ptukey(q, k, Inf, lower.tail = FALSE) - a, c(0.5, 10), tol = 1e-10)$root))

fn <- file.path(out, "N1_regression.txt")
cat("# R: d <- data frame below; coef(lm(y ~ x1 + x2)), summary()$r.squared\n", file = fn)
x1 <- c(1, 2, 3, 4, 5, 6, 7, 8); x2 <- c(2.5, 1, 4, 3.5, 6, 5, 8.5, 7); y <- c(3.1, 3.9, 7.2, 7.4, 11.8, 10.9, 16.3, 15.2)
fit <- lm(y ~ x1 + x2)
w(fn, "x1", x1); w(fn, "x2", x2); w(fn, "y", y)
w(fn, "coef", f17(coef(fit)[2]), f17(coef(fit)[3]), f17(coef(fit)[1]))
w(fn, "r2", f17(summary(fit)$r.squared))

fn <- file.path(out, "N1_contingency_empty.txt")
cat("# R: rows and columns without counts removed, then as N1_contingency.txt on the reduced table\n",
    "# (chisq.test(O[rowSums(O) > 0, colSums(O) > 0], correct = FALSE)); df and the coefficient of the\n",
    "# reduced table (phi 2 x 2, corrected C square, Cramer's V otherwise).\n",
    "# Line: rows cols cells... DF X2 G PX2 PG YX2 YG PYX2 PYG COEF\n", file = fn, sep = "")
tabs <- list(matrix(c(20, 5, 5, 5, 20, 5, 0, 0, 0), 3, byrow = TRUE),
             matrix(c(12, 0, 5, 7, 0, 9, 3, 0, 11), 3, byrow = TRUE),
             matrix(c(0, 0, 0, 0, 10, 0, 4, 6, 3, 0, 9, 8), 3, byrow = TRUE),
             matrix(c(9, 0, 2, 0, 0, 0, 0, 0, 4, 0, 11, 0, 0, 0, 0, 0), 4, byrow = TRUE))
for (O in tabs) {
  Q <- O[rowSums(O) > 0, colSums(O) > 0, drop = FALSE]
  ct <- chisq.test(Q, correct = FALSE)
  E <- ct$expected
  X2 <- ct$statistic
  G <- 2 * sum(ifelse(Q > 0, Q * log(Q / E), 0))
  YX2 <- sum((abs(Q - E) - 0.5)^2 / E)
  Op <- ifelse(Q > E, Q - 0.5, Q + 0.5)
  YG <- 2 * sum(Op * log(Op / E))
  df <- ct$parameter
  p <- function(s) pchisq(s, df, lower.tail = FALSE)
  k <- nrow(Q); m <- ncol(Q); N <- sum(Q)
  coef <- if (k == 2 && m == 2) sqrt(X2 / N) else if (k == m) sqrt(X2 / (X2 + N)) / sqrt((k - 1) / k) else
    sqrt(X2 / N / (min(k, m) - 1))
  w(fn, nrow(O), ncol(O), t(O), df, f17(X2), f17(G), f17(p(X2)), f17(p(G)), f17(YX2), f17(YG), f17(p(YX2)),
    f17(p(YG)), f17(coef))
}
