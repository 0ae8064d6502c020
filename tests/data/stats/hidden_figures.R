# Makes hidden_figures.txt: figures of the statistics window's reports
# (and of the false-discovery-rate report) that fixed decimals would show
# as 0 although they are not: PCA loadings, correlations and proportions,
# t and F near 0, P values far in the tail, small skewness and kurtosis,
# R-squared, lnL and AICu near 0, LOWESS weights just inside the cut-off.
#   cd tests/data/stats && Rscript hidden_figures.R
# R 4.x, base packages only (cars and DNase are of the datasets package).
# Data are written with 15 significant digits and R's figures are of the
# data as written.

fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("hidden_figures.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/stats/hidden_figures.R: prcomp, cor, t.test, var.test, aov, wilcox.test, cor.test, lm, lowess, p.adjust", con)

# PCA: wave is a wave made uncorrelated with speed and dist of cars, plus
# 3E-9 times speed, so that it loads about 5E-10 on the components of
# speed and dist; tiny (values near 1E-6) gives a covariance eigenvalue
# that is 6E-16 of the total.
a <- cars$speed; b <- cars$dist
wave <- signif(qr.resid(qr(cbind(1, a, b)), 10 * sin(1:50)) + 3e-9 * (a - mean(a)) + 50, 15)
tiny <- signif(1e-6 * cos(1:50), 15)
put("pca_speed", a); put("pca_dist", b); put("pca_wave", wave); put("pca_tiny", tiny)
X <- data.frame(speed = a, dist = b, wave = wave, tiny = tiny)
for (i in 1:4) put(paste0("cov_", i), cov(X)[i, 1:i])
p <- prcomp(X)
put("cov_ev", p$sdev^2)
put("cov_prop", p$sdev^2 / sum(p$sdev^2))
for (j in 1:4) put(paste0("cov_rot_", j), p$rotation[j, ])
p <- prcomp(X[, 1:3], scale. = TRUE)
put("cor_ev", p$sdev^2)
for (j in 1:3) put(paste0("cor_rot_", j), p$rotation[j, ])
R <- cor(X[, 1:3])
put("cor_21", R[2, 1]); put("cor_3", R[3, 1:2])

# t test: groups far apart with variances 1E+10 apart (t, P, Welch P, the
# variance ratio's P), and groups with nearly equal means (t near 0).
g1 <- c(1, 1.0001, 0.9999, 1.00005, 0.99995); g2 <- c(100, 110, 90, 105, 95)
put("far1", g1); put("far2", g2)
tp <- t.test(g1, g2, var.equal = TRUE); tw <- t.test(g1, g2)
put("far_t", c(tp$statistic, tp$p.value, tw$statistic, tw$parameter, tw$p.value))
# (var.test takes its P as 1 less the lower tail, 0 here: the upper tail.)
put("far_varp", 2 * pf(var(g2) / var(g1), 4, 4, lower.tail = FALSE))
h1 <- c(1, 2, 3, 4); h2 <- c(1, 2, 3, 4.00001)
put("near1", h1); put("near2", h2)
tp <- t.test(h1, h2, var.equal = TRUE); tw <- t.test(h1, h2)
put("near_t", c(tp$statistic, tp$p.value, tw$statistic, tw$parameter, tw$p.value))

# One-way ANOVA: groups far apart (P far in the tail), groups with nearly
# equal means (F near 0), and skewness and kurtosis near 0 (the estimators
# of SAS and Excel, as the window's table).
aovFP <- function(groups) {
  y <- unlist(groups); g <- factor(rep(seq_along(groups), sapply(groups, length)))
  s <- summary(aov(y ~ g))[[1]]
  c(s$"F value"[1], s$"Pr(>F)"[1])
}
fa <- list(c(1, 1.001, 0.999), c(50, 50.001, 49.999), c(100, 100.001, 99.999))
for (i in 1:3) put(paste0("aov_far", i), fa[[i]])
put("aov_far_Fp", aovFP(fa))
na <- list(c(1, 2, 3), c(1, 2, 3.00001), c(1, 2, 3.00002))
for (i in 1:3) put(paste0("aov_near", i), na[[i]])
put("aov_near_Fp", aovFP(na))
skew2 <- function(x) { n <- length(x); d <- x - mean(x); n / ((n - 1) * (n - 2)) * sum(d^3) / sd(x)^3 }
kurt2 <- function(x) {
  n <- length(x); d <- x - mean(x)
  n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * sum(d^4) / var(x)^2 - 3 * (n - 1)^2 / ((n - 2) * (n - 3))
}
sk <- c(-1, 0, 1.00001, 4, -4)
k0 <- uniroot(function(x) kurt2(c(0, 1, 2, 3, x)), c(3.5, 10), tol = 1e-14)$root
ku <- c(0, 1, 2, 3, signif(k0 + 1e-6, 15))
put("shape_skew", sk); put("shape_kurt", ku)
put("shape_skew_sk", c(skew2(sk), kurt2(sk))); put("shape_kurt_sk", c(skew2(ku), kurt2(ku)))

