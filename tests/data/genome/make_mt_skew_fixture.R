#!/usr/bin/Rscript
# GC and AT skews of the human mitochondrion in windows, computed in R on
# seqinr's reading of its copy of NC_001807.4 (humanMito.fasta, 16571 nt),
# independently of ORVAK and of make_skew_fixture.py.
#
# Run from this folder:  Rscript make_mt_skew_fixture.R
# (Debian r-cran-seqinr.)
#
# Writes
#   mt_human_16571.fas  the sequence, upper case, 60 letters a line
#   mt_human_skews.tsv  case, window, start (0-based), GC skew, AT skew
# Windows of W sites every S sites: on a linear sequence every window that
# ends within it, i.e. starts seq(0, L - W, by = S); on a circular one a
# window at every start seq(0, L - 1, by = S), its sites taken modulo L.
# Cases "first1000_..." use the first 1000 sites only. NA: a window without
# G and C (or without A and T).
library(seqinr)

s <- read.fasta(system.file("sequences/humanMito.fasta", package = "seqinr"))[[1]]
stopifnot(length(s) == 16571)
up <- toupper(paste(s, collapse = ""))
lines <- substring(up, seq(1, nchar(up), 60), pmin(seq(60, nchar(up) + 59, 60), nchar(up)))
writeLines(c(">NC_001807.4 Homo sapiens mitochondrion (seqinr humanMito.fasta)", lines), "mt_human_16571.fas")

skew <- function(x, y) if (x + y == 0) NA else (x - y) / (x + y)

cases <- list(list("lin_1000_1000", 1000, 1000, FALSE, 16571),
              list("circ_1000_1000", 1000, 1000, TRUE, 16571),
              list("lin_1000_700", 1000, 700, FALSE, 16571),
              list("circ_1000_700", 1000, 700, TRUE, 16571),
              list("lin_16571_5", 16571, 5, FALSE, 16571),
              list("first1000_lin_100_100", 100, 100, FALSE, 1000),
              list("first1000_circ_100_100", 100, 100, TRUE, 1000),
              list("first1000_lin_1000_1000", 1000, 1000, FALSE, 1000))
out <- "# case\twindow\tstart\tgc_skew\tat_skew  (make_mt_skew_fixture.R, R and seqinr)"
for (cs in cases) {
  name <- cs[[1]]; W <- cs[[2]]; S <- cs[[3]]; circ <- cs[[4]]; L <- cs[[5]]
  x <- s[1:L]
  starts <- if (circ) seq(0, L - 1, by = S) else seq(0, L - W, by = S)
  for (j in seq_along(starts)) {
    w <- x[((starts[j] + 0:(W - 1)) %% L) + 1]
    g <- sum(w == "g"); c <- sum(w == "c"); a <- sum(w == "a"); t <- sum(w == "t")
    f <- function(v) if (is.na(v)) "NA" else sprintf("%.12f", v)
    out <- c(out, paste(name, j - 1, starts[j], f(skew(g, c)), f(skew(a, t)), sep = "\t"))
  }
}
writeLines(out, "mt_human_skews.tsv")
