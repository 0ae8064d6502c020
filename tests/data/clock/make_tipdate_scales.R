# The clock-like tree of make_tipdate_scales.py by root-to-tip regression:
#   Rscript make_tipdate_scales.R > tipdate_scales_R.txt
# Its distances read as a tree (ape's nj reproduces it, as they are
# additive), rooted by rtt at the best correlation of root-to-tip
# distance with the sampling year; lm's slope is the rate, its x
# intercept the root's date.
library(ape)
o <- c("A@1980", "B@1990", "C@2000", "D@2010", "E@2020", "F@1990")
v <- scan("tipdate_scales.txt", what = "", quiet = TRUE, comment.char = "#")
d <- as.numeric(v[(which(v == "exact") + 1):(which(v == "noisy") - 1)])
m <- matrix(0, 6, 6, dimnames = list(o, o))
k <- 1
for (i in 2:6) for (j in 1:(i - 1)) { m[i, j] <- m[j, i] <- d[k]; k <- k + 1 }
yr <- as.numeric(sub(".*@", "", o))
tr <- nj(as.dist(m))
rt <- rtt(tr, yr[match(tr$tip.label, o)], objective = "correlation", opt.tol = 1e-14)
D <- node.depth.edgelength(rt)[1:6]
fit <- lm(D ~ as.numeric(sub(".*@", "", rt$tip.label)))
cat("# ape", as.character(packageVersion("ape")), "rtt and lm of the exact matrix\n")
cat("exact_rtt_rate", format(coef(fit)[2], digits = 12), "\n")
cat("exact_rtt_rootdate", format(-coef(fit)[1] / coef(fit)[2], digits = 12), "\n")
