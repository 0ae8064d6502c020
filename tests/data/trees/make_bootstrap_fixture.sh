#!/bin/sh
# Makes woodmouse_clean.phy and woodmouse_clean_boot_consense.txt, the
# oracle of the bootstrap-support test (run in tests/data/trees):
#   sh make_bootstrap_fixture.sh
# R 4.2 with ape 5.7 (r-cran-ape), PHYLIP 3.697 (Debian phylip), each
# program in one private folder, its menu answered on standard input.
#
# woodmouse_clean.phy: ape's woodmouse alignment with every column that
# holds anything but A, C, G, T removed (15 sequences, 910 sites).
# Then 1000 bootstrap replicates (seqboot, seed 4321), Jukes-Cantor
# distances (dnadist: D twice), neighbour joining (neighbor; input order
# jumbled, seed 4321) and the extended majority-rule consensus (consense):
# its "outfile" lists every group with the number of the 1000 trees that
# hold it.
set -e
Rscript -e 'suppressMessages(library(ape)); data(woodmouse);
  x <- as.character(as.matrix(woodmouse));
  y <- toupper(x[, apply(x, 2, function(col) all(col %in% c("a","c","g","t")))]);
  con <- file("woodmouse_clean.phy", "w");
  writeLines(sprintf("%d %d", nrow(y), ncol(y)), con);
  for (i in seq_len(nrow(y))) writeLines(paste0(sprintf("%-10s", rownames(y)[i]), paste(y[i, ], collapse = "")), con);
  close(con)'
dir=$(mktemp -d)
cp woodmouse_clean.phy "$dir/infile"
cd "$dir"
printf 'R\n1000\nY\n4321\n' | /usr/lib/phylip/bin/seqboot > /dev/null
mv outfile infile
printf 'D\nD\nM\nD\n1000\nY\n' | /usr/lib/phylip/bin/dnadist > /dev/null
mv outfile infile
printf 'M\n1000\n4321\nY\n' | /usr/lib/phylip/bin/neighbor > /dev/null
rm outfile
mv outtree intree
printf 'Y\n' | /usr/lib/phylip/bin/consense > /dev/null
cd - > /dev/null
cp "$dir/outfile" woodmouse_clean_boot_consense.txt
rm -rf "$dir"
