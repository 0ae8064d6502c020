# Makes orange_nls.txt: R's nls on tree 1 of the Orange data set
# (circumference on age), for the statistics window's two sigmoids
#   Sigmoidal 4  circ = A/(1 + exp(-B*(age - C)))
#   Sigmoidal 5  circ = A/(B + exp(-C*(age - D)))
# from the initial values the tests use. Where nls fails it says why
# ("singular gradient": the data do not determine the parameters there);
# a start is written with its outcome, 1 for a fit and 0 for a failure.
# Sigmoidal 5 fails from every start: B + exp(-C*(age - D)) is
# B (1 + exp(-C*(age - D + ln(B)/C))), so A, B and D are not determined
# apart, only A/B, C and D - ln(B)/C (Sigmoidal 4's A, B and C), and its
# least squares are Sigmoidal 4's. The age shifted by 1E+12 gives the
# same fit with C shifted alike (nls on age less the shift).
#   cd tests/data/stats && Rscript orange_nls.R
# R 4.x, base packages only.
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("orange_nls.txt", "w")
put <- function(name, v) writeLines(paste(name, fmt(v)), con)
writeLines("# made by tests/data/stats/orange_nls.R: nls on Orange tree 1 (Sigmoidal 4 and 5)", con)
d <- Orange[Orange$Tree == 1, ]
d <- data.frame(age = d$age, circ = d$circumference)
put("age", d$age)
put("circ", d$circ)
f4 <- circ ~ A/(1 + exp(-B*(age - C)))
f5 <- circ ~ A/(B + exp(-C*(age - D)))
ok <- function(r) !inherits(r, "try-error")
# Sigmoidal 4: from the start that puts a steep rise between two ages nls
# stops at once (singular gradient); from others it reaches the fit.
st4 <- list(steep = c(154, 0.5, 700), gentle = c(154, 0.01, 700), low = c(150, 0.003, 600))
for (nm in names(st4)) {
  s <- st4[[nm]]
  r <- try(nls(f4, d, start = list(A = s[1], B = s[2], C = s[3])), silent = TRUE)
  put(paste0("sig4_", nm, "_start"), s)
  put(paste0("sig4_", nm, "_fits"), as.numeric(ok(r)))
  if (ok(r)) {
    put(paste0("sig4_", nm, "_par"), coef(r))
    put(paste0("sig4_", nm, "_rss"), deviance(r))
  } else {
    writeLines(paste("#", nm, "start:", conditionMessage(attr(r, "condition"))), con)
  }
}
# nls's own tolerance leaves the midpoint C to about 0.002 (the two fits
# above differ by that much); the least squares themselves, to more
# digits, by optim (BFGS) from nls's fit on the RSS.
rss4 <- function(p, age) sum((d$circ - p[1]/(1 + exp(-p[2]*(age - p[3]))))^2)
o4 <- optim(coef(nls(f4, d, start = list(A = 154, B = 0.01, C = 700))), rss4, age = d$age, method = "BFGS",
            control = list(reltol = 1e-16, parscale = c(100, 0.001, 100), maxit = 10000))
put("sig4_par_tight", o4$par)
put("sig4_rss_tight", o4$value)
# Sigmoidal 5 from three starts: nls fails at each.
st5 <- list(a = c(154, 1, 0.01, 700), b = c(300, 2, 0.003, 600), c = c(80, 0.5, 0.004, 650))
for (nm in names(st5)) {
  s <- st5[[nm]]
  r <- try(nls(f5, d, start = list(A = s[1], B = s[2], C = s[3], D = s[4])), silent = TRUE)
  put(paste0("sig5_", nm, "_start"), s)
  put(paste0("sig5_", nm, "_fits"), as.numeric(ok(r)))
  if (!ok(r)) writeLines(paste("#", nm, "start:", conditionMessage(attr(r, "condition"))), con)
}
# The age shifted by 1E+12: nls on age - 1E+12 (as doubles near 1E+12 hold
# the ages exactly), C shifted back.
o <- 1e12
ds <- data.frame(age = (d$age + o) - o, circ = d$circ)
r <- nls(f4, ds, start = list(A = 154, B = 0.01, C = 700))
put("shift", o)
put("sig4_par_shift_less_shift", coef(r))
close(con)
