# Makes sunfish.nwk, sunfish_binary.fas, sunfish_hill.fas and
# sunfish_fixtures.txt: phytools' sunfish tree and three binary characters
# of its 28 species (sunfish.data):
# 1 piscivorous feeding (feeding.mode "pisc"), 2 gape width above its
# median, 3 buccal length above its median. Character 2 has two hills:
# fitMk (model "ARD") from its default start stops at a rate of 0 with lnL
# -14.03056, the maximum lies at rates 6.44666 and 5.55524 (lnL -13.91469).
# Every maximum below is the best of many climbs: optim (L-BFGS-B, rates
# within 0 and the program's saturation bound 100 / the shortest branch)
# from a grid of starts over the logarithms of the rates, with the
# likelihood of our own pruning pass (checked against fitMk at a fixed Q).
# States of sunfish_binary.fas are the program's: state 0 is the first
# species' first symbol, "1", state 1 is "0" (those of sunfish_hill.fas
# are its symbols). The root's state probabilities are the observed
# frequencies (of the character, of all characters in the joint fits), as
# the program uses them.
#   apt-get install r-cran-phytools
#   cd tests/data/comparative && Rscript sunfish_fixtures.R > sunfish_fixtures.txt
suppressMessages(library(phytools))
data(sunfish.tree); data(sunfish.data)
tree <- sunfish.tree
write.tree(tree, "sunfish.nwk")
d <- sunfish.data
C <- cbind(as.integer(d$feeding.mode == "pisc"), as.integer(d$gape.width > median(d$gape.width)),
           as.integer(d$buccal.length > median(d$buccal.length)))
rownames(C) <- rownames(d)
writeLines(paste0(">", rownames(C), "\n", apply(C, 1, paste, collapse = "")), "sunfish_binary.fas")
S <- 1 - C[tree$tip.label, ] # the program's states
cap <- 100 / min(tree$edge.length)
po <- reorder(tree, "postorder")
ntip <- length(tree$tip.label)
# ln L of the states x (0-based, one per tip in tip order) under Q, root pi.
lnl <- function(Q, x, pi) {
  k <- nrow(Q)
  L <- matrix(0, ntip + po$Nnode, k)
  L[cbind(1:ntip, x + 1)] <- 1
  L[(ntip + 1):(ntip + po$Nnode), ] <- 1
  for (e in seq_len(nrow(po$edge))) {
    a <- po$edge[e, 1]; b <- po$edge[e, 2]
    L[a, ] <- L[a, ] * as.vector(matexpo(Q * po$edge.length[e]) %*% L[b, ])
  }
  log(sum(pi * L[ntip + 1, ]))
}
q2 <- function(a, b) matrix(c(-a, a, b, -b), 2, 2, byrow = TRUE)
# Check of the pruning pass against fitMk at a fixed Q.
x2 <- setNames(as.character(S[, 2]), tree$tip.label)
stopifnot(abs(lnl(q2(6.4, 5.5), S[, 2], c(0.5, 0.5)) -
              logLik(fitMk(tree, x2, fixedQ = matrix(c(-6.4, 6.4, 5.5, -5.5), 2, 2, byrow = TRUE,
                                                      dimnames = list(c("0", "1"), c("0", "1"))),
                           pi = c(0.5, 0.5)))) < 1e-9)
