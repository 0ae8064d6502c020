# Procrustes distances of the landmark files face_*.txt (2-D, heading and
# labels) and face3d_*.txt (3-D, numbers only) with vegan::procrustes on
# column-standardised configurations (rotation and reflection, no scaling).
# Run: Rscript procrustes_oracle.R > procrustes_expected.txt
suppressMessages(library(vegan))
one <- function(files, header, rowid, d) {
  conf <- lapply(files, function(f) {
    t <- read.table(f, header = header, stringsAsFactors = FALSE)
    m <- as.matrix(t[, (1 + rowid):(d + rowid)])
    scale(m)
  })
  for (i in 2:length(conf)) for (j in 1:(i - 1)) {
    p <- procrustes(conf[[i]], conf[[j]], scale = FALSE, symmetric = FALSE)
    cat(sprintf("%s %d %d %.12f\n", basename(files[1]), i, j, sqrt(p$ss)))
    if (i == 2) cat(sprintf("yrot %s %d %.12f\n", basename(files[1]), seq_along(p$Yrot), t(p$Yrot)), sep = "")
  }
}
one(c("face_a.txt", "face_b.txt", "face_c.txt"), TRUE, 1, 2)
one(c("face3d_a.txt", "face3d_b.txt", "face3d_c.txt"), FALSE, 0, 3)
