# Quartet-test tails from base R:  Rscript quartet_tails.R > quartet_tails.txt
# Each line: n1 n2 n3 s1 s2 s3 X2 P Prob1 Prob2 Prob3 phi
one <- function(n, s) {
  c <- sum(n); e <- c * s
  X2 <- sum((n - e)^2 / e)
  P <- pchisq(X2, 2, lower.tail = FALSE)
  if (c <= 50) pr <- pbinom(n - 1, c, s, lower.tail = FALSE)
  else pr <- pnorm((n - e) / sqrt(c * s * (1 - s)), lower.tail = FALSE)
  cat(n, sprintf("%.10f", s), sprintf("%.10g", c(X2, P, pr, sqrt(X2 / (2 * c)))), "\n")
}
one(c(30, 12, 8), c(0.5, 0.3, 0.2))
one(c(3, 1, 0), c(0.2, 0.3, 0.5))
one(c(40, 10, 10), c(1/3, 1/3, 1/3))
one(c(10, 25, 16), c(0.25, 0.35, 0.40))
