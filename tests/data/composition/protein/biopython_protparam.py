# Molecular weight and isoelectric point of proteins.fas with Biopython
# 1.80 (python3-biopython, Debian 12), written to biopython_protparam.txt:
#   /usr/bin/python3 biopython_protparam.py > biopython_protparam.txt
# Columns: name, ProteinAnalysis.molecular_weight(), its default
# isoelectric_point() (Bjellqvist pK set with terminal-specific values),
# and IsoelectricPoint.pi() with the workbench's nine pK values put in
# place of the module's tables (no terminal-specific values).
import os
from Bio.SeqUtils.ProtParam import ProteinAnalysis
import Bio.SeqUtils.IsoelectricPoint as IP

here = os.path.dirname(os.path.abspath(__file__))
seqs, name = {}, None
for line in open(os.path.join(here, "proteins.fas")):
    line = line.strip()
    if line.startswith(">"):
        name = line[1:]
        seqs[name] = ""
    elif line:
        seqs[name] += line
default = {n: (ProteinAnalysis(s).molecular_weight(), ProteinAnalysis(s).isoelectric_point()) for n, s in seqs.items()}
IP.positive_pKs.clear()
IP.positive_pKs.update({"Nterm": 8.56, "K": 10.79, "R": 12.5, "H": 6.5})
IP.negative_pKs.clear()
IP.negative_pKs.update({"Cterm": 3.56, "D": 3.91, "E": 4.25, "C": 8.3, "Y": 10.95})
IP.pKcterminal.clear()
IP.pKnterminal.clear()
for n, s in seqs.items():
    mw, pi_default = default[n]
    print(f"{n} {mw:.4f} {pi_default:.4f} {IP.IsoelectricPoint(s).pi():.4f}")
