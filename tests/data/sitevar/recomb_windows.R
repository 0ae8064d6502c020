# Window distances of the query Q to A, B, C (window 100, step 50) by ape:
#   Rscript recomb_windows.R > recomb_windows.txt
# Columns: window start (0-based), model, d(Q,A), d(Q,B), d(Q,C)
suppressMessages(library(ape))
x <- read.dna("recomb4.fas", format = "fasta", as.character = TRUE)
L <- ncol(x); W <- 100; S <- 50
for (k in 0:((L - W + S) %/% S - 1)) {
  w <- as.DNAbin(x[, (k * S + 1):(k * S + W)])
  for (m in c("raw", "JC69", "K80")) {
    d <- as.matrix(dist.dna(w, model = m))
    cat(k * S, m, sprintf("%.10f", d["Q", c("A", "B", "C")]), "\n")
  }
}
