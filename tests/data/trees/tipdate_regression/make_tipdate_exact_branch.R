# An exact clock whose root lies inside a branch, and R's regression on it:
# 10 tips, every branch a whole number of days at 0.001 per day (lengths
# of three decimals), the root's two branches 3 to 9 years long, the
# root on 1997-03-12 (day 35501); given unrooted, so that the root lies
# inside the branch that joins the root's two children. The distances
# from that point follow the dates exactly, but the point and the
# distances are computed, not read: their rounding, not 0, is left.
# Run in this folder (R 4.2, ape 5.7):
#   Rscript make_tipdate_exact_branch.R
# Writes exact_branch.nwk (the input tree) and exact_branch_R.txt in the
# form of make_tipdate_fit_p.R's files: lm(D ~ day) from the tree's own
# root (before unrooting; R's residuals there are the rounding of the
# lengths), the base-10 logarithm of each two-sided P, the largest
# residual against the spread of D, the rate's 95% interval and the
# ancestor's day with its interval.
library(ape)
tipname <- function(day) paste0("V", sprintf("%02d", seq_along(day)), "_",
                                format(as.Date("1899-12-30") + day, "%Y-%m-%d"))
set.seed(6)
tr <- rcoal(10)
tr$edge.length <- sample(20:300, nrow(tr$edge), replace = TRUE) / 1000
root <- Ntip(tr) + 1
rb <- which(tr$edge[, 1] == root)
tr$edge.length[rb] <- tr$edge.length[rb] + sample(3000:9000, 2) / 1000
d0 <- 35501
tr$tip.label <- tipname(d0 + round(node.depth.edgelength(tr)[1:Ntip(tr)] * 1000))
write.tree(unroot(tr), "exact_branch.nwk")
ut <- read.tree("exact_branch.nwk")
day <- as.numeric(as.Date(sub(".*_", "", ut$tip.label)) - as.Date("1899-12-30"))
D <- node.depth.edgelength(tr)[1:Ntip(tr)]
names(D) <- tr$tip.label
D <- D[ut$tip.label]
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
fit <- suppressWarnings(summary(lm(D ~ day)))
cf <- coef(fit)
lp <- (log(2) + pt(abs(cf[, 3]), length(D) - 2, lower.tail = FALSE, log.p = TRUE)) / log(10)
ci <- suppressWarnings(confint(lm(D ~ day)))["day", ]
x0 <- -cf[1, 1] / cf[2, 1]
se2 <- suppressWarnings(coef(summary(lm(day ~ D))))[1, 2]
tc <- qt(0.975, length(D) - 2)
writeLines(c(paste("intercept", fmt(c(cf[1, 1:3], lp[1]))),
             paste("slope", fmt(c(cf[2, 1:3], lp[2]))),
             paste("maxresid_over_sd", fmt(max(abs(residuals(lm(D ~ I(day - mean(day)))))) / sd(D))),
             paste("rateCI", fmt(ci)),
             paste("ancestor", fmt(c(x0, x0 - tc * se2, x0 + tc * se2)))),
           "exact_branch_R.txt")
