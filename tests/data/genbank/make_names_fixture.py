#!/usr/bin/python3
"""Makes the fixture of how extracted pieces are named, with Biopython.

Run from this folder:  /usr/bin/python3 make_names_fixture.py
(Biopython 1.80, Debian python3-biopython.)

names.gb  one linear record, NAMES01 (3000 bp of random sequence), written
    by Biopython's GenBank writer, whose CDS, rRNA, tRNA and mRNA carry
    some, all or none of the qualifiers a piece can be named by, in the
    layout of a plasmid map exported as GenBank (Biopython's test record
    addgene-plasmid-11664 has it): CDS without /gene stand ahead of CDS
    with one, with no gene feature between them; one CDS's /note wraps so
    that "/locus_tag=fake" opens a line of the quoted value; two CDS share
    /gene="cat"; one CDS has no qualifier at all, one only /gene_synonym.

names.gb.names.tsv  one line per extraction road and naming code: the road,
    the code (0 /gene=, 1 /product=, 2 /protein_id=, 3 /locus_tag=, 4 the
    /db_xref GeneID, 5 /note=, 6 any of the above), then the name of every
    piece in the order the road gives them, tab-separated. Names come from
    Biopython's reading of each feature's own qualifiers:
      - the chosen qualifier (for code 4 the /db_xref value after
        "GeneID:"); without it, or with code 6,
      - the first of /locus_tag; /gene or /gene_synonym (whichever is
        written first); /product, when written ahead of any /protein_id;
        /note; /protein_id, when written ahead of any /product;
      - a value is cut before its first ";", otherwise has its blanks made
        "_" (at most 61 characters; every value here fits on one line, but
        for the wrapped /note, cut at its ";" on its first line);
      - a feature without any of them: the LOCUS name and a running number
        of the features the road lists (from 1).
    Roads: cds (every CDS, joined), rrna, trna, mrna (named by code 6 only),
    exon (every part of every CDS), intron (the gaps of joined CDS),
    first (the first exon of every joined CDS, in transcript order), up and
    down (20 bases beyond each CDS end; all fit).
"""
import random
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation, CompoundLocation

L = 3000
LOCUS = "NAMES01"
# Long enough that the writer wraps the value ahead of "/locus_tag=fake".
DECOY = "decoy; merged with the other feature, whose tag was /locus_tag=fake, and has none of its own"


def loc(parts, strand):
    locs = [FeatureLocation(a - 1, b, strand) for a, b in parts]
    if strand == -1:
        locs = locs[::-1]
    return locs[0] if len(locs) == 1 else CompoundLocation(locs)


def features():
    q = lambda **kw: {k: [v] for k, v in kw.items()}
    return [
        ("gene", [(50, 400)], 1, q(gene="amb01")),
        ("CDS", [(101, 400)], 1, q(product="rapidly maturing DsRed", note="mammalian codon-optimized")),
        ("CDS", [(501, 800)], 1, q(gene="cat", product="chloramphenicol acetyltransferase",
                                   note="confers resistance to chloramphenicol")),
        ("CDS", [(901, 930)], 1, q(product="Myc epitope tag")),
        ("CDS", [(1001, 1012)], -1, q(product="Factor Xa site")),
        ("CDS", [(1101, 1400)], -1, {"gene": ["bla"], "locus_tag": ["AB_0005"], "protein_id": ["XP_5.1"],
                                      "db_xref": ["ASAP:ABE-5", "GeneID:555"], "product": ["beta-lactamase"]}),
        ("CDS", [(1501, 1600), (1701, 1800)], 1, {"note": [DECOY], "product": ["spliced protein"],
                                                  "protein_id": ["XP_6.1"]}),
        ("CDS", [(1901, 2000)], 1, {}),
        ("CDS", [(2101, 2200), (2301, 2400)], -1, q(gene_synonym="syn7", note="seven")),
        ("CDS", [(2411, 2440)], 1, {"protein_id": ["XP_9.1"], "product": ["late product"]}),
        ("rRNA", [(2451, 2600)], 1, q(product="16S ribosomal RNA")),
        ("rRNA", [(2601, 2700)], 1, q(gene="rrl", product="23S ribosomal RNA", locus_tag="AB_r2")),
        ("tRNA", [(2701, 2775)], 1, q(note="tRNA-Leu; anticodon TAA")),
        ("tRNA", [(2776, 2850)], -1, q(gene="trnM", product="tRNA-Met")),
        ("mRNA", [(1501, 1600), (1701, 1800)], 1, q(product="spliced transcript")),
        ("mRNA", [(101, 400)], 1, {}),
        ("CDS", [(2861, 2950)], 1, q(gene="cat", product="second copy")),
    ]


