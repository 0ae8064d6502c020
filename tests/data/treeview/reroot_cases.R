# Re-rooted and star trees of the tree window, by R's ape (Debian r-cran-ape):
# every branch of the tree ape makes, as the tips below it (sorted, joined
# by blanks), its length and the text of the node below it (support texts
# stay on their branches: edgelabel = TRUE). A click on a tip roots the tree
# halfway along the tip's branch: ape's root(resolve.root = TRUE) gives the
# tip its whole branch and the other side 0, so both get half of it here.
# A star tree keeps the topology: each tip gets its depth below the new
# root (ape's node.depth.edgelength), every internal branch 0.
#   Rscript reroot_cases.R > reroot_cases.tsv
suppressMessages(library(ape))
trees <- c(
  T1 = "((A:1,B:2)75:0.5,(C:1,D:1)60:1,E:0.7);",
  T2 = "(((A:1,B:1)80:1,C:2)90:1,D:3);",
  T3 = "((((A:0.1,B:0.2)91:0.3,C:0.4)82:0.15,(D:0.25,E:0.35)73:0.05)64:0.2,F:0.6,G:0.45);")
# case, tree, clicked node (its tips, or one tip's name), star
cases <- list(
  list("t1_cd", "T1", c("C", "D"), FALSE),
  list("t1_ab", "T1", c("A", "B"), FALSE),
  list("t1_tipD", "T1", "D", FALSE),
  list("t1_tipE", "T1", "E", FALSE),
  list("t2_ab", "T2", c("A", "B"), FALSE),
  list("t2_tipC", "T2", "C", FALSE),
  list("t3_ab", "T3", c("A", "B"), FALSE),
  list("t3_de", "T3", c("D", "E"), FALSE),
  list("t3_tipB", "T3", "B", FALSE),
  list("t3_star_abc", "T3", c("A", "B", "C"), TRUE),
  list("t1_star_root", "T1", c("A", "B", "C", "D", "E"), TRUE))
cat("case\ttips\tlength\tlabel\n")
for (cs in cases) {
  tr <- read.tree(text = trees[[cs[[2]]]])
  at <- cs[[3]]
  if (length(at) == 1) {
    L <- tr$edge.length[tr$edge[, 2] == which(tr$tip.label == at)]
    r <- root(tr, outgroup = at, resolve.root = TRUE, edgelabel = TRUE)
    top <- r$edge[, 1] == Ntip(r) + 1
    r$edge.length[top] <- L / 2
  } else if (length(at) == Ntip(tr)) {
    r <- tr
  } else {
    r <- root(tr, node = getMRCA(tr, at), edgelabel = TRUE)
  }
  if (cs[[4]]) {
    d <- node.depth.edgelength(r)
    r$edge.length <- ifelse(r$edge[, 2] <= Ntip(r), d[r$edge[, 2]], 0)
  }
  for (k in seq_len(nrow(r$edge))) {
    child <- r$edge[k, 2]
    tips <- if (child <= Ntip(r)) r$tip.label[child] else extract.clade(r, child)$tip.label
    lab <- if (child <= Ntip(r) || is.null(r$node.label)) "" else r$node.label[child - Ntip(r)]
    if (is.na(lab) || lab == "Root") lab <- ""
    cat(cs[[1]], "\t", paste(sort(tips), collapse = " "), "\t", sprintf("%.10g", r$edge.length[k]), "\t", lab, "\n",
        sep = "")
  }
}
