# Makes contrast_fixtures.txt: independent contrasts (ape::pic) of the two
# characters of primates.txt on primates_rooted.nwk and on the three rooted
# forms of primates_unrooted.nwk (its three basal subtrees joined two at a
# time under a new node on a branch of length 0), and the regression
# through the origin of the second character's contrasts on the first's
# (lm(y ~ x - 1): slope, correlation sqrt(R^2), two-sided P of the slope).
# Contrasts are printed by absolute value, ascending (the program lists
# them in its own node order and sign).
#   apt-get install r-cran-ape
#   cd tests/data/comparative && Rscript contrast_fixtures.R > contrast_fixtures.txt
suppressMessages(library(ape))
d <- read.table("primates.txt", skip = 1, row.names = 1)
x <- setNames(d[, 1], rownames(d)); y <- setNames(d[, 2], rownames(d))
A <- "((Homo:0.21,Pongo:0.21):0.28,Macaca:0.49)"
trees <- list(rooted = readLines("primates_rooted.nwk"),
  rooting1 = sprintf("(Galago:1.38,(%s:0.13,Ateles:0.62):0);", A),
  rooting2 = sprintf("((%s:0.13,Galago:1.38):0,Ateles:0.62);", A),
  rooting3 = sprintf("((Ateles:0.62,Galago:1.38):0,%s:0.13);", A))
for (k in names(trees)) {
  tr <- read.tree(text = trees[[k]])
  px <- pic(x, tr); py <- pic(y, tr)
  f <- summary(lm(py ~ px - 1))
  cat(k, "contrastsV1", sprintf("%.8f", sort(abs(px))), "\n")
  cat(k, "contrastsV2", sprintf("%.8f", sort(abs(py))), "\n")
  cat(k, "slope21", sprintf("%.8f", coef(f)[1, 1]), "r", sprintf("%.8f", sqrt(f$r.squared)),
      "p", sprintf("%.8f", coef(f)[1, 4]), "\n")
  g <- summary(lm(px ~ py - 1))
  cat(k, "slope12", sprintf("%.8f", coef(g)[1, 1]), "\n")
}
