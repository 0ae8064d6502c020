# Makes rank_scales.txt: Spearman's rho and its P of four pairs of columns
# of R's own data sets, the second column multiplied by 1, 1e-6, 1e-7,
# 1e-8, 1e-100 and 1e+100. Ranks tie equal values only, so rho does not
# depend on the scale.
#   cd tests/data/stats && Rscript rank_scales.R
# R 4.x, base packages only.
# Data with 15 digits (they read back as the same doubles), results with 17.
put <- function(con, name, v, digits = 17) writeLines(paste(name, paste(sprintf("%.*g", digits, v), collapse = " ")), con)
con <- file("rank_scales.txt", "w")
writeLines("# made by tests/data/stats/rank_scales.R: cor.test(y, x * s, method = 'spearman', exact = FALSE)", con)
sets <- list(mtcars = list(mtcars$mpg, mtcars$hp),
             stackloss = list(stackloss$stack.loss, stackloss$Air.Flow),
             swiss = list(swiss$Fertility, swiss$Agriculture),
             savings = list(LifeCycleSavings$sr, LifeCycleSavings$pop15))
scales <- c("1" = 1, "1e-6" = 1e-6, "1e-7" = 1e-7, "1e-8" = 1e-8, "1e-100" = 1e-100, "1e+100" = 1e+100)
writeLines(paste("scales", paste(names(scales), collapse = " ")), con)
for (nm in names(sets)) {
  y <- sets[[nm]][[1]]
  x <- sets[[nm]][[2]]
  put(con, paste0(nm, "_y"), y, 15)
  put(con, paste0(nm, "_x"), x, 15)
  for (sn in names(scales)) {
    ct <- suppressWarnings(cor.test(y, x * scales[[sn]], method = "spearman", exact = FALSE))
    put(con, paste0(nm, "_rho_", sn), ct$estimate)
    put(con, paste0(nm, "_p_", sn), ct$p.value)
  }
}
close(con)
