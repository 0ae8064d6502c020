#!/usr/bin/python3
"""GenBank files of the kinds that ended the gene location analysis with a
count mismatch, written by hand in GenBank format after real records, and
the analysis's columns from Biopython's reading of them.

Run from this folder:  /usr/bin/python3 make_gene_location_cases.py
(Biopython 1.80, Debian python3-biopython; the sequences are random.)

gl_phix174.gb    after phiX174 NC_001422 (5386 bp, circular): eleven CDS
                 features and no gene feature; A, A* and B run across the
                 origin, written join(3981..5386,1..136); B, K and E lie
                 inside other genes.
gl_ac007323.gb   after the Arabidopsis BAC AC007323 (linear): joined CDSs
                 on both strands, most without a gene feature; one CDS lies
                 in a gene marked /pseudo (the CDS unmarked) that lies in
                 turn in an intron of an unmarked gene, one CDS is marked
                 /pseudo itself, and a gene marked /pseudo has no CDS at
                 all.
gl_z00044.gb     after the tobacco chloroplast Z00044 (circular): gene and
                 CDS pairs, five of the CDSs partial (<, > at either end,
                 in joins and complements), one pseudogene marked on gene
                 and CDS, one CDS across the origin.
gl_remote.gb     a record whose CDSs join(AB000001.1:1..10,501..790) (with
                 a gene feature) and join(AB000001.1:11..20,2911..2990)
                 (named by its product only) have parts in another entry,
                 among four ordinary genes.
gl_plasmid.gb    a circular plasmid of 3500 bp with one CDS on each strand
                 (459..1268 and complement(2611..3471)): the runs test of
                 strands has no variance ("R novar" row below).
gl_flags.gb      written by Biopython's GenBank writer, which writes flag
                 qualifiers read from a file as /pseudo="" and
                 /trans_splicing="": a CDS marked /pseudo="" between two
                 genes on the direct strand (the one after it is 3150
                 bases from the one before, not 2150), a gene marked
                 /pseudo="" over an unmarked CDS, a gene marked
                 /pseudogene="unprocessed", a CDS join(...) in order along
                 its strand marked /trans_splicing="" (no place), genes
                 on the complementary strand, one with a /note wrapped so
                 that its second line opens with "/pseudo as a word"
                 (a word of the note, no qualifier).

For each FILE, FILE.genes.tsv holds, in file order, one row per complete
CDS that lies on the file's own sequence (Biopython: no BeforePosition or
AfterPosition in its location, no part with a ref): length, start codon,
stop codon (location.extract, T as U) and the distance to the previous
gene along its strand (rules of ../genbank/make_nc000932_fixture.py), or
"Pseudo" for a pseudogene: a CDS with a pseudo or pseudogene qualifier,
or whose gene feature has one, the gene being the one with the same
location, else the shortest gene on the CDS's strand that covers it. Then
"D" rows (distance, count, proportion among the non-pseudogenes), the
runs test of strands over all complete CDSs ("R" row, "R none" when
one strand has none, or "R novar" with W, C, runs, expected runs and SD
when one gene on each strand leaves the test without variance) and an
"L" row per CDS left out: the location as
written, why ("partial" or "remote") and its name (the first of its
locus_tag, gene, product, note and protein_id qualifiers, blanks made
"_").
"""
import random
import sys
from collections import Counter

from Bio import SeqIO
from Bio.SeqFeature import AfterPosition, BeforePosition

sys.path.insert(0, "../genbank")
from make_nc000932_fixture import location_lines, origin_lines, place, runs_row, strand_distances  # noqa: E402

