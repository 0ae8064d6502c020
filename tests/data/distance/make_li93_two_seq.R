# Li (1993) Ks, Ka and their variances by R seqinr 4.2-23 (Debian
# r-cran-seqinr) for the two-sequence distance report: li93_two_seq.fas
# holds sequences 3 and 4 of lysozyme_small.fas (PAML's colobus and langur
# lysozymes); li93_two_seq_stop.fas the same two with the stop codon TAA
# after each gene (ORVAK counts the stop codon's sites by their classes,
# seqinr its own way: README's Li93 paragraph quotes both results).
# Run in tests/data/distance: Rscript make_li93_two_seq.R > li93_two_seq.txt
# Output lines: file ks ka sqrt(vks) sqrt(vka).
suppressMessages(library(seqinr))
lyso <- read.alignment("lysozyme_small.fas", format = "fasta")
pair <- function(file, k, stop = "") {
  s <- paste0(toupper(unlist(lyso$seq)[k]), stop)
  writeLines(paste0(c(">", "", ">", ""), c(lyso$nam[k[1]], s[1], lyso$nam[k[2]], s[2])), file)
  r <- kaks(read.alignment(file, format = "fasta"))
  cat(file, sprintf("%.12g", c(r$ks, r$ka, sqrt(r$vks), sqrt(r$vka))), "\n")
}
pair("li93_two_seq.fas", c(3, 4))
pair("li93_two_seq_stop.fas", c(3, 4), "TAA")
