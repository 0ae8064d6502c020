# Makes chisq_tails.txt: contingency tests and a goodness-of-fit test whose
# P values lie far in the tail, by R.
#   cd tests/data/numeric && Rscript chisq_tails.R
# R 4.x, base packages only. Per table: its cells by rows, Pearson's X2 and
# P (chisq.test; with Yates' correction for the 2 x 2 table), the
# likelihood-ratio G and its P (pchisq); for the goodness of fit the
# observed and expected counts, X2 and G with Yates' correction of 0.5 and
# their P on k - 1 degrees of freedom.
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("chisq_tails.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/numeric/chisq_tails.R: chisq.test, pchisq", con)
gstat <- function(o, e) 2 * sum(ifelse(o > 0, o * log(o / e), 0))
t3 <- matrix(c(300, 20, 10, 15, 280, 25, 5, 30, 290), 3, byrow = TRUE)
ct <- chisq.test(t3, correct = FALSE); e <- ct$expected; df <- ct$parameter
put("t3", t(t3)); put("t3_x2", c(ct$statistic, ct$p.value))
g <- gstat(t3, e); put("t3_g", c(g, pchisq(g, df, lower.tail = FALSE)))
t2 <- matrix(c(400, 30, 25, 380), 2, byrow = TRUE)
ct <- chisq.test(t2, correct = TRUE); e <- ct$expected
put("t2", t(t2)); put("t2_x2", c(ct$statistic, ct$p.value))
oc <- ifelse(t2 > e, t2 - 0.5, t2 + 0.5)
g <- 2 * sum(oc * log(oc / e)); put("t2_g", c(g, pchisq(g, 1, lower.tail = FALSE)))
# The same counts a thousand times: a G of 2.2E+05, P below the double range.
for (k in c(1, 1000)) {
  nm <- if (k == 1) "gof" else "gof1000"
  o <- k * c(150, 20, 10, 20); ex <- k * c(50, 50, 50, 50)
  x2 <- sum((abs(o - ex) - 0.5)^2 / ex); oc <- ifelse(o > ex, o - 0.5, o + 0.5); g <- 2 * sum(oc * log(oc / ex))
  put(paste0(nm, "_obs"), o); put(paste0(nm, "_exp"), ex)
  put(paste0(nm, "_x2"), c(x2, pchisq(x2, 3, lower.tail = FALSE)))
  put(paste0(nm, "_g"), c(g, pchisq(g, 3, lower.tail = FALSE)))
}
close(con)
