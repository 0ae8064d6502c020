# Nucleotide diversity (mean p-distance, sites with n left out pair by
# pair), segregating sites (n is missing data), Watterson's theta per site
# and Tajima's D of ape's woodmouse, from ape's own counts.
library(ape)
data(woodmouse)
x <- woodmouse
n <- nrow(x); L <- ncol(x)
pi <- mean(dist.dna(x, model = "raw", pairwise.deletion = TRUE))
S <- length(seg.sites(x))
a1 <- sum(1 / seq_len(n - 1)); a2 <- sum(1 / seq_len(n - 1)^2)
theta <- S / a1 / L
b1 <- (n + 1) / (3 * (n - 1)); b2 <- 2 * (n^2 + n + 3) / (9 * n * (n - 1))
c1 <- b1 - 1 / a1; c2 <- b2 - (n + 2) / (a1 * n) + a2 / a1^2
e1 <- c1 / a1; e2 <- c2 / (a1^2 + a2)
D <- L * (pi - theta) / sqrt(e1 * S + e2 * S * (S - 1))
cat(sprintf("n %d\nL %d\nS %d\npi %.10f\ntheta %.10f\nD %.10f\n", n, L, S, pi, theta, D))
