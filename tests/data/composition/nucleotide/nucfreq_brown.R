# The per-sequence and pooled figures of the nucleotide-frequency report of
# brown.fas (no ambiguity codes), counted by seqinr and tested by R (P
# values with 15 significant digits, however far in the tail):
#   Rscript nucfreq_brown.R > brown_nucfreq.txt
# seq: per sequence the test of equal base frequencies (chisq.test with
#   p = 1/4 each, 3 df), the four proportions, and the test of random
#   dinucleotide association (Pearson X2 of the 16 counts against
#   D p_x p_y, 9 df as the report takes it).
# het, hetdi: the sequences x bases and sequences x dinucleotides tables:
#   Pearson and likelihood-ratio (G) statistics with their df and p, and
#   Cramer's V.
# pooled: pooled proportions, mean GC% and GT% over the sequences, the
#   16 expected dinucleotide counts from the pooled proportions and their
#   X2 and p (9 df).
library(seqinr)
x <- read.fasta("brown.fas", seqtype = "DNA", forceDNAtolower = TRUE)
b <- c("a", "c", "g", "t")
di <- as.vector(t(outer(b, b, paste0))) # aa ac ag at ca ...
N <- t(sapply(x, function(s) as.numeric(count(s, 1)[b])))
D <- t(sapply(x, function(s) as.numeric(count(s, 2)[di])))
for (i in seq_along(x)) {
  n <- N[i, ]; t <- sum(n); d <- D[i, ]; dt <- sum(d)
  e <- dt * as.vector(t(outer(n / t, n / t)))
  xd <- sum((d - e)^2 / e)
  r <- chisq.test(n, p = rep(0.25, 4))
  cat(sprintf("seq %s %.10f %.15g %s %.10f %.15g\n", names(x)[i], r$statistic, r$p.value,
              paste(sprintf("%.10f", n / t), collapse = " "), xd, pchisq(xd, 9, lower.tail = FALSE)))
}
het <- function(label, M) {
  r <- suppressWarnings(chisq.test(M, correct = FALSE))
  G <- 2 * sum(M * log(M / r$expected))
  cat(sprintf("%s %.10f %d %.15g %.10f %.15g %.10f\n", label, r$statistic, r$parameter, r$p.value, G,
              pchisq(G, r$parameter, lower.tail = FALSE), sqrt(r$statistic / (sum(M) * (min(dim(M)) - 1)))))
}
het("het", N)
het("hetdi", D)
P <- colSums(N) / sum(N)
gc <- mean((N[, 2] + N[, 3]) / rowSums(N)) * 100
gt <- mean((N[, 3] + N[, 4]) / rowSums(N)) * 100
Dp <- colSums(D)
E <- sum(Dp) * as.vector(t(outer(P, P)))
xp <- sum((Dp - E)^2 / E)
cat(sprintf("pooled %s %.10f %.10f %.10f %.15g\n", paste(sprintf("%.10f", P), collapse = " "), gc, gt, xp,
            pchisq(xp, 9, lower.tail = FALSE)))
cat(sprintf("pooledexp %s\n", paste(sprintf("%.10f", E), collapse = " ")))
# nmer3: the 3-mer counts pooled over the sequences and their expectations
#   from the pooled proportions (total 3-mers times the three proportions),
#   words in the order AAA AAC ... TTT.
W <- rowSums(sapply(x, function(s) as.numeric(count(s, 3))))
w3 <- names(count(x[[1]], 3))
E3 <- sum(W) * sapply(w3, function(w) prod(P[match(strsplit(w, "")[[1]], b)]))
cat(sprintf("nmer3 %s\n", paste(sprintf("%d:%.10f", as.integer(W), E3), collapse = " ")))
# small: four short sequences whose tests are far from 0 and 1; the
# 4 x 4 table of base counts gives the corrected contingency coefficient
#   sqrt(X2 / (X2 + N)) / sqrt(3/4).
sm <- c(s1 = "AACAGATACAAGTCAATGCAAAGA", s2 = "CCGTTACGGTCAGTTCCAGTCTGC",
        s3 = "GATTACAGATTACAGGGCCATTAG", s4 = "TTGCATGCAGTCGATCAGTTACGA")
sx <- lapply(sm, function(s) s2c(tolower(s)))
N <- t(sapply(sx, function(s) as.numeric(count(s, 1)[b])))
D <- t(sapply(sx, function(s) as.numeric(count(s, 2)[di])))
# One line per sequence of base counts N and dinucleotide counts D: the
# test of equal base frequencies, the proportions and the dinucleotide test
# over the classes expected at all.
perseq <- function(label, N, D) {
  for (i in seq_len(nrow(N))) {
    n <- N[i, ]; t <- sum(n); d <- D[i, ]; dt <- sum(d)
    e <- dt * as.vector(t(outer(n / t, n / t)))
    xd <- sum(((d - e)^2 / e)[e > 0])
    r <- chisq.test(n, p = rep(0.25, 4))
    cat(sprintf("%s %s %.10f %.15g %s %.10f %.15g\n", label, rownames(N)[i], r$statistic, r$p.value,
                paste(sprintf("%.10f", n / t), collapse = " "), xd, pchisq(xd, 9, lower.tail = FALSE)))
  }
}
perseq("small", N, D)
r <- chisq.test(N, correct = FALSE)
cat(sprintf("smallhet %.10f %d %.15g %.10f\n", r$statistic, r$parameter, r$p.value,
            sqrt(r$statistic / (r$statistic + sum(N))) / sqrt(3 / 4)))
# smallpooled: the pooled dinucleotide test of the four short sequences
#   (X2 and p, 9 df).
P <- colSums(N) / sum(N)
Dp <- colSums(D)
E <- sum(Dp) * as.vector(t(outer(P, P)))
xp <- sum((Dp - E)^2 / E)
cat(sprintf("smallpooled %.10f %.15g\n", xp, pchisq(xp, 9, lower.tail = FALSE)))
# farhet: two sequences of different bases (AACG and TTGC repeated 60
#   times): the heterogeneity test of their 2 x 4 table far in the tail
#   (X2, df, p, G over the cells with counts, p); farseq: each one's tests
#   as the small lines give them.
far <- c(f1 = strrep("AACG", 60), f2 = strrep("TTGC", 60))
fx <- lapply(far, function(s) s2c(tolower(s)))
N <- t(sapply(fx, function(s) as.numeric(count(s, 1)[b])))
D <- t(sapply(fx, function(s) as.numeric(count(s, 2)[di])))
perseq("farseq", N, D)
r <- suppressWarnings(chisq.test(N, correct = FALSE))
G <- 2 * sum(ifelse(N > 0, N * log(N / r$expected), 0))
cat(sprintf("farhet %.10f %d %.15g %.10f %.15g\n", r$statistic, r$parameter, r$p.value, G,
            pchisq(G, r$parameter, lower.tail = FALSE)))
# bighet: the same two sequences 400 times as long: G of 1.3E+05, both p
#   below the double range (0 here).
big <- c(f1 = strrep("AACG", 24000), f2 = strrep("TTGC", 24000))
N <- t(sapply(big, function(s) as.numeric(count(s2c(tolower(s)), 1)[b])))
r <- suppressWarnings(chisq.test(N, correct = FALSE))
G <- 2 * sum(ifelse(N > 0, N * log(N / r$expected), 0))
cat(sprintf("bighet %.10f %d %.15g %.10f %.15g\n", r$statistic, r$parameter, r$p.value, G,
            pchisq(G, r$parameter, lower.tail = FALSE)))
