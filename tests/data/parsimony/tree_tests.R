# Probabilities of the tests of tree lengths, from R's own distributions:
# the two-tailed normal tail of the Templeton test and the upper tail of
# the studentized range at infinite degrees of freedom of the SNK test,
# read at sqrt(2) q: q is a step difference over the standard error of a
# difference, the range counts standard errors of one mean (two trees at
# q = 1.96 give 0.05).
#   Rscript tree_tests.R > tree_tests.txt
z <- c(1, 0.5, 2.5, 13, 25)
for (x in z) cat(sprintf("normal %.10f %.10g\n", x, 2 * pnorm(-x)))
qk <- list(c(1.0, 2), c(2.0, 2), c(3.0, 3), c(3.5, 4), c(1.5, 2), c(3.2, 5), c(2.5, 3))
for (p in qk) cat(sprintf("tukey %.10f %d %.10f\n", p[1], p[2], ptukey(sqrt(2) * p[1], p[2], Inf, lower.tail = FALSE)))
