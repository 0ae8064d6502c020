# Minimum-evolution trees of R ape 5.7 (Debian r-cran-ape) on the matrices
# of make_matrices.sh (run in tests/data/trees/lsq):
#   Rscript make_fastme.R
# Writes ape_fastme.tsv: matrix, run, tree (lengths with 12 significant
# digits). Runs:
#   bal_none  fastme.bal(d, nni = FALSE, spr = FALSE)
#   bal_nni   fastme.bal(d, nni = TRUE,  spr = FALSE)
#   bal_spr   fastme.bal(d, nni = TRUE,  spr = TRUE)
#   ols_none  fastme.ols(d, nni = FALSE)
#   ols_nni   fastme.ols(d, nni = TRUE)
library(ape)
source("read_dist.R")
out <- file("ape_fastme.tsv", "w")
for (mx in c("primates", "woodmouse", "globins")) {
  d <- rd(paste0(mx, ".dist"))
  runs <- list(bal_none = fastme.bal(d, nni = FALSE, spr = FALSE),
               bal_nni = fastme.bal(d, nni = TRUE, spr = FALSE),
               bal_spr = fastme.bal(d, nni = TRUE, spr = TRUE),
               ols_none = fastme.ols(d, nni = FALSE),
               ols_nni = fastme.ols(d, nni = TRUE))
  for (r in names(runs))
    writeLines(paste(mx, r, write.tree(runs[[r]], digits = 12), sep = "\t"), out)
}
close(out)
