# Makes ls_gtr_phangorn_near.fas, ls_gtr_phangorn_far.fas (six sequences of
# 3000 sites simulated under GTR by phangorn's simSeq on a random tree) and
# ls_gtr_phangorn.txt, the maximum-likelihood GTR distance of every pair by
# phangorn (R 4.2, phangorn 2.11.1, Debian r-cran-phangorn):
#   cd tests/data/distance && Rscript make_ls_gtr_phangorn.R
# The GTR model of each set (rates and base frequencies) is fitted by
# maximum likelihood on the true tree (pml, optim.pml with optQ, optBf,
# optEdge); each pair's distance is then its own maximum-likelihood
# distance under that model, in expected substitutions per site, by
# dist.ml(model = "F81", bf, Q). dist.ml takes a shortcut to the F81
# formula (which ignores Q) for k = 1 without ambiguous sites, so it is
# called with k = 2 and shape 1e8 (two rate classes 1 -/+ 8e-5, a relative
# effect below 1e-6 on these distances, as a direct maximisation of the
# pair likelihood at k = 1, printed as a comment, shows).
# Lines: ml SET i j d true, with i > j the 0-based positions of the
# sequences in the FASTA file, d phangorn's distance and true the pair's
# distance on the tree the sequences were simulated on.
suppressMessages(library(phangorn))
Q <- c(1.2, 4.5, 0.6, 0.8, 6.0, 1.0)   # A-C, A-G, A-T, C-G, C-T, G-T
bf <- c(0.32, 0.18, 0.22, 0.28)         # A, C, G, T
sets <- list(near = c(0.02, 0.15), far = c(0.05, 0.4))
out <- file("ls_gtr_phangorn.txt", "w")
writeLines("# cd tests/data/distance && Rscript make_ls_gtr_phangorn.R", out)
set.seed(2024)
for (name in names(sets)) {
  r <- sets[[name]]
  tr <- rtree(6, rooted = FALSE, br = function(n) runif(n, r[1], r[2]))
  x <- simSeq(tr, l = 3000, Q = Q, bf = bf, type = "DNA")
  chars <- as.character(x)
  fas <- file(paste0("ls_gtr_phangorn_", name, ".fas"), "w")
  for (i in seq_len(nrow(chars))) {
    s <- toupper(paste(chars[i, ], collapse = ""))
    writeLines(c(paste0(">", rownames(chars)[i]), substring(s, seq(1, nchar(s), 60), pmin(seq(60, nchar(s) + 59, 60), nchar(s)))), fas)
  }
  close(fas)
  fit <- optim.pml(pml(tr, x, model = "GTR"), optQ = TRUE, optBf = TRUE, optEdge = TRUE,
                   control = pml.control(trace = 0, epsilon = 1e-10))
  d <- as.matrix(dist.ml(x, model = "F81", bf = fit$bf, Q = fit$Q, k = 2L, shape = 1e8))
  truth <- cophenetic(tr)
  # The pair likelihood maximised directly at k = 1 (one rate class).
  R <- matrix(0, 4, 4); R[lower.tri(R)] <- fit$Q; R <- R + t(R)
  R <- R %*% diag(fit$bf); diag(R) <- -rowSums(R); R <- R / sum(-diag(R) * fit$bf)
  e <- eigen(R); Vi <- solve(e$vectors)
  worst <- 0
  nm <- names(x)
  writeLines(sprintf("# %s: GTR rates %s, frequencies %s (A C G T)", name,
                     paste(sprintf("%.6f", fit$Q), collapse = " "), paste(sprintf("%.6f", fit$bf), collapse = " ")), out)
  lines <- character(0)
  for (i in 2:length(nm)) for (j in 1:(i - 1)) {
    a <- match(chars[i, ], c("a", "c", "g", "t")); b <- match(chars[j, ], c("a", "c", "g", "t"))
    nll <- function(t) -sum(log(fit$bf[a] * Re(e$vectors %*% diag(exp(e$values * t)) %*% Vi)[cbind(a, b)]))
    direct <- optimize(nll, c(1e-6, 5), tol = 1e-12)$minimum
    worst <- max(worst, abs(direct - d[i, j]) / d[i, j])
    lines <- c(lines, sprintf("ml %s %d %d %.10f %.10f", name, i - 1, j - 1, d[i, j], truth[nm[i], nm[j]]))
  }
  writeLines(sprintf("# %s: dist.ml and the direct maximisation agree to a relative %.1e", name, worst), out)
  writeLines(lines, out)
}
close(out)
