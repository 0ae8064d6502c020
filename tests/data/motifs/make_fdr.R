# Benjamini-Hochberg and Benjamini-Yekutieli adjusted P of the site tests of
# pwm_sites.fas (P values from pwm_biopython.txt). Run:
#   Rscript make_fdr.R > pwm_fdr_r.txt
d <- read.table("pwm_biopython.txt", fill = TRUE, stringsAsFactors = FALSE)
p <- as.numeric(d[d$V1 == "chisq", 4])
site <- d[d$V1 == "chisq", 2]
out <- data.frame(site = site, p = p, bh = p.adjust(p, "BH"), by = p.adjust(p, "BY"))
write.table(format(out, digits = 10), quote = FALSE, row.names = FALSE)
