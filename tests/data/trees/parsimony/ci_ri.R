suppressMessages({library(ape); library(phangorn)})
one <- function(phy, treefile) {
  dna <- read.dna(phy, format = "interleaved")
  d <- phyDat(dna, type = "DNA")
  txt <- gsub("\\[[^]]*\\]", "", paste(readLines(treefile), collapse = ""))
  tr <- read.tree(text = strsplit(txt, ";")[[1]][1] |> paste0(";"))
  m <- toupper(as.character(dna))
  inf <- which(apply(m, 2, function(col) { t <- table(col[col %in% c("A","C","G","T")]); sum(t >= 2) >= 2 }))
  di <- phyDat(dna[, inf], type = "DNA")
  cat(sprintf("%s total=%d informative_sites=%d informative_steps=%d CI=%.10f RI=%.10f\n", phy,
      parsimony(tr, d, method = "fitch"), length(inf), parsimony(tr, di, method = "fitch"),
      CI(tr, di), RI(tr, di)))
}
one("phylip_example.phy", "example.outtree")
one("phylip_dna.phy", "dna.outtree")
one("woodmouse.phy", "woodmouse.outtree")
