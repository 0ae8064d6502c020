# Makes dicodon_chisq.txt: the test of independence of adjacent codons of
# two sequences with strongly paired codons, by R: the table of adjacent
# codon pairs (first codon by row, second by column, only codons that
# occur), chisq.test without correction, G = 2 sum O ln(O / E) over O > 0,
# and their P (pchisq) on (rows - 1)(columns - 1) degrees of freedom.
#   cd tests/data/codonusage && Rscript dicodon_chisq.R
# R 4.x, base packages only. Lines "seq <case> <unit> <times> <unit>
# <times>": a sequence, the first unit repeated, then the second; per case
# the degrees of freedom, X2 and G with their P (0 where it underflows).
fmt <- function(v) paste(formatC(v, digits = 15, format = "g"), collapse = " ")
con <- file("dicodon_chisq.txt", "w")
writeLines("# made by tests/data/codonusage/dicodon_chisq.R: chisq.test, pchisq", con)
for (k in c(1, 1000)) {
  nm <- paste0("x", k)
  recipe <- list(c("AAACCC", 30 * k, "AAAGGG", 5 * k), c("GGGUUU", 30 * k, "CCCUUU", 5 * k))
  seqs <- sapply(recipe, function(r) paste0(strrep(r[1], as.numeric(r[2])), strrep(r[3], as.numeric(r[4]))))
  for (r in recipe) writeLines(paste("seq", nm, paste(r, collapse = " ")), con)
  pairs <- unlist(lapply(seqs, function(s) {
    cod <- substring(s, seq(1, nchar(s) - 2, 3), seq(3, nchar(s), 3))
    paste(head(cod, -1), tail(cod, -1))
  }))
  tab <- table(sapply(strsplit(pairs, " "), `[`, 1), sapply(strsplit(pairs, " "), `[`, 2))
  ct <- suppressWarnings(chisq.test(tab, correct = FALSE))
  g <- 2 * sum(ifelse(tab > 0, tab * log(tab / ct$expected), 0))
  writeLines(paste(nm, "df", ct$parameter), con)
  writeLines(paste(nm, "x2", fmt(c(ct$statistic, ct$p.value))), con)
  writeLines(paste(nm, "g", fmt(c(g, pchisq(g, ct$parameter, lower.tail = FALSE)))), con)
}
close(con)
