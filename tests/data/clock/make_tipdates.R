# A small clock-like data set with dated tips and its root-to-tip rate.
#   Rscript make_tipdates.R > tipdates.txt
# Tree in years x 0.01 substitutions per year; tips sampled 2000-2020.
library(ape)
tr <- read.tree(text = "((A@2000:0.2,B@2005:0.25):0.3,(C@2010:0.5,(D@2015:0.15,E@2020:0.2):0.4):0.1);")
dates <- as.numeric(sub(".*@", "", tr$tip.label))
rr <- rtt(tr, dates)                       # root chosen by root-to-tip regression
rtd <- node.depth.edgelength(rr)[1:Ntip(rr)]
fit <- lm(rtd ~ as.numeric(sub(".*@", "", rr$tip.label)))
cat("# rtt (ape", as.character(packageVersion("ape")), ") slope and root date (x intercept)\n")
cat("rate", format(coef(fit)[2], digits = 12), "\n")
cat("rootdate", format(-coef(fit)[1] / coef(fit)[2], digits = 12), "\n")
d <- cophenetic(tr)
o <- c("A@2000", "B@2005", "C@2010", "D@2015", "E@2020")
cat("# packed distances (1,0) (2,0) (2,1) ... in the order", o, "\n")
v <- c(); for (i in 2:5) for (j in 1:(i - 1)) v <- c(v, d[o[i], o[j]])
cat("dist", format(v, digits = 12), "\n")
