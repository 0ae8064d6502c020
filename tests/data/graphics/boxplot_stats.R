# Box-plot statistics of the groups in boxplot_groups.txt, as R computes
# them, written to boxplot_stats_R.tsv. Run from this folder:
#   Rscript boxplot_stats.R
# Columns: name, n, the five boxplot.stats() values (lower whisker, lower
# hinge, median, upper hinge, upper whisker), min and max (fivenum), and
# the medians of the lower and upper halves without the middle value
# (median(x[1:(n %/% 2)]) and median(x[(n - n %/% 2 + 1):n]) of the
# sorted values).
lines <- readLines("boxplot_groups.txt")
lines <- lines[!grepl("^#", lines) & nzchar(lines)]
out <- character(0)
for (ln in lines) {
  f <- strsplit(ln, " +")[[1]]
  x <- sort(as.numeric(f[-1]))
  n <- length(x)
  h <- n %/% 2
  bs <- boxplot.stats(x)$stats
  fn <- fivenum(x)
  lo <- median(x[1:h])
  hi <- median(x[(n - h + 1):n])
  out <- c(out, paste(c(f[1], n, format(c(bs, fn[1], fn[5], lo, hi), digits = 15)), collapse = "\t"))
}
writeLines(out, "boxplot_stats_R.tsv")
