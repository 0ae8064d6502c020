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
# Four sequences of 240 sites: 200 grouping I with J, 20 I with K and 20 I
# with L, each pattern in four letterings (AACC CCAA GGUU UUGG, ACAC ...),
# so that every sequence holds the four bases equally: the null shares
# from the base frequencies, and tails far beyond 1E-16.
col <- function(p, k) lapply(list(c("A", "C"), c("C", "A"), c("G", "U"), c("U", "G")),
                             function(b) matrix(rep(b[p], k), nrow = 4))
m <- do.call(cbind, c(col(c(1, 1, 2, 2), 50), col(c(1, 2, 1, 2), 5), col(c(1, 2, 2, 1), 5)))
fr <- lapply(1:4, function(i) as.numeric(table(factor(m[i, ], levels = c("A", "C", "G", "U")))) / ncol(m))
w <- function(a, b, c, d) sum(a * b * (sum(c * d) - c * d))
ws <- c(w(fr[[1]], fr[[2]], fr[[3]], fr[[4]]), w(fr[[1]], fr[[3]], fr[[2]], fr[[4]]), w(fr[[1]], fr[[4]], fr[[2]], fr[[3]]))
one(c(200, 20, 20), ws / sum(ws))
