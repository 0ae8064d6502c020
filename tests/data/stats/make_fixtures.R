# Makes the R fixtures of the statistics tests in this folder.
#   cd tests/data/stats && Rscript make_fixtures.R
# Every file holds lines "name value value ...": the data the tests feed to
# the statistics procedures and what R computes from them. R 4.x, base
# packages only.

fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
put <- function(con, name, v) writeLines(paste(name, fmt(v)), con)
header <- function(con, what) {
  writeLines(paste("# made by tests/data/stats/make_fixtures.R:", what), con)
}

# ---- two-group tests -------------------------------------------------------
con <- file("two_groups.txt", "w")
header(con, "wilcox.test(exact = TRUE; with ties its default), t.test pooled and Welch, var.test")
a <- c(0.076, 0.062, 0.061, 0.066, 0.072, 0.058, 0.081)
b <- c(0.162, 0.071, 0.176, 0.159, 0.069, 0.148, 0.153, 0.075, 0.063)
put(con, "a", a)
put(con, "b", b)
w <- wilcox.test(a, b, exact = TRUE)
put(con, "wilcox_W", w$statistic)
put(con, "wilcox_p", w$p.value)
# a small sample with the groups far apart: the smallest exact p
c1 <- c(1.5, 2.25, 3.0, 0.5)
c2 <- c(4.5, 5.5, 7.0, 6.25, 8.0)
put(con, "c1", c1)
put(con, "c2", c2)
w2 <- wilcox.test(c1, c2, exact = TRUE)
put(con, "wilcox2_W", w2$statistic)
put(con, "wilcox2_p", w2$p.value)
# tied values: the normal approximation with tie and continuity corrections
t1 <- c(1, 2, 2, 3, 5, 5, 7)
t2 <- c(2, 3, 3, 4, 6, 8, 8, 9)
put(con, "t1", t1)
put(con, "t2", t2)
w3 <- suppressWarnings(wilcox.test(t1, t2))
put(con, "wilcox_ties_W", w3$statistic)
put(con, "wilcox_ties_p", w3$p.value)
put(con, "means", c(mean(a), mean(b)))
put(con, "variances", c(var(a), var(b)))
tp <- t.test(a, b, var.equal = TRUE)
put(con, "pooled_se", tp$stderr)
put(con, "pooled_t", tp$statistic)
put(con, "pooled_df", tp$parameter)
put(con, "pooled_p", tp$p.value)
tw <- t.test(a, b)
put(con, "welch_t", tw$statistic)
put(con, "welch_df", tw$parameter)
put(con, "welch_p", tw$p.value)
vt <- var.test(a, b)
put(con, "vartest_F", vt$statistic)
put(con, "vartest_df", vt$parameter)
put(con, "vartest_p", vt$p.value)
close(con)

# ---- one-way ANOVA -----------------------------------------------------------
con <- file("anova.txt", "w")
header(con, "aov, oneway.test(var.equal = TRUE), moments with n-1, skewness and excess kurtosis as in PrintUtil")
g1 <- c(4.2, 5.1, 3.9, 4.8, 5.5)
g2 <- c(6.1, 5.8, 7.2, 6.6)
g3 <- c(3.1, 2.9, 4.0, 3.6, 3.3, 2.7)
g4 <- c(5.0, 4.4, 6.3, 5.7, 4.9, 5.2, 6.0)
put(con, "g1", g1); put(con, "g2", g2); put(con, "g3", g3); put(con, "g4", g4)
y <- c(g1, g2, g3, g4)
grp <- factor(rep(1:4, c(length(g1), length(g2), length(g3), length(g4))))
s <- summary(aov(y ~ grp))[[1]]
put(con, "df", s$Df)
put(con, "ss", s$"Sum Sq")
put(con, "ms", s$"Mean Sq")
put(con, "F", s$"F value"[1])
put(con, "p", s$"Pr(>F)"[1])
ow <- oneway.test(y ~ grp, var.equal = TRUE)
put(con, "oneway_F", ow$statistic)
put(con, "oneway_p", ow$p.value)
mom <- function(x) {
  n <- length(x); m <- mean(x); s <- sd(x); d <- (x - m) / s
  c(m, s, n / ((n - 1) * (n - 2)) * sum(d^3),
    n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * sum(d^4) - 3 * (n - 1)^2 / ((n - 2) * (n - 3)))
}
put(con, "mom1", mom(g1)); put(con, "mom2", mom(g2)); put(con, "mom3", mom(g3)); put(con, "mom4", mom(g4))
close(con)

