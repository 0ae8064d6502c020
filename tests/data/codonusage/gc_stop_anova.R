# Makes gc_stop_anova.txt: the analysis of variance of GC by stop codon of
# sequences "AUG" + a x "GCC" + b x "AAA" + stop, by R's aov.
#   cd tests/data/codonusage && Rscript gc_stop_anova.R
# R 4.x, base packages only. Lines "seq <case> <stop> <a> <b>" give the
# sequences; per case the degrees of freedom, sums of squares, mean squares,
# F and P (Pr(>F); 0 where it underflows) and R-squared.
con <- file("gc_stop_anova.txt", "w")
writeLines("# made by tests/data/codonusage/gc_stop_anova.R: aov(gc ~ stop)", con)
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
run <- function(nm, stop, a, b) {
  for (i in seq_along(stop)) writeLines(paste("seq", nm, stop[i], a[i], b[i]), con)
  s <- paste0("AUG", strrep("GCC", a), strrep("AAA", b), stop)
  gc <- sapply(strsplit(s, ""), function(ch) sum(ch %in% c("C", "G")) / length(ch))
  t <- summary(aov(gc ~ factor(stop)))[[1]]
  writeLines(paste(nm, "df", fmt(t$Df)), con)
  writeLines(paste(nm, "ss", fmt(c(t$"Sum Sq", sum(t$"Sum Sq")))), con)
  writeLines(paste(nm, "ms", fmt(t$"Mean Sq")), con)
  writeLines(paste(nm, "Fp", fmt(c(t$"F value"[1], t$"Pr(>F)"[1]))), con)
  writeLines(paste(nm, "r2", fmt(t$"Sum Sq"[1] / sum(t$"Sum Sq"))), con)
}
# Five sequences a stop codon, GC apart: P near 1E-10.
run("far", rep(c("UAA", "UAG"), each = 5), c(5:9, 25:29), rep(20, 10))
# 60 a stop codon over three: an F whose P underflows.
i <- 0:59
run("under", rep(c("UAA", "UAG", "UGA"), each = 60), c(200 + i %% 2, 600 + i %% 2, 1000 + i %% 2),
    rep(400, 180))
# Five a stop codon, the same GCC counts in long sequences: GC nearly the
# same by stop codon, R-squared 1.8E-06.
run("tiny", rep(c("UAA", "UAG"), each = 5), rep(c(100, 200, 300, 400, 500), 2), rep(2000, 10))
close(con)
