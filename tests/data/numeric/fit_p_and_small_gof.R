# Makes fit_p_and_small_gof.txt, by R (4.2, base packages only):
#   cd tests/data/numeric && Rscript fit_p_and_small_gof.R
# 1. The line y = a + b x through sixty points x = 1 .. 60:
#    "exact": y = x / 3, whose residuals in lm are rounding only (their
#    largest against the spread of y, and the t that rounding gives);
#    "tail": y = x / 3 + 1E-6 (-1)^x, residuals of a millionth: lm's slope,
#    its t and the base-10 logarithm of the one-tailed P (pt's logarithm,
#    as P itself lies below the smallest double).
# 2. Goodness of fit with Yates' correction of 0.5, by its formula
#    (X^2 = sum (|O - E| - 0.5)^2 / E; G = 2 sum O' ln(O' / E) with
#    O' = O - 0.5 where O > E, else O + 0.5; P from pchisq on k - 1 df)
#    for counts that nearly fit (per-class X^2 of 6E-05, totals near 1E-04),
#    counts whose corrected counts nearly equal the expected (X^2 of 5E-09,
#    G of 8E-04), a class expected 0.04 times and two empty classes
#    expected 0.03 times in all: per class X^2 and G, then the totals and
#    their P.
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("fit_p_and_small_gof.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/numeric/fit_p_and_small_gof.R: lm, pt, pchisq", con)
x <- 1:60
for (k in c("exact", "tail")) {
  y <- x / 3 + (if (k == "tail") 1e-6 * (-1)^x else 0)
  fit <- lm(y ~ x)
  cf <- coef(summary(fit))
  t <- cf[2, "t value"]
  put(paste0(k, "_slope"), cf[2, "Estimate"])
  put(paste0(k, "_t"), t)
  put(paste0(k, "_log10p"), pt(abs(t), 58, lower.tail = FALSE, log.p = TRUE) / log(10))
  put(paste0(k, "_maxresid_over_sd"), max(abs(residuals(fit))) / sd(y))
}
gof <- function(name, o, e) {
  x2 <- (abs(o - e) - 0.5)^2 / e
  oc <- ifelse(o > e, o - 0.5, o + 0.5)
  g <- 2 * oc * log(oc / e)
  df <- length(o) - 1
  put(paste0(name, "_obs"), o); put(paste0(name, "_exp"), e)
  put(paste0(name, "_x2class"), x2); put(paste0(name, "_gclass"), g)
  put(paste0(name, "_x2"), c(sum(x2), pchisq(sum(x2), df, lower.tail = FALSE)))
  put(paste0(name, "_g"), c(sum(g), if (sum(g) > 0) pchisq(sum(g), df, lower.tail = FALSE) else 1))
}
gof("near", c(10, 20), c(10.475, 19.525))
gof("halves", c(30, 30), c(30.4996, 29.5004))
gof("rare", c(0, 5, 7), c(0.04, 5.46, 6.5))
gof("tiny", c(0, 0), c(0.01, 0.02))
close(con)
