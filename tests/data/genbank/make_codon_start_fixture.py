#!/usr/bin/python3
"""Makes the fixture of coding sequences whose first whole codon is not at
their first base (/codon_start=2 and 3), with Biopython.

Run from this folder:  /usr/bin/python3 make_codon_start_fixture.py
(Biopython 1.80, Debian python3-biopython.)

codon_start.gb  one linear record, CSTART01 (1159 bp), written by
    Biopython's GenBank writer, with four CDS:
    A  1..288                     /codon_start=1
    B  <289..577                  /codon_start=2 (one base ahead of its
                                  first codon; partial at its start)
    C  complement(578..>867)      /codon_start=3 (two bases ahead of its
                                  first codon, at the high end)
    D  868..1158                  /codon_start=1, stop codons in all three
                                  frames (a pseudogene, say)
    The coding parts of A, B and C read without a stop in their own frame
    and with stops in both other frames.
    Every CDS carries /translation: Biopython's translation of the feature
    (SeqFeature.translate with cds=False, which starts at codon_start),
    without its final "*".
codon_start.gb.cds.tsv  as the cds tables of make_fixtures.py: every CDS
    cut by Biopython's location.extract (the whole feature, the bases ahead
    of the first codon included), its /translation, /codon_start and
    /transl_table.
"""
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation, BeforePosition, AfterPosition
from make_annotated_fixtures import cds_table

# Leu Thr Lys: no stop in its own frame, "tga" one base on, "taa" two on.
UNIT = "ctgactaag"


def orf(second):
    return "atg" + second + UNIT * 31 + "taa"


def rc(s):
    return str(Seq(s).reverse_complement())


def main():
    a = orf("gcc")                # 288 bases
    b = "c" + orf("gca")          # 289
    c_tx = "gg" + orf("gcg")      # 290, in transcript direction
    # Stops in frame 1, 2 and 3 of D (each one where the stop scan of a
    # data set looks for it), then filler.
    d = "atg" + "taacccccc" + "ctaaccccc" + "cctaacccc" + "ccc" * 86 + "taa"  # 291
    seq = a + b + rc(c_tx) + d + "a"
    ann = {"molecule_type": "DNA", "topology": "linear", "organism": "Synthetica codonica",
           "data_file_division": "SYN", "date": "15-DEC-2026", "taxonomy": ["Eukaryota"]}
    rec = SeqRecord(Seq(seq), id="CSTART01.1", name="CSTART01",
                    description="Synthetic record with CDS that start inside a codon", annotations=ann)
    rec.features.append(SeqFeature(FeatureLocation(0, len(seq), 1), type="source",
                                   qualifiers={"organism": ["Synthetica codonica"]}))
    pa, pb = len(a), len(a) + len(b)
    pc = pb + len(c_tx)
    feats = [
        ("A", FeatureLocation(0, pa, 1), "1"),
        ("B", FeatureLocation(BeforePosition(pa), pb, 1), "2"),
        ("C", FeatureLocation(pb, AfterPosition(pc), -1), "3"),
        ("D", FeatureLocation(pc, pc + len(d), 1), "1"),
    ]
    for name, where, cs in feats:
        f = SeqFeature(where, type="CDS", qualifiers={"gene": [name], "codon_start": [cs], "transl_table": ["1"]})
        f.qualifiers["translation"] = [str(f.translate(rec.seq, cds=False)).rstrip("*")]
        rec.features.append(f)
    SeqIO.write(rec, "codon_start.gb", "genbank")
    cds_table("codon_start.gb")


if __name__ == "__main__":
    main()