# The best of the climbs from every start of a grid over log10(rate) from
# -1 to 3 (n rates).
best <- function(f, n) {
  g <- as.matrix(expand.grid(rep(list(c(-1, 0, 1, 2, 3)), n)))
  b <- list(value = Inf)
  for (s in seq_len(nrow(g))) {
    o <- try(optim(10^g[s, ], function(r) -f(r), method = "L-BFGS-B", lower = 0, upper = cap,
                   control = list(factr = 1e1, maxit = 2000)), silent = TRUE)
    if (!inherits(o, "try-error") && o$value < b$value) b <- o
  }
  b
}
freq <- function(x, k) sapply(0:(k - 1), function(s) mean(x == s))
# One rate: the curve over a fine grid of log(rate) up to the bound, then
# optimize within the neighbours of its highest point.
best1 <- function(f) {
  lg <- seq(-8, log(cap), length.out = 400)
  v <- sapply(lg, function(l) f(exp(l)))
  i <- which.max(v)
  optimize(function(l) -f(exp(l)), lg[c(max(i - 1, 1), min(i + 1, length(lg)))], tol = 1e-12)
}
cat(sprintf("cap %.8f\n", cap))
for (j in 1:3) {
  pi <- freq(S[, j], 2)
  o2 <- best(function(r) lnl(q2(r[1], r[2]), S[, j], pi), 2)
  o1 <- best1(function(r) lnl(q2(r, r), S[, j], pi))
  cat(sprintf("char %d alpha %.8f beta %.8f lnL %.8f freq0 %.8f one-rate %.8f lnL1 %.8f\n", j, o2$par[1],
              o2$par[2], -o2$value, pi[1], exp(o1$minimum), -o1$objective))
}
# fitMk's own fits of character 2 ("0"/"1" as in the file: q.init 1 stops
# on the lower hill, q.init 5 reaches the top)
for (qi in c(1, 5)) {
  f <- fitMk(tree, setNames(as.character(C[tree$tip.label, 2]), tree$tip.label), model = "ARD", pi = c(0.5, 0.5),
             q.init = qi)
  Qf <- as.Qmatrix(f)
  cat(sprintf("fitMk char 2 q.init %g alpha %.8f beta %.8f lnL %.8f\n", qi, Qf["1", "0"], Qf["0", "1"], logLik(f)))
}
# Joint fits over the three characters, the root at the states' overall
# frequencies.
pij <- freq(S, 2)
joint <- function(a, b) sum(sapply(1:3, function(j) lnl(q2(a, b), S[, j], pij)))
oj <- best(function(r) joint(r[1], r[2]), 2)
oj1 <- best1(function(r) joint(r, r))
cat(sprintf("joint2 alpha %.8f beta %.8f lnL %.8f\n", oj$par[1], oj$par[2], -oj$value))
cat(sprintf("joint1 alpha %.8f lnL %.8f\n", exp(oj1$minimum), -oj1$objective))
# Two characters with more than one hill (sunfish_hill.fas): the first's
# one-rate curve has a hill near 13 below the plateau of saturated
# branches, where every tip has probability 1/2 (lnL 28 ln(1/2), the
# supremum, reached at the bound); the second's two-rate surface has
# more than one hill.
hill <- as.integer(strsplit("0111011110110111110110100111", "")[[1]])
names(hill) <- tree$tip.label
hill2 <- setNames(as.integer(strsplit("0111101101011001111001100100", "")[[1]]), rownames(d))[tree$tip.label]
writeLines(paste0(">", names(hill), "\n", hill, hill2), "sunfish_hill.fas")
pih <- freq(hill, 2)
fh <- function(r) lnl(q2(r, r), hill, pih)
lg <- seq(-2, log(cap), length.out = 400)
vh <- sapply(lg, function(l) fh(exp(l)))
top <- which(diff(sign(diff(vh))) < 0) + 1 # interior local maxima of the grid
lower <- optimize(function(l) -fh(exp(l)), lg[c(top[1] - 1, top[1] + 1)], tol = 1e-12)
cat(sprintf("hill one-rate lower %.8f lnL %.8f bound %.8f lnL %.8f sup %.8f\n", exp(lower$minimum), -lower$objective,
            cap, fh(cap), length(hill) * log(1 / 2)))
pih2 <- freq(hill2, 2)
oh2 <- best(function(r) lnl(q2(r[1], r[2]), hill2, pih2), 2)
cat(sprintf("hill2 two-rate alpha %.8f beta %.8f lnL %.8f\n", oh2$par[1], oh2$par[2], -oh2$value))
