# Three rooted user trees on woodmouse (the first dnapars tree made
# bifurcating, three nearest-neighbour swaps of it, and a random tree with
# branch lengths), written to woodmouse_usertrees.nhm with R ape/phangorn 2.11:
#   Rscript usertrees.R     (prints their Fitch lengths: 68 69 108)
suppressMessages({library(ape); library(phangorn)})
set.seed(11)
dna <- read.dna("../trees/parsimony/woodmouse.phy", format="interleaved"); d <- phyDat(dna, type="DNA")
txt <- gsub("\\[[^]]*\\]", "", paste(readLines("../trees/parsimony/woodmouse.outtree"), collapse=""))
t1 <- read.tree(text=paste0(strsplit(txt, ";")[[1]][1], ";")); t1$edge.length <- NULL
t1 <- root(multi2di(t1), "No305", resolve.root=TRUE)
t2 <- root(rNNI(unroot(t1), 3), "No305", resolve.root=TRUE)
t3 <- root(rtree(15, tip.label=t1$tip.label, rooted=FALSE), "No305", resolve.root=TRUE)
for (t in list(t1,t2,t3)) t$edge.length <- NULL
tr <- list(t1,t2,t3); class(tr) <- "multiPhylo"
for (t in tr) t$edge.length <- NULL
write.tree(tr, "woodmouse_usertrees.nhm")
s <- sapply(tr, function(t) parsimony(t, d, method="fitch"))
print(s)