# ---- Spearman correlation ------------------------------------------------------
con <- file("spearman.txt", "w")
header(con, "cor.test(method = 'spearman', exact = FALSE): rho and the t-approximation p, ties included")
x <- c(2.1, 3.4, 1.9, 5.6, 4.4, 3.4, 6.1, 7.3, 2.8, 5.0, 6.6, 4.1)
y <- c(10.2, 12.5, 11.0, 15.1, 12.9, 13.3, 16.0, 15.5, 10.9, 14.2, 17.8, 12.5)
put(con, "x", x); put(con, "y", y)
ct <- cor.test(x, y, method = "spearman", exact = FALSE)
put(con, "rho", ct$estimate)
put(con, "p", ct$p.value)
close(con)

# ---- multiple and stepwise regression -----------------------------------------
con <- file("regression.txt", "w")
header(con, "lm on all predictors; step(direction = 'both') and lm of the model it keeps")
set.seed(11)
n <- 30
x1 <- round(runif(n, 0, 10), 2)
x2 <- round(runif(n, 0, 10), 2)
x3 <- round(runif(n, 0, 10), 2)
x4 <- round(runif(n, 0, 10), 2)
yy <- round(2 + 3 * x1 - 1.5 * x3 + rnorm(n, 0, 1.5), 2)
put(con, "x1", x1); put(con, "x2", x2); put(con, "y", yy); put(con, "x3", x3); put(con, "x4", x4)
full <- lm(yy ~ x1 + x2 + x3 + x4)
put(con, "full_coef", coef(full)) # intercept first
put(con, "full_r2", summary(full)$r.squared)
st <- step(full, direction = "both", trace = 0)
writeLines(paste("step_terms", paste(attr(terms(st), "term.labels"), collapse = " ")), con)
put(con, "step_coef", coef(st))
put(con, "step_r2", summary(st)$r.squared)
put(con, "step_p_x2_x4", summary(full)$coefficients[c("x2", "x4"), 4])
close(con)

# ---- LOWESS --------------------------------------------------------------------
con <- file("lowess.txt", "w")
header(con, "lowess(x, y, f, iter, delta = diff(range(x)) / 50)")
set.seed(5)
lx <- sort(round(runif(40, 0, 20), 1))
lx[c(12, 25)] <- lx[c(11, 24)] # two ties
ly <- round(sin(lx / 3) * 5 + rnorm(40, 0, 0.8), 3)
ly[30] <- ly[30] + 6 # an outlier for the robustness passes
put(con, "x", lx); put(con, "y", ly)
d <- diff(range(lx)) / 50
put(con, "fit_f025_iter2", lowess(lx, ly, f = 0.25, iter = 2, delta = d)$y)
put(con, "fit_f025_iter0", lowess(lx, ly, f = 0.25, iter = 0, delta = d)$y)
put(con, "fit_f05_iter3", lowess(lx, ly, f = 0.5, iter = 3, delta = d)$y)
# the robustness weights of the last pass of iter = 2: bisquare of the
# residuals of the fit after one robustness pass over 6 median |residual|
r1 <- ly - lowess(lx, ly, f = 0.25, iter = 1, delta = d)$y
cm <- 6 * median(abs(r1))
put(con, "weights_f025_iter2", ifelse(abs(r1) <= 0.001 * cm, 1, ifelse(abs(r1) <= 0.999 * cm, (1 - (r1 / cm)^2)^2, 0)))
close(con)

