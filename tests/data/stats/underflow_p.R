# Makes underflow_p.txt: data whose P values lie below the smallest normal
# double (2.2E-308), so that R computes them as 0 and prints them as below
# its bound ("< 2.2e-16"), in each report of the statistics window that
# prints a P: the t tests and the variance ratio, one-way ANOVA,
# Mann-Whitney, Spearman and stepwise regression (coefficients and F),
# and the false-discovery-rate table.
#   cd tests/data/stats && Rscript underflow_p.R
# R 4.x, base packages only. Per case its statistic and R's P.
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("underflow_p.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/stats/underflow_p.R: t.test, var.test, aov, wilcox.test, cor.test, lm, p.adjust", con)
put("double_xmin", .Machine$double.xmin)

# t test: 60 values near 1E+9 against 60 near 1E-79; t about 1E+9 on 118
# and about 59 degrees of freedom, a variance ratio of 1E+161 on 59 and 59.
t1 <- 1e9 + 1:60; t2 <- (1:60) * 1e-80
put("t1", t1); put("t2", t2)
tp <- t.test(t1, t2, var.equal = TRUE); tw <- t.test(t1, t2); vt <- var.test(t1, t2)
put("t_tp", c(tp$statistic, tp$p.value, tw$statistic, tw$parameter, tw$p.value))
put("t_varp", c(vt$statistic, 2 * pf(vt$statistic, 59, 59, lower.tail = FALSE)))

# One-way ANOVA: three groups of 20 values 1E+9 apart.
a <- lapply(1:3, function(k) k * 1e9 + 1:20)
for (k in 1:3) put(paste0("aov", k), a[[k]])
y <- unlist(a); g <- factor(rep(1:3, each = 20))
s <- summary(aov(y ~ g))[[1]]
put("aov_Fp", c(s$"F value"[1], s$"Pr(>F)"[1]))

# Mann-Whitney: two groups of 1500 tied values (each twice), apart: the
# normal approximation with tie and continuity corrections.
m1 <- rep(1:750, each = 2); m2 <- rep(1001:1750, each = 2)
w <- wilcox.test(m1, m2, exact = FALSE, correct = TRUE)
put("mw_Wp", c(w$statistic, w$p.value))

# Spearman: 500 ranks with one pair of neighbours swapped; the P of its t
# on 498 degrees of freedom (cor.test without the exact distribution).
sx <- 1:500; sy <- sx; sy[c(250, 251)] <- sy[c(251, 250)]
put("sp_y", sy)
ct <- cor.test(sx, sy, method = "spearman", exact = FALSE)
put("sp_rp", c(ct$estimate, ct$p.value))

# Stepwise regression: 200 values on a line but for 1E-3 sin(i); t of the
# intercept and slope about 1E+6 on 198 degrees of freedom.
x <- 1:200; yl <- signif(3 + 2 * x + 1e-3 * sin(x), 15)
put("sw_y", yl)
m <- summary(lm(yl ~ x))
put("sw_tp", c(m$coefficients[, 3], m$coefficients[, 4]))
put("sw_Fp", c(m$fstatistic[1], pf(m$fstatistic[1], 1, 198, lower.tail = FALSE)))

# The false-discovery-rate table of P values of 0 and 1E-320 beside 0.5:
# R's adjusted P values, below the rate 0.05 for the first two.
fp <- c(0.5, 0, 1e-320)
put("fdr_p", fp); put("fdr_bh", p.adjust(fp, "BH")); put("fdr_by", p.adjust(fp, "BY"))
close(con)
