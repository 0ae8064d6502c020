# Makes mammals.txt, mammals.nwk and mammal_fixtures.txt: phytools' mammal
# tree (49 species) with log body mass (V1), log home range (V2) and a
# third character made to fall with body mass (V3 = -0.5 V1 + Brownian
# noise on the tree, seed 90), so two of the three pairs are negatively
# associated. For every pair I < J: the slope of J on I through the origin
# (lm(pJ ~ 0 + pI)), its two-sided P, the signed uncentred correlation of
# the contrasts (sum(pI pJ) / sqrt(sum(pI^2) sum(pJ^2)), which is
# sign(slope) * sqrt(R^2) of that lm), and cor(pI, pJ) for comparison.
# The same for mammals_small.txt, home range in units 1E+9 times larger
# (V2 * 1e-9: slopes on V2 and its contrasts near 1E-09, P and r as
# before), lines "small pair I J", and its V2 contrasts by absolute value,
# ascending ("small contrastsV2"; the program lists them in its own order
# and sign).
# And a near-exact fit through the origin (mammals_exact.txt): V2 = 2 V1 +
# Brownian noise of rate 1E-11 on the tree (seed 91), written to 17
# significant digits; lines "exact pair 1 2". Its contrasts lie within a few
# millionths of the line, so 1 - r^2 is near 1E-11 and its P near 1E-279.
#   apt-get install r-cran-ape r-cran-phytools
#   cd tests/data/comparative && Rscript mammal_fixtures.R > mammal_fixtures.txt
# (writes mammals.txt, mammals_small.txt, mammals_exact.txt and mammals.nwk
# beside it)
suppressMessages(library(phytools))
data(mammal.tree); data(mammal.data)
tr <- mammal.tree
set.seed(90)
v1 <- log(mammal.data$bodyMass); v2 <- log(mammal.data$homeRange)
names(v1) <- names(v2) <- rownames(mammal.data)
v3 <- -0.5 * v1 + fastBM(tr, sig2 = 0.05)[names(v1)]
lines <- sprintf("%-16s %14.8f %14.8f %14.8f", names(v1), v1, v2, v3)
writeLines(c(sprintf("%d   3", length(v1)), lines), "mammals.txt")
write.tree(tr, "mammals.nwk")
d <- read.table("mammals.txt", skip = 1, row.names = 1)
tr <- read.tree("mammals.nwk")
pairs <- function(d, tag) {
  m <- ncol(d)
  p <- lapply(1:m, function(k) pic(setNames(d[, k], rownames(d)), tr))
  for (i in 1:(m - 1)) for (j in (i + 1):m) {
    f <- summary(lm(p[[j]] ~ 0 + p[[i]]))
    cat(sprintf("%spair %d %d", tag, i, j), "slope", sprintf("%.10g", coef(f)[1, 1]),
        "back", sprintf("%.10g", coef(lm(p[[i]] ~ 0 + p[[j]]))[1]),
        "p", sprintf("%.10g", coef(f)[1, 4]),
        "r", sprintf("%.8f", sum(p[[i]] * p[[j]]) / sqrt(sum(p[[i]]^2) * sum(p[[j]]^2))),
        "cor", sprintf("%.8f", cor(p[[i]], p[[j]])), "\n")
  }
  p
}
invisible(pairs(d, ""))
small <- d
small[, 2] <- d[, 2] * 1e-9
writeLines(c(sprintf("%d   3", nrow(d)),
             sprintf("%-16s %14.8f %.10g %14.8f", rownames(d), small[, 1], small[, 2], small[, 3])),
           "mammals_small.txt")
small <- read.table("mammals_small.txt", skip = 1, row.names = 1)
p <- pairs(small, "small ")
cat("small contrastsV2", sprintf("%.8g", sort(abs(p[[2]]))), "\n")
set.seed(91)
v4 <- 2 * v1 + fastBM(tr, sig2 = 1e-11)[names(v1)]
writeLines(c(sprintf("%d   2", length(v1)), sprintf("%-16s %.17g %.17g", names(v1), v1, v4)), "mammals_exact.txt")
exact <- read.table("mammals_exact.txt", skip = 1, row.names = 1)
invisible(pairs(exact, "exact "))
