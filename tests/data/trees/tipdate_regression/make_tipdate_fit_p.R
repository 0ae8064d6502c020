# Two dated trees whose root-to-tip regression has a P of 0 or one below
# the double range, and R's regression on each:
#   exact: 12 tips, every branch a whole number of days at 0.001 per day
#          (lengths of three decimals), so that the distances from the
#          root (a node of three branches) follow the dates exactly;
#   tail:  60 tips, 0.02 per site per year with rate noise of a millionth
#          (t of the slope near 1E+07, P near 1E-400).
# Run in this folder (R 4.2, ape 5.7):
#   Rscript make_tipdate_fit_p.R
# Writes <name>.nwk (the input tree) and <name>_R.txt: for the tree rooted
# by ape's rtt at the greatest correlation (exact: at its own root, where
# r is 1), lm(D ~ day)'s coefficient, SE
# and t of the intercept and the slope, the base-10 logarithm of each
# two-sided P (pt's logarithm, as P may lie below the smallest double) and
# the largest residual (of the fit on the centred days, which keeps the
# digits that day numbers near 30,000 cost) against the spread of D, the
# rate's 95% interval (confint) and the ancestor's day with its interval.
library(ape)
set.seed(7)
tipname <- function(day) paste0("V", sprintf("%02d", seq_along(day)), "_",
                                format(as.Date("1899-12-30") + day, "%Y-%m-%d"))
# exact: three clades of four below a root of three branches
clade <- function() {
  t <- rcoal(4)
  t$edge.length <- sample(200:900, nrow(t$edge), replace = TRUE) / 1000
  t
}
cl <- lapply(1:3, function(i) clade())
txt <- paste0("(", paste0(sapply(cl, function(t) sub(";$", "", write.tree(t))), ":",
                          sample(100:400, 3) / 1000, collapse = ","), ");")
ex <- read.tree(text = txt)
d0 <- 29221 # 1980-01-01
ex$tip.label <- tipname(d0 + round(node.depth.edgelength(ex)[1:Ntip(ex)] * 1000))
write.tree(ex, "exact.nwk")
# tail: as the trees of make_tipdate_regression.R, 60 tips
n <- 60
tl <- rcoal(n)
tl$edge.length <- tl$edge.length * 30 / max(node.depth.edgelength(tl))
tip.edges <- match(1:n, tl$edge[, 2])
tl$edge.length[tip.edges] <- tl$edge.length[tip.edges] + sort(runif(n, 0, 38))
# each tip's date a whole day from the root's (1951-01-01), its branch
# lengthened to reach that day exactly
day0 <- 18629
day <- round(day0 + node.depth.edgelength(tl)[1:n] * 365.25)
tl$edge.length[tip.edges] <- tl$edge.length[tip.edges] +
  ((day - day0) / 365.25 - node.depth.edgelength(tl)[1:n])
tl$edge.length <- tl$edge.length * 0.02 * exp(rnorm(nrow(tl$edge), 0, 1e-6))
tl$tip.label <- tipname(day)
write.tree(unroot(tl), "tail.nwk", digits = 15)
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
for (name in c("exact", "tail")) {
  ut <- read.tree(paste0(name, ".nwk"))
  day <- as.numeric(as.Date(sub(".*_", "", ut$tip.label)) - as.Date("1899-12-30"))
  # exact: the distances from the tree's own root, where r is 1 (rtt's
  # numerical search stops within 1E-8 of it)
  rt <- if (name == "exact") ut else rtt(ut, day, objective = "correlation", opt.tol = 1e-14)
  D <- node.depth.edgelength(rt)[1:Ntip(rt)]
  names(D) <- rt$tip.label
  D <- D[ut$tip.label]
  fit <- suppressWarnings(summary(lm(D ~ day)))
  cf <- coef(fit)
  lp <- (log(2) + pt(abs(cf[, 3]), length(D) - 2, lower.tail = FALSE, log.p = TRUE)) / log(10)
  # the rate's 95% interval (confint) and the ancestor's date with the
  # interval from the regression of the dates on D, as the report gives them
  ci <- suppressWarnings(confint(lm(D ~ day)))["day", ]
  x0 <- -cf[1, 1] / cf[2, 1]
  se2 <- suppressWarnings(coef(summary(lm(day ~ D))))[1, 2]
  tc <- qt(0.975, length(D) - 2)
  writeLines(c(paste("intercept", fmt(c(cf[1, 1:3], lp[1]))),
               paste("slope", fmt(c(cf[2, 1:3], lp[2]))),
               paste("maxresid_over_sd", fmt(max(abs(residuals(lm(D ~ I(day - mean(day)))))) / sd(D))),
               paste("rateCI", fmt(ci)),
               paste("ancestor", fmt(c(x0, x0 - tc * se2, x0 + tc * se2)))),
             paste0(name, "_R.txt"))
}