# ---- PCA and clustering of variables ------------------------------------------------
con <- file("multivariate.txt", "w")
header(con, "prcomp(scale. = TRUE); hclust(as.dist(1 - cor(X)), 'average') cophenetic distances")
set.seed(3)
m <- 20
v1 <- round(rnorm(m, 10, 2), 2)
v2 <- round(v1 * 0.8 + rnorm(m, 0, 1), 2)
v3 <- round(rnorm(m, 5, 1), 2)
v4 <- round(v3 * -0.5 + rnorm(m, 0, 0.7), 2)
v5 <- round(v1 * 0.3 + v3 * 0.4 + rnorm(m, 0, 1), 2)
X <- cbind(v1, v2, v3, v4, v5)
for (j in 1:5) put(con, colnames(X)[j], X[, j])
for (i in 2:5) put(con, paste0("cor", i), cor(X)[i, 1:(i - 1)])
pc <- prcomp(X, scale. = TRUE)
put(con, "eigenvalues", pc$sdev^2)
for (k in 1:3) put(con, paste0("pc", k), pc$rotation[, k])
hc <- hclust(as.dist(1 - cor(X)), "average")
coph <- as.matrix(cophenetic(hc))
for (i in 2:5) put(con, paste0("coph", i), coph[i, 1:(i - 1)])
close(con)

# ---- nonlinear regression ---------------------------------------------------------
con <- file("nls.txt", "w")
header(con, "nls for y = A/(1 + exp(-B(x - C))); the second sigmoid A/(B + exp(-C(x - D))) spans the same curves")
sx <- 1:15
sy <- c(0.12, 0.31, 0.45, 0.98, 1.62, 2.95, 4.41, 5.86, 7.30, 8.35, 8.93, 9.55, 9.71, 9.86, 10.02)
put(con, "x", sx); put(con, "y", sy)
f4 <- nls(sy ~ A / (1 + exp(-B * (sx - C))), start = list(A = 8, B = 1, C = 6))
put(con, "sig4_par", coef(f4))
put(con, "sig4_rss", deviance(f4))
put(con, "sig4_fit", fitted(f4))
put(con, "sig4_loglik", logLik(f4)) # -n/2 (log(2 pi) + 1 - log(n) + log(RSS))
put(con, "sig4_aicu", log(deviance(f4) / (15 - 3)) + (15 + 3) / (15 - 3 - 2)) # McQuarrie and Tsai (1998)
# with B fixed at 2 the second sigmoid is identifiable: its optimum has the same RSS
f5 <- nls(sy ~ A / (2 + exp(-C * (sx - D))), start = list(A = 16, C = 1, D = 6))
put(con, "sig5_par_B2", coef(f5))
put(con, "sig5_rss", deviance(f5))
close(con)

# ---- false discovery rate ---------------------------------------------------------
con <- file("fdr.txt", "w")
header(con, "p.adjust(p, 'BH') and p.adjust(p, 'BY'), p in ascending order")
p <- c(0.001, 0.012, 0.014, 0.0205, 0.0205, 0.09, 0.2, 0.35, 0.6, 0.95)
put(con, "p", p)
put(con, "BH", p.adjust(p, "BH"))
put(con, "BY", p.adjust(p, "BY"))
p2 <- c(0.0001, 0.0004, 0.0019, 0.0095, 0.0201, 0.0278, 0.0298, 0.0344, 0.0459, 0.324, 0.4262, 0.5719,
        0.6528, 0.759, 1)
put(con, "p2", p2)
put(con, "BH2", p.adjust(p2, "BH"))
put(con, "BY2", p.adjust(p2, "BY"))
close(con)

