# Oracle figures of the amino-acid frequency and neighbour reports for
# proteins.fas, from base R only.
#   Rscript aa_tests.R > aa_tests.txt
aa <- strsplit("ARNDCQEGHILKMFPSTWYV", "")[[1]]
cod <- c(4, 6, 2, 2, 2, 2, 2, 4, 2, 3, 6, 2, 1, 2, 4, 6, 4, 1, 2, 4) # standard code
lines <- readLines("proteins.fas")
seqs <- tapply(lines[!grepl("^>", lines)], cumsum(grepl("^>", lines))[!grepl("^>", lines)], paste, collapse = "")
counts <- t(sapply(seqs, function(s) table(factor(strsplit(s, "")[[1]], levels = aa))))
fmt <- function(key, x) cat(key, "=", formatC(x, digits = 6, format = "f"), "\n")
# Pooled count of each amino acid regressed on its number of codons.
y <- colSums(counts)
m <- summary(lm(y ~ cod))
fmt("pooled_r", cor(y, cod))
fmt("pooled_intercept", m$coefficients[1, 1])
fmt("pooled_slope", m$coefficients[2, 1])
fmt("pooled_sigmab", m$coefficients[2, 2])
fmt("pooled_t", m$coefficients[2, 3])
fmt("pooled_p_one_tailed", m$coefficients[2, 4] / 2)
# Heterogeneity of the composition among the proteins (amino acids present).
tab <- counts[, colSums(counts) > 0]
ct <- suppressWarnings(chisq.test(tab, correct = FALSE))
fmt("hetero_chisq", ct$statistic)
fmt("hetero_df", ct$parameter)
fmt("hetero_p", ct$p.value)
e <- ct$expected
g <- 2 * sum(ifelse(tab > 0, tab * log(tab / e), 0))
fmt("hetero_g", g)
fmt("hetero_g_p", pchisq(g, ct$parameter, lower.tail = FALSE))
fmt("hetero_cramer_v", sqrt(ct$statistic / (sum(tab) * (min(dim(tab)) - 1))))
# Amino acids following Ala against the overall composition.
pairs <- unlist(lapply(seqs, function(s) { ch <- strsplit(s, "")[[1]]; paste0(head(ch, -1), tail(ch, -1)) }))
obs <- sapply(aa, function(b) sum(pairs == paste0("A", b)))
f <- y / sum(y)
fmt("ala_next_chisq", sum((obs - sum(obs) * f)^2 / (sum(obs) * f)))
fmt("ala_next_p", pchisq(sum((obs - sum(obs) * f)^2 / (sum(obs) * f)), 19, lower.tail = FALSE))
# The same regression under the vertebrate mitochondrial code (Arg 4,
# Ile 2, Met 2, Trp 2).
cod2 <- c(4, 4, 2, 2, 2, 2, 2, 4, 2, 2, 6, 2, 2, 2, 4, 6, 4, 2, 2, 4)
m2 <- summary(lm(y ~ cod2))
fmt("pooled_vmt_r", cor(y, cod2))
fmt("pooled_vmt_intercept", m2$coefficients[1, 1])
fmt("pooled_vmt_slope", m2$coefficients[2, 1])
