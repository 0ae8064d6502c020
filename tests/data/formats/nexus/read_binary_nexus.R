# Reads the binary-character NEXUS files with ape's read.nexus.data and
# keeps what it parsed beside each file in FILE.ape.tsv: name and
# characters of each taxon (ape gives the states in small letters). Run
# with Rscript (Debian r-cran-ape 5.7) from this folder.
library(ape)
for (f in c("binary3.nex", "binary130.nex", "binary130ry.nex")) {
  x <- read.nexus.data(f)
  out <- file(paste0(f, ".ape.tsv"), "wb")
  for (n in names(x)) cat(n, "\t", paste(x[[n]], collapse = ""), "\n", file = out, sep = "")
  close(out)
}
