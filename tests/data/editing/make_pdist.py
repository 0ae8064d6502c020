# Pairwise p-distances of aln.fa by Biopython (identity model: the share of
# sites that differ), written one pair per line: name1 name2 distance.
from Bio import AlignIO
from Bio.Phylo.TreeConstruction import DistanceCalculator
aln = AlignIO.read("aln.fa", "fasta")
dm = DistanceCalculator("identity").get_distance(aln)
with open("aln.pdist.txt", "w") as out:
    for i, a in enumerate(dm.names):
        for j in range(i + 1, len(dm.names)):
            out.write(f"{a} {dm.names[j]} {dm[a, dm.names[j]]:.6f}\n")