def clean(v):
    v = v[:61]
    return v[:v.index(";")] if ";" in v else v.replace(" ", "_")


def first(f, names):
    for k in f.qualifiers:
        if k in names and f.qualifiers[k][0]:
            return clean(f.qualifiers[k][0])
    return ""


def any_name(f):
    s = first(f, ("locus_tag",)) or first(f, ("gene", "gene_synonym"))
    pro = next((k for k in f.qualifiers if k in ("product", "protein_id")), None)
    if not s and pro == "product":
        s = clean(f.qualifiers[pro][0])
    s = s or first(f, ("note",))
    if not s and pro == "protein_id":
        s = clean(f.qualifiers[pro][0])
    return s


def chosen(f, code):
    if code == 4:
        for x in f.qualifiers.get("db_xref", []):
            if x.startswith("GeneID:") and len(x) > 7:
                return clean(x[7:])
        return ""
    if code == 6:
        return ""
    return first(f, (["gene", "product", "protein_id", "locus_tag", None, "note"][code],))


def names(feats, code, count=lambda f: 1):
    out, run = [], 0
    for f in feats:
        n = chosen(f, code) or any_name(f)
        if not n:
            run += 1
            n = LOCUS + str(run)
        out += [n] * count(f)
    return out


def main():
    rnd = random.Random(3000)
    seq = "".join(rnd.choice("acgt") for _ in range(L))
    rec = SeqRecord(Seq(seq), id=LOCUS + ".1", name=LOCUS, description="Pieces named by their own qualifiers",
                    annotations={"molecule_type": "DNA", "topology": "linear", "organism": "Synthetica nominata",
                                 "data_file_division": "SYN", "date": "15-DEC-2026", "taxonomy": ["Eukaryota"]})
    rec.features.append(SeqFeature(FeatureLocation(0, L, 1), type="source",
                                   qualifiers={"organism": ["Synthetica nominata"], "mol_type": ["genomic DNA"]}))
    for kind, parts, strand, quals in features():
        rec.features.append(SeqFeature(loc(parts, strand), type=kind, qualifiers=quals))
    SeqIO.write(rec, "names.gb", "genbank")
    text = open("names.gb").read()
    assert "\n                     /locus_tag=fake" in text, "the decoy must open a line of the /note"

    rec = SeqIO.read("names.gb", "genbank")
    by = lambda kind: [f for f in rec.features if f.type == kind]
    cds = by("CDS")
    joined = [f for f in cds if len(f.location.parts) > 1]
    rows = []
    for code in range(7):
        rows.append(("cds", code, names(cds, code)))
    for code in (0, 1, 3, 4, 5, 6):
        rows.append(("rrna", code, names(by("rRNA"), code)))
        rows.append(("trna", code, names(by("tRNA"), code)))
    rows.append(("mrna", 6, names(by("mRNA"), 6)))
    rows.append(("exon", 6, names(cds, 6, lambda f: len(f.location.parts))))
    rows.append(("intron", 6, names(joined, 6, lambda f: len(f.location.parts) - 1)))
    rows.append(("first", 6, names(joined, 6)))
    rows.append(("up", 6, names(cds, 6)))
    rows.append(("down", 6, names(cds, 6)))
    with open("names.gb.names.tsv", "w") as fh:
        for road, code, n in rows:
            fh.write("\t".join([road, str(code)] + n) + "\n")


if __name__ == "__main__":
    main()
