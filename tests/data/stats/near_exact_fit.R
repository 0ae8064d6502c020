# Makes near_exact_fit.txt: lm and its summary and anova on fits that are
# nearly exact (R-squared within 1E-10 of 1 and nearer), every figure the
# stepwise regression report prints: the data's means, coefficients, their
# standard errors, t and P, the sums of squares, mean squares, F and its
# P, multiple R and R-squared, fitted values and residuals.
#   cd tests/data/stats && Rscript near_exact_fit.R
# R 4.x, base packages only. Data are written with 15 significant digits
# and R's figures are of the data as written.
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("near_exact_fit.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/stats/near_exact_fit.R: lm, summary.lm, anova", con)

fit <- function(nm, y, X) {
  put(paste0(nm, "_y"), y)
  for (j in seq_len(ncol(X))) put(paste0(nm, "_x", j), X[, j])
  f <- lm(y ~ X)
  s <- summary(f)
  put(paste0(nm, "_mean"), c(colMeans(X), mean(y)))
  for (k in c("coef", "se", "t", "p")) put(paste0(nm, "_", k), s$coefficients[, match(k, c("coef", "se", "t", "p"))])
  sse <- sum(residuals(f)^2); sst <- sum((y - mean(y))^2); p <- ncol(X); df <- length(y) - p - 1
  put(paste0(nm, "_ss"), c(sst - sse, sse, sst))
  put(paste0(nm, "_ms"), c((sst - sse) / p, sse / df))
  put(paste0(nm, "_Fp"), c(s$fstatistic[1], pf(s$fstatistic[1], p, df, lower.tail = FALSE)))
  put(paste0(nm, "_R"), c(sqrt(s$r.squared), s$r.squared))
  put(paste0(nm, "_fitted"), fitted(f))
  put(paste0(nm, "_resid"), residuals(f))
}
# A line but for 1E-3 sin(x): 1 - R-squared is 3.8E-11.
x <- 1:200
fit("line", signif(3 + 2 * x + 1e-3 * sin(x), 15), cbind(x))
# Two variables, correlated 0.98, and a noise of 1E-6: 1 - R-squared 5E-15.
x1 <- 1:40; x2 <- signif(3 * sqrt(x1), 15)
fit("plane", signif(5 - 0.7 * x1 + 4 * x2 + 1e-6 * cos(1.7 * x1), 15), cbind(x1, x2))
close(con)
