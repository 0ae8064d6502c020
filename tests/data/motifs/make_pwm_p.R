# P values of the weight-matrix report far in the tail, by R.
# "count": a count table of 1000 sequences over 7 sites (A C G U per site),
# its chi-square of each site against the overall composition (expected
# n_j / L, codes never seen left out) and the upper tail on 3 degrees of
# freedom; "z": z values of the resampling test and their two-tailed
# normal P. A P that underflows is 0 here.
# Run: Rscript make_pwm_p.R > pwm_p_r.txt
cnt <- rbind(c(1000, 0, 0, 0), c(0, 0, 1000, 0), c(400, 400, 100, 100), c(500, 480, 10, 10),
             c(330, 330, 290, 50), c(320, 330, 280, 70), c(410, 270, 282, 38))
e <- colSums(cnt) / nrow(cnt)
x2 <- apply(cnt, 1, function(c) sum(((c - e)^2 / e)[e > 0]))
p <- pchisq(x2, ncol(cnt) - 1, lower.tail = FALSE)
for (i in seq_len(nrow(cnt)))
  cat("count", i, cnt[i, ], formatC(x2[i], digits = 15, format = "g"), formatC(p[i], digits = 15, format = "g"), "\n")
for (z in c(0.5, -3, 7, 15, -30, 39))
  cat("z", z, formatC(2 * pnorm(-abs(z)), digits = 15, format = "g"), "\n")