# (name, length, circular, features); a feature is (key, location,
# qualifiers), qualifiers as (name, value) with value None for a flag.
PHIX = ("NC_001422", 5386, True, [
    ("CDS", "join(3981..5386,1..136)", [("gene", "A"), ("locus_tag", "phiX174p01")]),
    ("CDS", "join(4497..5386,1..136)", [("gene", "A*"), ("locus_tag", "phiX174p02")]),
    ("CDS", "join(5075..5386,1..51)", [("gene", "B"), ("locus_tag", "phiX174p03")]),
    ("CDS", "51..221", [("gene", "K"), ("locus_tag", "phiX174p04")]),
    ("CDS", "133..393", [("gene", "C"), ("locus_tag", "phiX174p05")]),
    ("CDS", "390..848", [("gene", "D"), ("locus_tag", "phiX174p06")]),
    ("CDS", "568..843", [("gene", "E"), ("locus_tag", "phiX174p07")]),
    ("CDS", "848..964", [("gene", "J"), ("locus_tag", "phiX174p08")]),
    ("CDS", "1001..2284", [("gene", "F"), ("locus_tag", "phiX174p09")]),
    ("CDS", "2395..2922", [("gene", "G"), ("locus_tag", "phiX174p10")]),
    ("CDS", "2931..3917", [("gene", "H"), ("locus_tag", "phiX174p11")]),
])

AC = ("AC007323", 11000, False, [
    ("CDS", "join(1001..1300,1401..1700)", [("note", "F3F19.1"), ("product", "hypothetical protein")]),
    ("CDS", "complement(join(2001..2400,2501..2800))", [("note", "F3F19.2"), ("product", "kinase, putative")]),
    ("gene", "2951..4450", [("locus_tag", "F3F19.10")]),
    ("CDS", "join(2951..3000,4001..4450)", [("locus_tag", "F3F19.10"), ("product", "host gene protein")]),
    ("gene", "3001..4000", [("locus_tag", "F3F19.3"), ("pseudo", None)]),
    ("CDS", "join(3101..3400,3501..3900)", [("locus_tag", "F3F19.3"), ("product", "unknown protein")]),
    ("CDS", "complement(4501..5400)", [("note", "F3F19.4"), ("product", "expressed protein")]),
    ("gene", "5901..6500", [("locus_tag", "F3F19.5")]),
    ("CDS", "5901..6500", [("locus_tag", "F3F19.5"), ("product", "zinc finger protein")]),
    ("CDS", "complement(7001..7600)", [("note", "F3F19.6"), ("pseudo", None)]),
    ("gene", "8001..8600", [("locus_tag", "F3F19.7"), ("pseudo", None)]),
    ("CDS", "8701..9800", [("note", "F3F19.8"), ("product", "transporter, putative")]),
    ("CDS", "complement(join(10001..10300,10401..10700))", [("note", "F3F19.9"), ("product", "hypothetical")]),
])


def pair(loc, name, *extra):
    quals = [("gene", name)] + list(extra)
    return [("gene", loc, quals), ("CDS", loc, quals)]


Z = ("Z00044", 8000, True,
     pair("<1..240", "rps19") + pair("join(<300..400,500..760)", "rpl2") + pair("1001..1600", "psbA") +
     pair("complement(1801..2400)", "ycf15", ("pseudo", None)) + pair("complement(2601..>3000)", "trnK") +
     pair("3201..3800", "matK") + pair("complement(join(4001..4300,4501..>4900))", "rps16") +
     pair("5101..5700", "psbK") + pair("6001..>6500", "psbI") + pair("complement(6701..7300)", "atpA") +
     pair("join(7701..8000,1..60)", "orf70"))

REMOTE = ("AB000002", 3000, False,
          pair("101..400", "g1") + pair("join(AB000001.1:1..10,501..790)", "g2") +
          pair("complement(1001..1600)", "g3") + pair("1701..2300", "g4") + pair("complement(2401..2900)", "g5") +
          [("CDS", "join(AB000001.1:11..20,2911..2990)", [("product", "remote part protein"), ("note", "two parts")])])

PLASMID = ("PLASMID1", 3500, True,
           pair("459..1268", "repA", ("product", "replication protein")) +
           pair("complement(2611..3471)", "bla", ("product", "beta-lactamase")))

CASES = [("gl_phix174.gb", PHIX, 174), ("gl_ac007323.gb", AC, 7323), ("gl_z00044.gb", Z, 44),
         ("gl_remote.gb", REMOTE, 2), ("gl_plasmid.gb", PLASMID, 3500)]

