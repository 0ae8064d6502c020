# Oracle figures far in the tail for the amino-acid frequency and
# neighbour reports and the energetic-cost comparison, from base R (and
# seqinr's table of energetic costs):
#   Rscript aa_far_tails.R > aa_far_tails.txt
# codon: one protein whose counts are 10 times the number of codons of each
#   amino acid (standard code, order ARNDCQEGHILKMFPSTWYV) plus a little:
#   the counts, then the regression's t and one-tailed P.
# AC and DE repeated 200 times as two proteins:
#   hetero: the test of heterogeneity of their composition (amino acids
#     present): X2, df, P, G, P;
#   ala_next: the amino acids following Ala against the pooled composition
#     (amino acids present): X2, df, P;
#   pairs: the test of the table of neighbour pairs (first amino acid by
#     row, second by column, those present): X2, df, P, G, P;
#   the same with AC and DE repeated 20,000 times (_x100): G of 1E+05 and
#     more, P below the double range.
aa <- strsplit("ARNDCQEGHILKMFPSTWYV", "")[[1]]
cod <- c(4, 6, 2, 2, 2, 2, 2, 4, 2, 3, 6, 2, 1, 2, 4, 6, 4, 1, 2, 4)
f <- function(x) formatC(x, digits = 15, format = "g")
y <- 10 * cod + c(1, -1, 0, 2, -2, 1, 0, -1, 1, 0, -1, 2, 0, 1, -1, 0, 1, -2, 1, 0)
m <- summary(lm(y ~ cod))
cat("codon", y, f(m$coefficients[2, 3]), f(pt(m$coefficients[2, 3], 18, lower.tail = FALSE)), "\n")
g2 <- function(t, e) 2 * sum(ifelse(t > 0, t * log(t / e), 0))
for (k in c(1, 100)) {
  sfx <- if (k == 1) "" else "_x100"
  seqs <- c(strrep("AC", 200 * k), strrep("DE", 200 * k))
  ch <- lapply(seqs, function(s) strsplit(s, "")[[1]])
  counts <- t(sapply(ch, function(s) table(factor(s, levels = aa))))
  tab <- counts[, colSums(counts) > 0]
  ct <- suppressWarnings(chisq.test(tab, correct = FALSE))
  g <- g2(tab, ct$expected)
  cat(paste0("hetero", sfx), f(ct$statistic), ct$parameter, f(ct$p.value), f(g),
      f(pchisq(g, ct$parameter, lower.tail = FALSE)), "\n")
  pooled <- colSums(counts); comp <- pooled / sum(pooled)
  first <- unlist(lapply(ch, function(s) head(s, -1))); second <- unlist(lapply(ch, function(s) tail(s, -1)))
  obs <- sapply(aa, function(b) sum(first == "A" & second == b))
  e <- sum(obs) * comp
  x2 <- sum(((obs - e)^2 / e)[e > 0]); df <- sum(e > 0) - 1
  cat(paste0("ala_next", sfx), f(x2), df, f(pchisq(x2, df, lower.tail = FALSE)), "\n")
  pt2 <- table(factor(first, levels = aa), factor(second, levels = aa))
  pt2 <- pt2[rowSums(pt2) > 0, colSums(pt2) > 0]
  ct <- suppressWarnings(chisq.test(pt2, correct = FALSE))
  g <- g2(pt2, ct$expected)
  cat(paste0("pairs", sfx), f(ct$statistic), ct$parameter, f(ct$p.value), f(g),
      f(pchisq(g, ct$parameter, lower.tail = FALSE)), "\n")
}
# cost: two aligned proteins, AGSD 50 times at sites where they agree, then
#   WYFW 50 times in the first and AGSN in the second: each protein's
#   residues at the sites where they differ against those where they agree
#   by the energetic cost of Akashi and Gojobori (seqinr's aacost, "tot"),
#   Welch's t, its degrees of freedom rounded, and the one-tailed P.
suppressMessages(library(seqinr))
data(aacost)
cost <- setNames(aacost$tot, toupper(aacost$a))
mono <- strsplit(strrep("AGSD", 50), "")[[1]]
for (poly in c("WYFW", "AGSN")) {
  x <- cost[strsplit(strrep(poly, 50), "")[[1]]]; y <- cost[mono]
  tt <- t.test(x, y)
  df <- round(tt$parameter)
  cat("cost", poly, f(abs(tt$statistic)), df, f(pt(abs(tt$statistic), df, lower.tail = FALSE)), "\n")
}
