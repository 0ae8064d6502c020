# Pairwise p-distances of the amino-acid alignment aa_aln.fa by Biopython:
# the identity model with the gap as a letter that is never scored, so a
# distance is the share of the 40 sites that are not two equal residues (a
# gap against anything, a gap against a gap included), one pair per line:
# name1 name2 distance.
from Bio import AlignIO
from Bio.Phylo.TreeConstruction import DistanceCalculator

aln = AlignIO.read("aa_aln.fa", "fasta")
dm = DistanceCalculator("identity", skip_letters=("-",)).get_distance(aln)
with open("aa_aln.pdist.txt", "w") as out:
    for i, a in enumerate(dm.names):
        for j in range(i + 1, len(dm.names)):
            out.write(f"{a} {dm.names[j]} {dm[a, dm.names[j]]:.6f}\n")
