# Makes scale_procedures.txt: R's figures for the statistics window's
# procedures on data in very large units, sharing a large offset, or with
# small figures beside large ones.
#   cd tests/data/stats && Rscript scale_procedures.R
# R 4.x, base packages only (USArrests, sleep, PlantGrowth, stackloss, cars
# and DNase are of the datasets package). The tests shift or scale the data
# themselves; R's figures of the shifted data are those of the unshifted
# data shifted alike where R's own sums lose the digits (lowess at 1E+8).

fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("scale_procedures.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/stats/scale_procedures.R: prcomp, t.test, aov means, lm, lowess, nls", con)

# Covariance PCA of USArrests in units 1E+80 and 1E+148 times larger (the
# largest values 3.4E+82 and 3.4E+150, near the limit of the window).
for (i in seq_len(nrow(USArrests))) put(paste0("usa_", i), unlist(USArrests[i, ]))
for (s in c(80, 148)) {
  p <- prcomp(USArrests * 10^s)
  put(paste0("usa_ev_e", s), p$sdev^2)
  for (j in 1:4) put(paste0("usa_rot_e", s, "_", j), p$rotation[j, ])
}

# Correlation PCA of four variables, the third nearly the first and the
# fourth nearly the second: its two smallest eigenvalues are 1.1E-06 and
# 9.2E-08 (eigen(cor()) agrees to 1E-9).
w1 <- cars$speed + cars$dist^2 * 1e-5
w2 <- cars$dist + cars$speed^3 * 1e-5
put("near_w1", w1)
put("near_w2", w2)
put("near_ev", prcomp(data.frame(cars$speed, cars$dist, w1, w2), scale. = TRUE)$sdev^2)

# Group means of sleep (two groups) and PlantGrowth (three) shifted by
# 1E+8 and 1E+10: t.test's estimates and the means of aov's groups.
put("sleep1", sleep$extra[sleep$group == 1])
put("sleep2", sleep$extra[sleep$group == 2])
put("sleep_means_e8", t.test(extra + 1e8 ~ group, data = sleep)$estimate)
for (g in levels(PlantGrowth$group)) put(paste0("plant_", g), PlantGrowth$weight[PlantGrowth$group == g])
put("plant_means_e10", tapply(PlantGrowth$weight + 1e10, PlantGrowth$group, mean))

# Stepwise regression of stackloss shifted by 1E+8: step() keeps Air.Flow
# and Water.Temp; the fitted values of that lm.
put("stack_y", stackloss$stack.loss)
put("stack_x1", stackloss$Air.Flow)
put("stack_x2", stackloss$Water.Temp)
put("stack_x3", stackloss$Acid.Conc.)
put("stack_step_vars", match(attr(terms(step(lm(stack.loss ~ ., stackloss), trace = 0)), "term.labels"),
                             names(stackloss)))
put("stack_fit_e8", fitted(lm(I(stack.loss + 1e8) ~ Air.Flow + Water.Temp, stackloss)))

# LOWESS of cars, f 0.25, 2 robustness steps: the fit (R's lowess of the
# unshifted data; of x and y both + 1E+8 R's own sums give -4.2949 for the
# first residual where the exact is -3.6932) and the weights of the last
# step, the bisquare of the residuals of the fit with one step over six
# times their median.
put("cars_speed", cars$speed)
put("cars_dist", cars$dist)
put("cars_fit", lowess(cars$speed, cars$dist, f = 0.25, iter = 2)$y)
r1 <- cars$dist - lowess(cars$speed, cars$dist, f = 0.25, iter = 1)$y
cmad <- 6 * median(abs(r1))
u <- abs(r1) / cmad
put("cars_weight", ifelse(u <= 0.001, 1, ifelse(u <= 0.999, (1 - u^2)^2, 0)))

# Nonlinear regression of DNase run 1, the logistic of R's nls example
# (density ~ Asym / (1 + exp((xmid - log(conc)) / scal)) from Asym 3,
# xmid 0, scal 1) in the window's form A / (1 + exp(-B (x - C))),
# x = log(conc). From C = 1E+8 nls stops at once: "singular gradient
# matrix at initial parameter estimates".
d <- DNase[DNase$Run == 1, ]
put("dnase_logconc", log(d$conc))
put("dnase_density", d$density)
f <- nls(density ~ A / (1 + exp(-B * (log(conc) - C))), data = d, start = list(A = 3, B = 1, C = 0))
put("dnase_par", coef(f))
put("dnase_rss", deviance(f))
put("dnase_far_start_fails", as.numeric(inherits(try(nls(density ~ A / (1 + exp(-B * (log(conc) - C))), data = d,
                                              start = list(A = 2, B = 1, C = 1e8)), silent = TRUE), "try-error")))
close(con)
