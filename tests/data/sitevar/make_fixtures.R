# Independent numbers for the saturation tests (base R only).
#   Rscript make_fixtures.R > sat4_expected.txt
# sat4.fas: 4 sequences x 600 sites (A C G T only).
lines <- readLines("sat4.fas")
seqs <- lines[!startsWith(lines, ">")]
m <- do.call(rbind, strsplit(seqs, ""))
N <- nrow(m); L <- ncol(m)
ent <- function(cnt) { cnt <- cnt[cnt > 0]; (N * log2(N) - sum(cnt * log2(cnt))) / N }
H <- apply(m, 2, function(col) ent(table(factor(col, levels = c("A","C","G","T")))))
p <- table(factor(as.vector(m), levels = c("A","C","G","T"))) / (N * L)
# Hmax by brute force over all 4^N columns
cols <- expand.grid(rep(list(1:4), N))
Hmax <- sum(apply(cols, 1, function(r) prod(p[r]) * ent(tabulate(r, 4))))
Iss <- mean(H) / Hmax
SE <- sd(H) / sqrt(L)
crit <- c(sym = 0.7956, asym = 0.7611)   # table cells for 4 OTUs; L = 600 is interpolated below by the test
cat(sprintf("MeanH %.10f\nSD %.10f\nHmax %.10f\nIss %.10f\nSE %.10f\n", mean(H), sd(H), Hmax, Iss, SE))
# t test against a given expected value (the test passes its own Iss.c)
tt <- function(e) { t <- abs(Iss - e) / SE; c(t, 2 * pt(t, L - 1, lower.tail = FALSE)) }
r <- tt(0.80); cat(sprintf("T080 %.10f\nP080 %.10g\n", r[1], r[2]))
q <- qt(0.975, L - 1); cat(sprintf("Lower %.10f\nUpper %.10f\n", Iss - SE * q, Iss + SE * q))
# Hmax for unequal frequencies, N = 5 and 6, by brute force
for (NN in 5:6) {
  pp <- c(0.1, 0.2, 0.3, 0.4)
  cc <- expand.grid(rep(list(1:4), NN))
  e2 <- function(r) { cnt <- tabulate(r, 4); cnt <- cnt[cnt > 0]; (NN * log2(NN) - sum(cnt * log2(cnt))) / NN }
  cat(sprintf("Hmax%d %.12f\n", NN, sum(apply(cc, 1, function(r) prod(pp[r]) * e2(r)))))
}
