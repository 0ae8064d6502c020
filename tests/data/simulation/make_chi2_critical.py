# Upper 0.1% points of the chi-square distribution for the goodness-of-fit
# tests of the random sequence generators (degrees of freedom: 4 bases,
# 20 amino acids, 61 and 60 sense codons, less one).
# Made with: /usr/bin/python3 make_chi2_critical.py > chi2_critical.txt
from scipy.stats import chi2
for df in (3, 19, 59, 60):
    print(df, "%.6f" % chi2.ppf(0.999, df))
