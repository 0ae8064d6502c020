# Trees of 40 tips whose collection dates run against the root-to-tip
# distances, rooted by ape's rtt (R 4.2, ape 5.7). Run in this folder:
#   Rscript make_reversed.R > reversed.tsv
# Each tree: a star of 40 tips below a short stem of ape rcoal's shape
# (rcoal of 40 tips scaled to a depth of 0.02), each tip's branch 0.3 per
# 30 years of its collection date (drawn 1990 to 2020) plus noise of SD
# 0.03, unrooted; the dates are then handed out in reverse (4010 less
# each year), so that the tips sampled later lie closer to every root. The
# seeds kept (of 1 to 200) are the first two where the greatest
# correlation over every root point that rtt finds is negative.
# Columns: seed; the tree with the dates at the ends of the tip names
# (Tk|yyyy-mm-dd, ape's 10 significant digits); the greatest correlation
# of root-to-tip distance with the date (rtt's root); the slope of the
# regression of root-to-tip distance on the date (day numbers) there (lm).
library(ape)
cat("seed\ttree\tbest_r\tslope\n")
kept <- 0
for (seed in 1:200) {
  set.seed(seed)
  n <- 40
  rt <- rcoal(n)
  rt$edge.length <- rt$edge.length * 0.02 / max(node.depth.edgelength(rt))
  years <- runif(n, 1990, 2020)
  tip <- match(1:n, rt$edge[, 2])
  rt$edge.length[tip] <- rt$edge.length[tip] + 0.01 * (years - 1990) + rnorm(n, 0, 0.03) + 0.1
  years <- 4010 - years
  dates <- as.Date("1990-01-01") + round((years - 1990) * 365.25)
  ut <- unroot(rt)
  ut$tip.label <- paste0("T", 1:n, "|", format(dates, "%Y-%m-%d"))
  days <- as.numeric(dates - as.Date("1899-12-30"))
  rooted <- rtt(ut, days, objective = "correlation")
  dr <- node.depth.edgelength(rooted)[1:n]
  tdays <- days[match(rooted$tip.label, ut$tip.label)]
  r <- cor(dr, tdays)
  if (r < 0) {
    slope <- coef(lm(dr ~ tdays))[2]
    cat(seed, "\t", write.tree(ut, digits = 10), "\t", format(r, digits = 15), "\t", format(slope, digits = 15),
        "\n", sep = "")
    kept <- kept + 1
    if (kept == 2) break
  }
}
