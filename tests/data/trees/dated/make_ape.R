# How R ape reads the dated trees the tree window saves (Save tree in text
# after Tip-Dating and dating with a calibration point), written to ape.txt:
#   cd tests/data/trees/dated && Rscript make_ape.R > ape.txt
# The .Dated files are the window's files for the tests of
# tests/clock/DatedTreeFiles_test.cpp: Tip-Dating of tests/data/clock/
# tipdates.txt, one matrix (tipdated) and three (tipdated_mean_sd), and
# dating of ((a,b),c) with the root calibrated at 10 (calibrated).
# R ape 5.7 from Debian (r-cran-ape). Per file "case k" (k in the order
# below) and one line per branch, sorted: the tips below it (sorted, joined
# by ","), its length (%.10g) and the label of its node; then "root|" and
# the root's label.
suppressMessages(library(ape))
files <- c("tipdated.Dated", "tipdated_mean_sd.Dated", "calibrated.Dated")
for (k in seq_along(files)) {
  tr <- read.tree(files[k])
  n <- length(tr$tip.label)
  parts <- prop.part(tr)
  tips <- function(v) if (v <= n) tr$tip.label[v] else tr$tip.label[parts[[v - n]]]
  lines <- c()
  for (e in seq_len(nrow(tr$edge))) {
    ch <- tr$edge[e, 2]
    lab <- if (ch > n) tr$node.label[ch - n] else ""
    lines <- c(lines, sprintf("%s|%.10g|%s", paste(sort(tips(ch)), collapse = ","), tr$edge.length[e], lab))
  }
  lines <- c(lines, paste0("root|", tr$node.label[1]))
  cat(sprintf("case %d\n", k)); cat(paste0(sort(lines), "\n"), sep = "")
}
