# Makes small_figures.txt: figures of the statistics window's reports that
# are small, or very large, beside the others of their column.
#   cd tests/data/stats && Rscript small_figures.R
# R 4.x, base packages only (USArrests is of the datasets package).

fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("small_figures.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/stats/small_figures.R: var, var.test, sd, aov, cov of USArrests", con)

# t test: a variance of 1.9E-07 beside one of 1; a ratio that loses its
# digits when the variances come from sums of raw squares; groups 1E+100
# apart.
t1 <- c(1.0001, 1.0002, 1.0009); t2 <- c(3, 4, 5)
put("t1", t1); put("t2", t2)
put("t_var", c(var(t1), var(t2))); put("t_F", var.test(t2, t1)$statistic)
u1 <- c(1.00001, 1.00002, 1.00009)
put("u1", u1); put("u_var", c(var(u1), var(t2))); put("u_F", var.test(t2, u1)$statistic)
w1 <- c(1, 2, 4); w2 <- 1e100 * w1
put("w_var", c(var(w1), var(w2))); put("w_F", var.test(w2, w1)$statistic)

# one-way ANOVA: a group whose SD is 4E-05 beside groups of SD 1 to 4
a1 <- c(10.00001, 10.00009, 10.00003); a2 <- c(20, 21, 23); a3 <- c(1, 5, 9)
put("a1", a1); put("a2", a2); put("a3", a3)
put("a_sd", c(sd(a1), sd(a2), sd(a3)))
y <- c(a1, a2, a3); grp <- factor(rep(1:3, each = 3))
s <- summary(aov(y ~ grp))[[1]]
put("a_ss", s$"Sum Sq"); put("a_F", s$"F value"[1]); put("a_p", s$"Pr(>F)"[1])

# covariance PCA of USArrests with UrbanPop in units of 1E-9
X <- as.matrix(USArrests); X[, "UrbanPop"] <- X[, "UrbanPop"] * 1e-9
for (i in seq_len(nrow(X))) put(paste0("usa_", i), X[i, ])
C <- cov(X)
for (i in 1:4) put(paste0("usa_cov_", i), C[i, 1:i])
put("usa_ev", prcomp(X)$sdev^2)
close(con)
