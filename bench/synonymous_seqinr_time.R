library(seqinr)
set.seed(1)
b <- c("a","c","g","t")
cod <- function() { repeat { x <- paste0(sample(b,3,TRUE), collapse=""); if (!(x %in% c("taa","tag","tga"))) return(x) } }
anc <- replicate(400, cod())
s <- lapply(1:60, function(i) { x <- anc; for (k in 1:400) if (runif(1) < 0.1) x[k] <- cod(); paste0(x, collapse="") })
al <- list(nb=60, nam=paste0("s",1:60), seq=unlist(s), com=NA)
class(al) <- "alignment"
print(system.time(kaks(al)))
print(system.time(kaks(al)))
