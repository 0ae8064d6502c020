# Makes offsets.txt: the statistics of small samples shifted by offsets
# from 1E+3 to 1E+12 (genome positions, dates), which sums of raw squares
# lose and deviations from the mean keep.
#   cd tests/data/numeric && Rscript offsets.R
# R 4.x, base packages only. At 1E+12 R's own results carry a relative
# rounding of about 1E-7 (its means are rounded to doubles before the
# deviations are taken); offsets_exact.py gives the exact variances there.
# Each offset's lines end in _<k>, k = 1..5. The
# data are read by R as the tests hold them: the offset plus the small
# values, each rounded to a double once.

fmt <- function(v) paste(formatC(v, digits = 17, format = "g"), collapse = " ")
con <- file("offsets.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/numeric/offsets.R: var, sd, moments, t.test, var.test, aov, cor, lm, cov, prcomp", con)

offs <- c(1e3, 1e6, 1e8, 1e10, 1e12)
a0 <- c(0.1, 0.2, 0.4)
b0 <- c(0.3, 0.5, 0.9)
g1 <- c(0.42, 0.51, 0.39, 0.48, 0.55)
g2 <- c(0.61, 0.58, 0.72, 0.66)
g3 <- c(0.31, 0.29, 0.40, 0.36, 0.33, 0.27)
x0 <- c(0.11, 0.25, 0.31, 0.47, 0.52, 0.68, 0.74, 0.89)
y0 <- c(2.1, 2.9, 3.2, 4.4, 4.3, 5.9, 6.1, 7.4)
put("offsets", offs)
put("a0", a0); put("b0", b0)
put("g1", g1); put("g2", g2); put("g3", g3)
put("x0", x0); put("y0", y0)
skew <- function(x) { n <- length(x); d <- x - mean(x); s <- sd(x); n / ((n - 1) * (n - 2)) * sum(d^3) / s^3 }
for (k in seq_along(offs)) {
  o <- offs[k]
  a <- o + a0; b <- o + b0
  sfx <- paste0("_", k)
  put(paste0("var_a", sfx), var(a)); put(paste0("var_b", sfx), var(b))
  put(paste0("sd_a", sfx), sd(a))
  tp <- t.test(a, b, var.equal = TRUE)
  put(paste0("pooled_t", sfx), tp$statistic); put(paste0("pooled_p", sfx), tp$p.value)
  put(paste0("pooled_se", sfx), tp$stderr)
  tw <- t.test(a, b)
  put(paste0("welch_t", sfx), tw$statistic); put(paste0("welch_df", sfx), tw$parameter)
  put(paste0("welch_p", sfx), tw$p.value)
  vt <- var.test(b, a)
  put(paste0("vartest_F", sfx), vt$statistic); put(paste0("vartest_p", sfx), vt$p.value)
  y <- o + c(g1, g2, g3)
  grp <- factor(rep(1:3, c(length(g1), length(g2), length(g3))))
  s <- summary(aov(y ~ grp))[[1]]
  put(paste0("aov_ss", sfx), s$"Sum Sq"); put(paste0("aov_F", sfx), s$"F value"[1])
  put(paste0("aov_p", sfx), s$"Pr(>F)"[1])
  put(paste0("aov_sd", sfx), c(sd(o + g1), sd(o + g2), sd(o + g3)))
  put(paste0("skew_g3", sfx), skew(o + g3))
  x <- o + x0; yy <- o + y0
  put(paste0("cor", sfx), cor(x, yy))
  # lm's QR takes x for a multiple of the intercept at 1E+12 and gives NA:
  # there the slope is cov / var.
  b1 <- coef(lm(yy ~ x))[2]
  put(paste0("slope", sfx), if (is.na(b1)) cov(x, yy) / var(x) else b1)
  put(paste0("cov", sfx), c(var(x), cov(x, yy), var(yy)))
  put(paste0("pca_ev", sfx), prcomp(cbind(x, yy))$sdev^2)
}
close(con)
