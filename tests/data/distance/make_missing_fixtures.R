# Makes missing_pair.fas and missing_ape.txt (R 4, ape 5.7): sites 1-300
# of woodmouse sequences 4, 1 and 2 (No0906S, No305, No304) with
# missing data planted in each: '?' and '-' at different sites of the
# first two, both at once, '?' against '-', N against a base, and '?' and
# '-' in the third. Distances by dist.dna with pairwise.deletion = TRUE
# (sites with '?', '-' or N in either sequence of a pair left out):
#   "pair raw|JC69|K80 d [var]"  the first two sequences alone;
#   "pair rawN d"  raw after each N facing a base is made a base unlike
#                  it (the p distance of the two-sequence report, which
#                  compares letters and counts N against a base as a
#                  difference, but leaves out '?' and '-');
#   "all raw|JC69|K80 d10 d20 d21"  the three sequences, pairs (1,0),
#                  (2,0), (2,1) counted from 0 in the file's order.
#   Rscript make_missing_fixtures.R
library(ape)
data(woodmouse)
x <- toupper(as.character(as.matrix(woodmouse)))[c(4, 1, 2), 1:300]
x[1, c(50, 120, 121, 200)] <- "?"
x[2, c(60, 130, 210, 211, 212)] <- "?"
x[1, c(70, 71)] <- "-"
x[2, c(140, 220)] <- "-"
x[1, c(80, 250, 260)] <- c("N", "?", "?")
x[2, c(150, 230, 250, 260)] <- c("N", "N", "?", "-")
x[3, c(90, 160, 170)] <- c("?", "?", "-")
con <- file("missing_pair.fas", "w")
for (i in 1:3) writeLines(c(paste0(">", rownames(x)[i]), paste(x[i, ], collapse = "")), con)
close(con)
dna <- as.DNAbin(tolower(x))
f <- function(v) sprintf("%.12g", v)
out <- file("missing_ape.txt", "w")
p <- dna[1:2, ]
writeLines(paste("pair raw", f(dist.dna(p, "raw", pairwise.deletion = TRUE))), out)
j <- dist.dna(p, "JC69", pairwise.deletion = TRUE, variance = TRUE)
writeLines(paste("pair JC69", f(j), f(attr(j, "variance"))), out)
writeLines(paste("pair K80", f(dist.dna(p, "K80", pairwise.deletion = TRUE))), out)
y <- x[1:2, ]
base <- c("A", "C", "G", "T")
for (s in 1:2) for (k in which(y[s, ] == "N" & y[3 - s, ] %in% base))
  y[s, k] <- if (y[3 - s, k] == "A") "C" else "A"
writeLines(paste("pair rawN", f(dist.dna(as.DNAbin(tolower(y)), "raw", pairwise.deletion = TRUE))), out)
for (m in c("raw", "JC69", "K80"))
  writeLines(paste("all", m, paste(f(dist.dna(dna, m, pairwise.deletion = TRUE)), collapse = " ")), out)
close(out)
