# How R ape reads the trees of cases.nwk (one per line), written to ape.txt:
#   cd tests/data/trees/comments && Rscript make_ape.R > ape.txt
# R ape 5.7 from Debian (r-cran-ape). Per tree "case k" and one line per
# branch, sorted: the tips below it (sorted, joined by ","), its length
# (%.10g) and the label of its node; "case k unread" when ape refuses the
# text (ape counts the parentheses of comments and reads no quote in one:
# cases 7 and 9 are checked against Biopython alone). ape keeps the quotes
# of a quoted name; they are taken off here.
suppressMessages(library(ape))
cases <- readLines("cases.nwk")
for (k in seq_along(cases)) {
  tr <- tryCatch(read.tree(text = cases[k]), error = function(e) NULL)
  if (is.null(tr)) { cat(sprintf("case %d unread\n", k)); next }
  tr$tip.label <- gsub("^'(.*)'$", "\\1", tr$tip.label)
  n <- length(tr$tip.label)
  parts <- prop.part(tr)
  tips <- function(v) if (v <= n) tr$tip.label[v] else tr$tip.label[parts[[v - n]]]
  lines <- c()
  for (e in seq_len(nrow(tr$edge))) {
    ch <- tr$edge[e, 2]
    len <- if (is.null(tr$edge.length)) NA else tr$edge.length[e]
    lab <- if (ch > n && !is.null(tr$node.label)) tr$node.label[ch - n] else ""
    if (is.na(lab)) lab <- ""
    lines <- c(lines, sprintf("%s|%s|%s", paste(sort(tips(ch)), collapse = ","),
                              if (is.na(len)) "NA" else sprintf("%.10g", len), lab))
  }
  cat(sprintf("case %d\n", k)); cat(paste0(sort(lines), "\n"), sep = "")
}
