# Makes grid_hills.txt: two-rate maxima of single binary characters whose
# top the rate grid reaches only through its half-decade points (with the
# grid cut to whole decades the fit ended 0.015 and 0.0024 lower), and of
# two whose top is a low hill on a ridge that rises to the plateau of
# saturated rates (the fit ended on the plateau, 0.0017 and 0.00016
# lower). Each
# maximum is the best of many climbs: optim (L-BFGS-B over the logarithms
# of the rates, within the program's saturation bound 100 / the shortest
# branch) from every start of a grid of log10(rate) from -2 to 4 in steps
# of 1/4, with the likelihood of this script's own pruning pass; the
# root's state probabilities are the character's observed frequencies.
# States are given in the order of the names of the FASTA file.
#   apt-get install r-cran-ape
#   cd tests/data/comparative && Rscript grid_hills.R > grid_hills.txt
suppressMessages(library(ape))
lnl <- function(tree, Q, x, pi) {
  po <- reorder(tree, "postorder")
  ntip <- length(tree$tip.label)
  L <- matrix(0, ntip + po$Nnode, 2)
  L[cbind(1:ntip, x + 1)] <- 1
  L[(ntip + 1):(ntip + po$Nnode), ] <- 1
  for (e in seq_len(nrow(po$edge))) {
    a <- po$edge[e, 1]; b <- po$edge[e, 2]
    L[a, ] <- L[a, ] * as.vector(matexpo(Q * po$edge.length[e]) %*% L[b, ])
  }
  log(sum(pi * L[ntip + 1, ]))
}
q2 <- function(a, b) matrix(c(-a, a, b, -b), 2, 2, byrow = TRUE)
names_of <- function(fas) sub("^>", "", grep("^>", readLines(fas), value = TRUE))
fit <- function(label, treefile, fas, states) {
  tree <- read.tree(treefile)
  x <- setNames(as.integer(strsplit(states, "")[[1]]), names_of(fas))[tree$tip.label]
  pi <- c(mean(x == 0), mean(x == 1))
  cap <- 100 / min(tree$edge.length[tree$edge.length > 0])
  f <- function(l) -lnl(tree, q2(exp(l[1]), exp(l[2])), x, pi)
  g <- seq(-2, 4, by = 0.25) * log(10)
  b <- list(value = Inf)
  for (s1 in g) for (s2 in g) {
    o <- try(optim(c(s1, s2), f, method = "L-BFGS-B", upper = rep(log(cap), 2), lower = rep(-30, 2),
                   control = list(factr = 1e1, maxit = 2000)), silent = TRUE)
    if (!inherits(o, "try-error") && o$value < b$value) b <- o
  }
  cat(sprintf("%s %s alpha %.8f beta %.8f lnL %.8f\n", label, states, exp(b$par[1]), exp(b$par[2]), -b$value))
}
fit("sunfish", "sunfish.nwk", "sunfish_binary.fas", "1111011100011110000111111000")
fit("tree8", "tree8.nwk", "binary8.fas", "00101001")
fit("sunfish", "sunfish.nwk", "sunfish_binary.fas", "1101111111100111100101111111")
fit("sunfish", "sunfish.nwk", "sunfish_binary.fas", "1000100100110010101101110010")