# Mann-Whitney: groups far apart, without ties (exact P) and with ties
# (normal approximation with tie and continuity corrections).
put("mw_exact_p", wilcox.test(1:20, 21:45, exact = TRUE)$p.value)
put("mw_ties_p", suppressWarnings(wilcox.test(c(1:30, 30), c(31:70, 70)))$p.value)

# Spearman (P from the t distribution, cor.test with exact = FALSE): a
# close association, and a permutation of 1..100 whose rank correlation
# is 12 / (n^3 - n) = 1.2E-05.
x <- 1:30; y <- signif(x + 1.5 * sin(1:30), 15)
put("sp_x", x); put("sp_y", y)
ct <- cor.test(x, y, method = "spearman", exact = FALSE)
put("sp_close", c(ct$estimate, ct$p.value))
n <- 100; set.seed(3); y <- sample(n); target <- (n^3 - n) / 6 - 2
S <- function(y) sum((1:n - y)^2)
while (S(y) != target) {
  ij <- sample(n, 2); z <- y; z[ij] <- y[rev(ij)]
  if (abs(S(z) - target) < abs(S(y) - target) || (abs(S(z) - target) == abs(S(y) - target) && runif(1) < 0.5)) y <- z
}
put("sp_perm", y)
ct <- cor.test(1:n, y, method = "spearman", exact = FALSE)
put("sp_perm_rs", c(ct$estimate, ct$p.value))

# Stepwise regression: y on x1 with an intercept of 1E-7 (its t 4.2E-07),
# and x2 uncorrelated with the residuals, which does not enter.
x1 <- 1:12; e <- c(0.3, -0.2, 0.5, -0.4, 0.1, 0.2, -0.6, 0.4, -0.1, 0.3, -0.5, 0.2)
y <- 2 * x1 + e; y <- signif(y - coef(lm(y ~ x1))[1] + 1e-7, 15)
m <- lm(y ~ x1)
x2 <- signif(qr.resid(qr(cbind(1, x1, residuals(m))), cos(1:12)), 15)
put("sw_y", y); put("sw_x1", x1); put("sw_x2", x2)
put("sw_coef", summary(m)$coefficients[, 3:4])
put("sw_R2", summary(m)$r.squared)

# The same nearly without noise: F 3.9E+11 on (1, 10) degrees of freedom.
y2 <- signif(2 * x1 + 1e-4 * e, 15)
put("sw2_y", y2); put("sw2_Fp", unlist(summary(aov(y2 ~ x1))[[1]][1, 4:5]))

# Multiple regression: y nearly unrelated to x, R-squared 6.5E-13.
x <- 1:20; yy <- signif(qr.resid(qr(cbind(1, x)), sin(1:20)) + 1e-7 * x + 5, 15)
put("mr_x", x); put("mr_y", yy); put("mr_R2", summary(lm(yy ~ x))$r.squared)

# Nonlinear regression report of 16 observations and Sigmoidal 4 (k = 3):
# an RSS that makes lnL = -n/2 ln(RSS/n) 3.2E-06, and one that makes
# AICu = ln(RSS/(n-k)) + (n+k)/(n-k-2) -4.1E-06.
rss <- as.numeric(formatC(c(16 * exp(-2 * 3.2e-6 / 16), 13 * exp(-19 / 11 - 4.1e-6)), digits = 15, format = "g"))
put("nl_rss", rss)
put("nl_lnL", -16 / 2 * log(rss / 16))
put("nl_AICu", log(rss / 13) + 19 / 11)

# LOWESS of cars, f 0.25, one robustness step, with the 49th distance
# set so that its residual is 0.9985 of six times the median one: its
# weight is (1 - 0.9985^2)^2, about 9E-06.
u49 <- function(d) { y <- cars$dist; y[49] <- d; r <- y - lowess(cars$speed, y, f = 0.25, iter = 0)$y; abs(r[49]) / (6 * median(abs(r))) }
y <- cars$dist; y[49] <- signif(uniroot(function(d) u49(d) - 0.9985, c(120, 300), tol = 1e-12)$root, 15)
r <- y - lowess(cars$speed, y, f = 0.25, iter = 0)$y; u <- abs(r) / (6 * median(abs(r)))
put("lw_dist", y)
put("lw_weight", ifelse(u <= 0.001, 1, ifelse(u <= 0.999, (1 - u^2)^2, 0)))
put("lw_fit", lowess(cars$speed, y, f = 0.25, iter = 1)$y)

# False discovery rate: P values of a scan beside ordinary ones, the
# critical values q j / n and those over 1 + 1/2 + ... + 1/n for q 1E-9,
# and R's adjusted P values.
p <- c(3.2e-30, 1.5e-12, 4e-5, 0.2)
put("fdr_p", p)
put("fdr_bh", 1e-9 * (1:4) / 4); put("fdr_by", 1e-9 * (1:4) / 4 / sum(1 / (1:4)))
put("fdr_adj_bh", p.adjust(p, "BH")); put("fdr_adj_by", p.adjust(p, "BY"))
close(con)