# Written by Biopython: a qualifier value "" comes out as /pseudo="".
FLAGS = ("FLAGS1", 12000, False, [
    ("gene", "1001..2000", [("locus_tag", "FL_1")]),
    ("CDS", "1001..2000", [("locus_tag", "FL_1")]),
    ("CDS", "2501..3000", [("locus_tag", "FL_2"), ("pseudo", "")]),
    ("gene", "5151..6000", [("locus_tag", "FL_3")]),
    ("CDS", "5151..6000", [("locus_tag", "FL_3")]),
    ("gene", "6501..7500", [("locus_tag", "FL_4"), ("pseudo", "")]),
    ("CDS", "6501..7500", [("locus_tag", "FL_4")]),
    ("gene", "7801..8400", [("locus_tag", "FL_5"), ("pseudogene", "unprocessed")]),
    ("CDS", "7801..8400", [("locus_tag", "FL_5")]),
    ("CDS", "join(8601..8700,8801..8900)", [("locus_tag", "FL_6"), ("trans_splicing", "")]),
    ("CDS", "9101..9400", [("locus_tag", "FL_7")]),
    ("CDS", "complement(9501..9800)", [("locus_tag", "FL_8")]),
    ("CDS", "complement(10001..10600)",
     [("locus_tag", "FL_9"), ("note", "a note on two lines, the second of which opens with /pseudo as a word")]),
    ("CDS", "complement(10901..11500)", [("locus_tag", "FL_10")]),
])


def write_file(path, layout, seed):
    name, n, circular, feats = layout
    rnd = random.Random(seed)
    seq = "".join(rnd.choice("acgt") for _ in range(n))
    out = ["LOCUS       %-16s%12d bp    DNA     %-8s PLN 01-JAN-2000" % (name, n, "circular" if circular else "linear"),
           "DEFINITION  Made after %s for the gene location analysis." % name,
           "ACCESSION   %s" % name, "VERSION     %s.1" % name, "KEYWORDS    .",
           "SOURCE      made-up", "  ORGANISM  made-up", "            Unclassified.",
           "FEATURES             Location/Qualifiers",
           "     source          1..%d" % n, '                     /mol_type="genomic DNA"']
    for key, loc, quals in feats:
        out += location_lines(key, loc)
        for q, v in quals:
            out.append("                     /%s" % q if v is None else '                     /%s="%s"' % (q, v))
    with open(path, "w") as fh:
        fh.write("\n".join(out + origin_lines(seq)) + "\n")


def write_with_biopython(path, layout, seed):
    """The layout as Biopython's GenBank writer writes it."""
    from Bio.Seq import Seq
    from Bio.SeqFeature import SeqFeature
    from Bio.SeqRecord import SeqRecord
    name, n, circular, feats = layout
    rnd = random.Random(seed)
    rec = SeqRecord(Seq("".join(rnd.choice("acgt") for _ in range(n))), id=name + ".1", name=name,
                    description="Written by Biopython for the gene location analysis")
    rec.annotations = {"molecule_type": "DNA", "topology": "circular" if circular else "linear",
                       "data_file_division": "PLN", "date": "01-JAN-2000", "organism": "made-up",
                       "source": "made-up", "taxonomy": ["Unclassified"]}
    rec.features.append(SeqFeature(location_of("1..%d" % n), type="source", qualifiers={"mol_type": ["genomic DNA"]}))
    for key, loc, quals in feats:
        q = {}
        for k, v in quals:
            q.setdefault(k, []).append(v)
        rec.features.append(SeqFeature(location_of(loc), type=key, qualifiers=q))
    SeqIO.write(rec, path, "genbank")


def location_of(text):
    """A location written a..b, complement(a..b) or join(a..b,c..d) of the
    direct strand, as a Biopython location."""
    from Bio.SeqFeature import CompoundLocation, FeatureLocation
    strand = 1
    if text.startswith("complement("):
        text, strand = text[len("complement("):-1], -1
    spans = text[len("join("):-1].split(",") if text.startswith("join(") else [text]
    parts = [FeatureLocation(int(a) - 1, int(b), strand) for a, b in (x.split("..") for x in spans)]
    return parts[0] if len(parts) == 1 else CompoundLocation(parts, "join")


