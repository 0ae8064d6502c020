# Two virus-like trees of 12 tips sampled from 1987 to 2018, given
# unrooted, and the root-to-tip regression of R on each:
#   slow: about 1e-7 substitutions per site per year (lengths 8.6e-9 to
#         4.7e-6) with some rate noise (r 0.976);
#   near: 0.02 per site per year on a near-perfect clock (r 0.99999998).
# Run in this folder (R 4.2, ape 5.7):
#   Rscript make_tipdate_regression.R
# Writes <name>.nwk (the input tree, ape's 10 significant digits),
# <name>_rtt.nwk (the tree rooted by ape's rtt at the greatest correlation
# of root-to-tip distance with the date, 15 digits) and <name>_R.txt (the
# figures the tip-date rooting must report; dates as day numbers from
# 1899-12-30, as the program counts them).
library(ape)
make <- function(name, rate, noise) {
  set.seed(42)
  n <- 12
  tr <- rcoal(n)
  tr$edge.length <- tr$edge.length * 30 / max(node.depth.edgelength(tr))
  # each tip sampled some years after its lineage's youngest possible date;
  # the root lies in 1951
  extra <- sort(runif(n, 0, 38))
  tip.edges <- match(1:n, tr$edge[, 2])
  tr$edge.length[tip.edges] <- tr$edge.length[tip.edges] + extra
  years <- 1951 + node.depth.edgelength(tr)[1:n]
  dates <- as.Date(paste0(floor(years), "-01-01")) + round((years - floor(years)) * 365)
  tr$edge.length <- tr$edge.length * rate * exp(rnorm(nrow(tr$edge), 0, noise))
  tr$tip.label <- paste0("V", sprintf("%02d", 1:n), "_", format(dates, "%Y-%m-%d"))
  write.tree(unroot(tr), paste0(name, ".nwk"))
  # from here on only what the program reads
  ut <- read.tree(paste0(name, ".nwk"))
  day <- as.numeric(as.Date(sub(".*_", "", ut$tip.label)) - as.Date("1899-12-30"))
  rt <- rtt(ut, day, objective = "correlation", opt.tol = 1e-14)
  write.tree(rt, paste0(name, "_rtt.nwk"), digits = 15)
  D <- node.depth.edgelength(rt)[1:Ntip(rt)]
  names(D) <- rt$tip.label
  D <- D[ut$tip.label]
  fit <- lm(D ~ day)
  cf <- coef(summary(fit))
  ci <- confint(fit)["day", ]
  x0 <- -cf[1, 1] / cf[2, 1]
  se2 <- coef(summary(lm(day ~ D)))[1, 2]
  tc <- qt(0.975, n - 2)
  p <- 2 * pt(-abs(cf[, 3]), n - 2)
  writeLines(c(sprintf("r %.15g", cor(D, day)),
               sprintf("intercept %.15g %.15g %.15g %.15g", cf[1, 1], cf[1, 2], cf[1, 3], p[1]),
               sprintf("slope %.15g %.15g %.15g %.15g", cf[2, 1], cf[2, 2], cf[2, 3], p[2]),
               sprintf("rateCI %.15g %.15g", ci[1], ci[2]),
               sprintf("ancestor %.15g %.15g %.15g", x0, x0 - tc * se2, x0 + tc * se2),
               sprintf("tip %s %.15g %.15g", names(D), day, D)),
             paste0(name, "_R.txt"))
}
make("slow", 1e-7, 0.15)
make("near", 0.02, 1e-4)
