# The P of a regression through the origin so steep that it underflows:
# 60 contrasts x = i / 10 (i = 1 .. 60) and y = x / 3 + 1E-6 (-1)^i, a line
# with residuals of a millionth, not an exact fit. R's t of lm(y ~ 0 + x)
# and the base-10 logarithm of its two-sided P (from pt's logarithm, as P
# itself is below the smallest double); the same t and P either way round.
#   cd tests/data/comparative && Rscript contrast_underflow.R > contrast_underflow.txt
i <- 1:60
x <- i / 10
y <- x / 3 + 1e-6 * (-1)^i
fits <- list("y on x" = y ~ 0 + x, "x on y" = x ~ 0 + y)
for (k in names(fits)) {
  s <- summary(lm(fits[[k]], data = data.frame(x = x, y = y)))$coefficients
  t <- s[1, "t value"]
  lp <- (log(2) + pt(abs(t), 59, lower.tail = FALSE, log.p = TRUE)) / log(10)
  cat(sprintf("%s: t %.10g log10p %.10g\n", k, t, lp))
}
