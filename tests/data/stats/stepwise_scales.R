# Makes stepwise_scaled.txt: lm of the model that stepwise regression keeps
# (y on x1 and x3) on the data of regression.txt with y multiplied by 1e-9
# or 1e-100, or x1 by 1e+100, and on the data as they are (the figures of y
# times 1e-200, whose sums of squares lie below the smallest double, are
# these times 1e-200 and 1e-400).
#   cd tests/data/stats && Rscript stepwise_scales.R
# Lines "name value ...": coef, se, t and p (intercept, x1, x3), the sums
# of squares and mean squares (regression, residual, total), fitted values
# and residuals. R 4.x, base packages only.
put <- function(con, name, v) writeLines(paste(name, paste(sprintf("%.17g", v), collapse = " ")), con)
d <- list()
for (l in readLines("regression.txt")) {
  w <- strsplit(trimws(l), " +")[[1]]
  if (w[1] %in% c("x1", "x2", "x3", "x4", "y")) d[[w[1]]] <- as.numeric(w[-1])
}
con <- file("stepwise_scaled.txt", "w")
writeLines("# made by tests/data/stats/stepwise_scales.R: lm(y ~ x1 + x3) on scaled columns of regression.txt", con)
fits <- list(
  y_e0 = lm(y ~ x1 + x3, data.frame(y = d$y, x1 = d$x1, x3 = d$x3)),
  y_e9 = lm(y ~ x1 + x3, data.frame(y = d$y * 1e-9, x1 = d$x1, x3 = d$x3)),
  y_e100 = lm(y ~ x1 + x3, data.frame(y = d$y * 1e-100, x1 = d$x1, x3 = d$x3)),
  x1_e100 = lm(y ~ x1 + x3, data.frame(y = d$y, x1 = d$x1 * 1e+100, x3 = d$x3)))
for (nm in names(fits)) {
  f <- fits[[nm]]
  s <- summary(f)$coefficients
  put(con, paste0(nm, "_coef"), s[, 1])
  put(con, paste0(nm, "_se"), s[, 2])
  put(con, paste0(nm, "_t"), s[, 3])
  put(con, paste0(nm, "_p"), s[, 4])
  a <- anova(f)
  ssr <- sum(a$"Sum Sq"[1:2])
  sse <- a$"Sum Sq"[3]
  put(con, paste0(nm, "_ss"), c(ssr, sse, ssr + sse))
  put(con, paste0(nm, "_ms"), c(ssr / 2, sse / a$Df[3]))
  put(con, paste0(nm, "_fitted"), fitted(f))
  put(con, paste0(nm, "_resid"), residuals(f))
}
close(con)