# ---- the same data in small units ----------------------------------------------------
# Columns multiplied by 1e-9 and 1e-100 (the predictors of the regression,
# v2 and v4 of the multivariate data, x and y of the sigmoid): R's numbers
# on the scaled data. At 1e-200 R's cor, prcomp and hclust stop ("the
# standard deviation is zero") and nls does not converge, while lm still
# fits; the tests compare 1e-200 with the same R numbers, which do not
# depend on the units.
con <- file("scaled.txt", "w")
header(con, "lm, step(direction = 'both'), cor, prcomp(scale. = TRUE), hclust 'average' cophenetic, nls on scaled columns")
for (k in c(9, 100)) {
  s <- 10^-k
  sfx <- paste0("_e", k)
  X1 <- x1 * s; X2 <- x2 * s; X3 <- x3 * s; X4 <- x4 * s
  full_s <- lm(yy ~ X1 + X2 + X3 + X4)
  put(con, paste0("lm_coef", sfx), coef(full_s))
  put(con, paste0("lm_r2", sfx), summary(full_s)$r.squared)
  Y <- yy * s
  lmy <- lm(Y ~ x1 + x2 + x3 + x4)
  put(con, paste0("lmy_coef", sfx), coef(lmy))
  st_s <- step(full_s, direction = "both", trace = 0)
  writeLines(paste0("step_terms", sfx, " ", paste(attr(terms(st_s), "term.labels"), collapse = " ")), con)
  put(con, paste0("step_coef", sfx), coef(st_s))
  put(con, paste0("step_r2", sfx), summary(st_s)$r.squared)
  Xs <- X
  Xs[, 2] <- Xs[, 2] * s
  Xs[, 4] <- Xs[, 4] * s
  for (i in 2:5) put(con, paste0("cor", i, sfx), cor(Xs)[i, 1:(i - 1)])
  put(con, paste0("eigenvalues", sfx), prcomp(Xs, scale. = TRUE)$sdev^2)
  cs <- as.matrix(cophenetic(hclust(as.dist(1 - cor(Xs)), "average")))
  for (i in 2:5) put(con, paste0("coph", i, sfx), cs[i, 1:(i - 1)])
  SX <- sx * s; SY <- sy * s
  fs <- nls(SY ~ A / (1 + exp(-B * (SX - C))), start = list(A = 8 * s, B = 1 / s, C = 6 * s))
  put(con, paste0("sig4_par", sfx), coef(fs))
  put(con, paste0("sig4_rss", sfx), deviance(fs))
}
close(con)

# ---- one-way ANOVA of R's ToothGrowth in the window's layouts ------------------------
# The data files the tests read, one per layout, and aov's numbers for len
# by dose (F 67.42). Group blocks and a table with a frequency column give
# the same groups; the ragged table leaves out three rows, so that its
# columns differ in length.
tg <- datasets::ToothGrowth
write.table(tg, "toothgrowth_long.tsv", sep = "\t", quote = FALSE, row.names = FALSE)
by_dose <- split(tg$len, tg$dose)
wide <- as.data.frame(by_dose, check.names = FALSE)
write.table(wide, "toothgrowth_wide.csv", sep = ",", quote = FALSE, row.names = FALSE)
writeLines(paste(paste0("dose", names(by_dose)), sapply(by_dose, paste, collapse = " ")), "toothgrowth_rows.txt")
writeLines(unlist(lapply(names(by_dose), function(d) c(paste0(">", d), paste(by_dose[[d]], collapse = " ")))),
           "toothgrowth_blocks.txt")
agg <- aggregate(list(n = rep(1, nrow(tg))), by = list(len = tg$len, dose = tg$dose), FUN = sum)
write.table(agg, "toothgrowth_freq.tsv", sep = "\t", quote = FALSE, row.names = FALSE)
rag <- split(tg$len[-c(1, 2, 25)], tg$dose[-c(1, 2, 25)])
cols <- lapply(rag, function(v) c(format(v), rep("", max(lengths(rag)) - length(v))))
writeLines(c(paste(names(rag), collapse = "\t"), do.call(paste, c(cols, sep = "\t"))), "toothgrowth_ragged.tsv")
con <- file("anova_toothgrowth.txt", "w")
header(con, "summary(aov(len ~ factor(dose), data = ToothGrowth)); the ragged table without rows 1, 2 and 25")
s <- summary(aov(len ~ factor(dose), data = tg))[[1]]
put(con, "df", s$Df)
put(con, "ss", s$"Sum Sq")
put(con, "F", s$"F value"[1])
put(con, "p", s$"Pr(>F)"[1])
put(con, "means", sapply(by_dose, mean))
put(con, "sd", sapply(by_dose, sd))
put(con, "n_agg", nrow(agg))
sr <- summary(aov(len ~ factor(dose), data = tg[-c(1, 2, 25), ]))[[1]]
put(con, "ragged_df", sr$Df)
put(con, "ragged_F", sr$"F value"[1])
put(con, "ragged_p", sr$"Pr(>F)"[1])
close(con)
