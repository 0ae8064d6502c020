# Trees of R ape 5.7 (Debian r-cran-ape) on the matrices of make_matrices.sh
# times a slow clock's scale (run in tests/data/trees/lsq):
#   Rscript make_slow_clock.R
# Writes ape_slow_clock.tsv: matrix, scale, run, tree (lengths with 12
# significant digits, in exponent form where R writes them so). Runs:
#   nj        nj(d * scale)
#   bal_nni   fastme.bal(d * scale, nni = TRUE, spr = FALSE)
#   ols_nni   fastme.ols(d * scale, nni = TRUE)
# ape's trees of d * scale are those of d with every length times the
# scale (the script stops otherwise), so they tell what a slow clock's
# tree must hold.
library(ape)
source("read_dist.R")
out <- file("ape_slow_clock.tsv", "w")
for (mx in c("primates", "woodmouse", "globins")) {
  d <- rd(paste0(mx, ".dist"))
  for (s in c(1e-6, 1e-9)) {
    runs <- list(nj = function(x) nj(x),
                 bal_nni = function(x) fastme.bal(x, nni = TRUE, spr = FALSE),
                 ols_nni = function(x) fastme.ols(x, nni = TRUE))
    for (r in names(runs)) {
      plain <- runs[[r]](d)
      slow <- runs[[r]](d * s)
      stopifnot(dist.topo(plain, slow) == 0,
                max(abs(cophenetic(slow) / s - cophenetic(plain))) < 1e-12)
      writeLines(paste(mx, format(s), r, write.tree(slow, digits = 12), sep = "\t"), out)
    }
  }
}
close(out)
