# Per-site steps and CI, RI, RC of the dnapars trees with R phangorn 2.11
# (Fitch), written to site_steps.txt. Run in this folder:
#   Rscript site_steps.R
# Informative sites: two or more of A, C, G, T each in two or more sequences;
# CI and RI are phangorn's on those sites only, RC = CI * RI.
suppressMessages({library(ape); library(phangorn)})
td <- "../trees/parsimony/"
out <- c()
one <- function(phy, treefile) {
  dna <- read.dna(paste0(td, phy), format = "interleaved")
  d <- phyDat(dna, type = "DNA")
  txt <- gsub("\\[[^]]*\\]", "", paste(readLines(paste0(td, treefile)), collapse = ""))
  tr <- read.tree(text = paste0(strsplit(txt, ";")[[1]][1], ";"))
  steps <- parsimony(tr, d, method = "fitch", site = "site")[attr(d, "index")]
  m <- toupper(as.character(dna))
  inf <- which(apply(m, 2, function(col) { t <- table(col[col %in% c("A","C","G","T")]); sum(t >= 2) >= 2 }))
  di <- phyDat(dna[, inf], type = "DNA")
  ci <- CI(tr, di); ri <- RI(tr, di)
  out <<- c(out, sprintf("%s %d %d %.10f %.10f %.10f", phy, sum(steps), length(inf), ci, ri, ci * ri),
            paste(steps, collapse = " "))
}
one("phylip_example.phy", "example.outtree")
one("phylip_dna.phy", "dna.outtree")
one("woodmouse.phy", "woodmouse.outtree")
writeLines(c("# data total_steps informative_sites CI RI RC, then the steps of each site", out), "site_steps.txt")