def partial(f):
    return any(isinstance(x, (BeforePosition, AfterPosition)) for p in f.location.parts for x in (p.start, p.end))


def remote(f):
    return any(p.ref for p in f.location.parts)


def span(rec, f):
    """(lowest, highest, strand) of a placed feature, highest past the
    length across the origin; None otherwise."""
    pl = place(rec, f)
    return None if pl is None else (pl[0], pl[1], f.location.parts[0].strand)


def is_pseudo(rec, f, genes):
    marked = lambda g: "pseudo" in g.qualifiers or "pseudogene" in g.qualifiers
    if marked(f):
        return True
    for g in genes:
        if g.location == f.location:
            return marked(g)
    s, n, best = span(rec, f), len(rec.seq), None
    for g in genes:
        t = span(rec, g)
        if s is None or t is None or t[2] != s[2]:
            continue
        shift = n if t[1] > n and s[1] < t[0] else 0
        if t[0] <= s[0] + shift and s[1] + shift <= t[1] and (best is None or t[1] - t[0] < best[0]):
            best = (t[1] - t[0], marked(g))
    return best is not None and best[1]


def name(f):
    """A CDS's name: the first of its locus_tag, gene, product, note and
    protein_id qualifiers, blanks made "_"."""
    for q in ("locus_tag", "gene", "product", "note", "protein_id"):
        if q in f.qualifiers:
            return f.qualifiers[q][0].replace(" ", "_")
    return ""


def table(path, layout):
    rec = SeqIO.read(path, "genbank")
    written = [loc for key, loc, q in layout[3] if key == "CDS"]
    cds_all = [f for f in rec.features if f.type == "CDS"]
    genes = [f for f in rec.features if f.type == "gene"]
    left = [(written[k], "partial" if partial(f) else "remote", name(f)) for k, f in enumerate(cds_all)
            if partial(f) or remote(f)]
    cds = [f for f in cds_all if not partial(f) and not remote(f)]
    pseudo = [is_pseudo(rec, f, genes) for f in cds]
    placed = {k: place(rec, f) for k, f in enumerate(cds) if not pseudo[k]}
    dist = strand_distances(rec, cds, placed)
    with open(path + ".genes.tsv", "w") as out:
        out.write("# length, start codon, stop codon, distance to the previous gene of each complete CDS in file "
                  "order (make_gene_location_cases.py, Biopython)\n")
        for k, f in enumerate(cds):
            s = str(f.extract(rec.seq)).upper().replace("T", "U")
            d = "Pseudo" if pseudo[k] else dist.get(k, "Trans-spl.")
            out.write("%d\t%s\t%s\t%s\n" % (len(s), s[:3], s[-3:], d))
        out.write("# distance, count, proportion\n")
        cnt = Counter(dist.values())
        for d in sorted(cnt):
            out.write("D\t%d\t%d\t%.5f\n" % (d, cnt[d], cnt[d] / len(dist)))
        series = [1 if f.location.parts[0].strand == 1 else 0 for f in cds]
        out.write("# W, C, runs, expected runs, SD, Z, P (none: one strand has no gene; novar: W, C, runs, "
                  "expected runs and SD of a test without variance)\n")
        a, b = sum(series), len(series) - sum(series)
        if a == 0 or b == 0:
            out.write("R\tnone\n")
        elif 2 * a * b * (2 * a * b - a - b) == 0:
            runs = 1 + sum(series[i] != series[i - 1] for i in range(1, len(series)))
            out.write("R\tnovar\t%d\t%d\t%d\t%.4f\t%.4f\n" % (a, b, runs, 2 * a * b / (a + b) + 1, 0.0))
        else:
            out.write(runs_row(series))
        out.write("# CDS left out: location as written, why, name\n")
        for row in left:
            out.write("L\t%s\t%s\t%s\n" % row)
    print(path, len(cds), "complete CDS,", sum(pseudo), "pseudo,", len(left), "left out")


if __name__ == "__main__":
    for path, layout, seed in CASES:
        write_file(path, layout, seed)
        table(path, layout)
    write_with_biopython("gl_flags.gb", FLAGS, 12)
    table("gl_flags.gb", FLAGS)
