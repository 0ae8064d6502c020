# Writes the RNA and DNA input files of the letter round trips with
# Biopython: sites 1-48 of four primates of examples/SampleMtPrimates.fas
# (two gaps put in), once spelt as DNA and once as RNA (T as U), each in
# FASTA, strict PHYLIP and NEXUS; and rna4x2.phy / dna4x2.phy, two data sets
# in one PHYLIP file (sites 1-48 and 49-96).  Run with /usr/bin/python3
# (Biopython 1.80) from this folder.
from Bio import SeqIO, AlignIO
from Bio.Align import MultipleSeqAlignment
from Bio.SeqRecord import SeqRecord
from Bio.Seq import Seq

recs = {r.id: str(r.seq) for r in SeqIO.parse("../../../../examples/SampleMtPrimates.fas", "fasta")}
names = ["human", "chimpanzee", "gorilla", "gibbon"]
rows = [recs[n][:48] for n in names]
rows[1] = rows[1][:10] + "--" + rows[1][12:]
rows[3] = rows[3][:30] + "-" + rows[3][31:]
later = [recs[n][48:96] for n in names]


def alignment(kind, conv, rows):
    return MultipleSeqAlignment(
        [SeqRecord(Seq(conv(s)), id=n, description="", annotations={"molecule_type": "RNA" if kind == "rna4" else "DNA"})
         for n, s in zip(names, rows)])


for kind, conv in (("dna4", lambda s: s), ("rna4", lambda s: s.replace("T", "U"))):
    aln = alignment(kind, conv, rows)
    AlignIO.write(aln, kind + ".fas", "fasta")
    AlignIO.write(aln, kind + ".phy", "phylip")
    AlignIO.write(aln, kind + ".nex", "nexus")
    AlignIO.write([aln, alignment(kind, conv, later)], kind + "x2.phy", "phylip")
