# Makes sunfish_pairs.fas and sunfish_pairs.txt: pairs of binary
# characters on phytools' sunfish tree (sunfish.nwk) whose eight-rate
# (Pagel 1994, dependent) likelihood surface has its highest top in a
# small basin, some with rates at 0 and at the saturation bound. The pairs
# are random or simulated characters; each is written as two columns of
# sunfish_pairs.fas (x then y; the joint state is 2x + y, as the program
# numbers it). For each pair: the four-rate (independent) and eight-rate
# maxima, each the best of many climbs: optim (L-BFGS-B, rates within 0
# and the program's saturation bound 100 / the shortest branch) from
# random starts over the logarithms of the rates (a quarter of the rates
# at each start set to 0), the best ends climbed again, with the
# likelihood of the script's own pruning pass (checked first against
# fitMk at a fixed Q). The root's probabilities are the pair's observed
# joint-state frequencies, as the program takes them. "hits" is the
# number of starts whose climb reached the top (within 1e-5).
#   apt-get install r-cran-phytools
#   cd tests/data/comparative && Rscript sunfish_pairs.R > sunfish_pairs.txt
suppressMessages(library(phytools))
library(parallel)
tree <- read.tree("sunfish.nwk")
ntip <- length(tree$tip.label)
pats <- c("3333333333301333333333333333", "3001111130130331111311000310", "3111112313323133331231313313", "0000022211111022220011111111")
po <- reorder(tree, "postorder")
cap <- 100 / min(tree$edge.length)
T <- sum(tree$edge.length)
st <- c("0|0", "0|1", "1|0", "1|1")
# Q of the eight rates (program order: Alpha1 Beta1 Delta1 Gamma1 Alpha2
# Beta2 Delta2 Gamma2 = Q[00,01] Q[00,10] Q[01,00] Q[10,00] Q[10,11]
# Q[01,11] Q[11,10] Q[11,01]); four rates stand for Alpha Beta Delta Gamma.
qmat <- function(r) {
  if (length(r) == 4) r <- c(r, r)
  Q <- matrix(0, 4, 4, dimnames = list(st, st))
  Q[1, 2] <- r[1]; Q[1, 3] <- r[2]; Q[2, 1] <- r[3]; Q[3, 1] <- r[4]
  Q[3, 4] <- r[5]; Q[2, 4] <- r[6]; Q[4, 3] <- r[7]; Q[4, 2] <- r[8]
  diag(Q) <- -rowSums(Q)
  Q
}
lnl <- function(Q, x, pi) {
  L <- matrix(0, ntip + po$Nnode, 4)
  L[cbind(1:ntip, x + 1)] <- 1
  L[(ntip + 1):(ntip + po$Nnode), ] <- 1
  for (e in seq_len(nrow(po$edge))) {
    a <- po$edge[e, 1]; b <- po$edge[e, 2]
    L[a, ] <- L[a, ] * as.vector(matexpo(Q * po$edge.length[e]) %*% L[b, ])
  }
  log(sum(pi * L[ntip + 1, ]))
}
state <- function(p) as.integer(strsplit(p, "")[[1]])
freq <- function(x) sapply(0:3, function(s) mean(x == s))
# The pruning pass against fitMk at a fixed Q.
x1 <- state(pats[1])
X <- t(sapply(x1, function(s) as.numeric(0:3 == s)))
dimnames(X) <- list(tree$tip.label, st)
r0 <- c(1.1, 0.4, 2.3, 0.7, 3.1, 0.2, 1.7, 0.9)
stopifnot(abs(lnl(qmat(r0), x1, freq(x1)) -
              as.numeric(logLik(fitMk(tree, X, fixedQ = qmat(r0), pi = freq(x1))))) < 1e-9)
# The best of nStart climbs, n rates.
best <- function(f, n, nStart, seed) {
  set.seed(seed)
  starts <- lapply(seq_len(nStart), function(s) {
    r <- 10^runif(n, -2, log10(cap * T)) / T
    r[runif(n) < 0.25] <- 0
    pmin(r, cap)
  })
  climb <- function(r) {
    o <- try(optim(r, function(q) -f(q), method = "L-BFGS-B", lower = 0, upper = cap,
                   control = list(factr = 1e1, maxit = 5000)), silent = TRUE)
    if (inherits(o, "try-error") || !is.finite(o$value)) list(value = Inf, par = r) else o
  }
  ends <- mclapply(starts, climb, mc.cores = 3)
  v <- sapply(ends, function(o) o$value)
  # The best ends climbed again (L-BFGS-B stops early on flat ridges).
  for (k in order(v)[1:5]) {
    for (i in 1:5) {
      o <- climb(ends[[k]]$par)
      if (!(o$value < ends[[k]]$value - 1e-12)) break
      ends[[k]] <- o
    }
    v[k] <- ends[[k]]$value
  }
  b <- ends[[which.min(v)]]
  b$hits <- sum(v < min(v) + 1e-5)
  b
}
cols <- do.call(cbind, lapply(pats, function(p) { x <- state(p); cbind(x %/% 2, x %% 2) }))
writeLines(paste0(">", tree$tip.label, "\n", apply(cols, 1, paste, collapse = "")), "sunfish_pairs.fas")
cat(sprintf("cap %.8f\n", cap))
for (k in seq_along(pats)) {
  x <- state(pats[k]); pi <- freq(x)
  o4 <- best(function(r) lnl(qmat(r), x, pi), 4, 100, k)
  o8 <- best(function(r) lnl(qmat(r), x, pi), 8, 200, 100 + k)
  cat(sprintf("pair %d lnL4 %.8f lnL8 %.8f hits4 %d hits8 %d\n", k, -o4$value, -o8$value, o4$hits, o8$hits))
  cat("  rates4", sprintf("%.6g", o4$par), "\n")
  cat("  rates8", sprintf("%.6g", o8$par), "\n")
}
