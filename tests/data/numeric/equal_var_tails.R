# Makes equal_var_tails.txt: Bartlett's test and F tests of variances far
# apart, whose P values fixed decimals hide or that underflow, by R.
#   cd tests/data/numeric && Rscript equal_var_tails.R
# R 4.x, base packages only. Per case: the sample variances, their degrees
# of freedom, Bartlett's K^2 and P (bartlett.test), and for each sample its
# F against the smallest variance with the upper tail (pf; var.test with
# alternative = "greater" for the first pair, whose P, 1 - pf, keeps only
# the first digits of one near 1E-13: its P is pf's upper tail).
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("equal_var_tails.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/numeric/equal_var_tails.R: var, bartlett.test, var.test, pf", con)
cases <- list(
  # eight values each in units of 1E-5, 1E-3 and 1E-4: variances near
  # 5E-11, 5E-7 and 5E-09
  far = list(1e-5 * sin(1:8), 1e-3 * cos(1:8), 1e-4 * sin(2 * (1:8))),
  # 200 values each, spreads 1E+6 apart: K^2 beyond the double range of P
  under = list(sin(1:200), 1e6 * cos(1:200), 1e3 * sin(3 * (1:200))),
  # 101 values with a spread 1E+3 times that of 4: an F near 1E+6 on 100
  # and 3 degrees of freedom
  unequal = list(1e3 * sin(1:101), cos(1:4), 30 * sin(1:10)))
for (nm in names(cases)) {
  g <- cases[[nm]]
  v <- sapply(g, var); df <- sapply(g, length) - 1; m <- which.min(v)
  put(paste0(nm, "_var"), v); put(paste0(nm, "_df"), df)
  b <- bartlett.test(g)
  put(paste0(nm, "_bartlett"), c(b$statistic, b$p.value))
  F <- v / v[m]
  put(paste0(nm, "_F"), F)
  put(paste0(nm, "_Fp"), pf(F, df, df[m], lower.tail = FALSE))
}
g <- cases$far
vt <- var.test(g[[2]], g[[1]], alternative = "greater")
put("pair_var", sapply(g[1:2], var))
put("pair_Fp", c(vt$statistic, pf(vt$statistic, vt$parameter[1], vt$parameter[2], lower.tail = FALSE)))
close(con)
