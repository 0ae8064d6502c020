#!/usr/bin/python3
"""Makes the GenBank fixtures and the expected pieces, with Biopython.

Run from this folder:  /usr/bin/python3 make_fixtures.py
(Biopython 1.80, Debian python3-biopython.)

emboss_*.gb are copies of EMBOSS's test GenBank files (Debian package
emboss-test, /usr/share/EMBOSS/test/genbank/*.seq), kept unchanged.
ncbi_spliced.gb is made here: random sequence, spliced genes on both strands
written by Biopython's GenBank writer; ncbi_spliced_crlf.gb is the same file
with CR LF line ends.

Outputs, tab-separated, one line per piece:
  <file>.cds.tsv   locus, CDS number in the record (from 1), "ok" or
                   "refused", extracted sequence (location.extract, upper
                   case DNA), /translation, /codon_start, /transl_table
  ncbi_spliced.pieces.tsv  kind, name with location ID, sequence
"""
import random
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation, CompoundLocation

def cds_table(path):
    out = []
    for rec in SeqIO.parse(path, "genbank"):
        k = 0
        for f in rec.features:
            if f.type != "CDS":
                continue
            k += 1
            loc = f.location
            refs = any(p.ref for p in loc.parts)
            strands = {p.strand for p in loc.parts}
            tr = f.qualifiers.get("translation", [""])[0]
            cs = f.qualifiers.get("codon_start", ["1"])[0]
            tt = f.qualifiers.get("transl_table", ["1"])[0]
            if refs or len(strands) > 1:
                out.append([rec.name, str(k), "refused", "", tr, cs, tt])
                continue
            s = str(loc.extract(rec.seq)).upper()
            out.append([rec.name, str(k), "ok", s, tr, cs, tt])
    with open(path + ".cds.tsv", "w") as fh:
        for r in out:
            fh.write("\t".join(r) + "\n")

def make_spliced():
    rnd = random.Random(20261215)
    recs = []
    specs = [  # (name, parts, strand)
        ("geneA", [(101, 220), (301, 420), (521, 700)], 1),
        ("geneB", [(901, 1000), (1100, 1240)], -1),
        ("geneC", [(1401, 1520), (1561, 1700), (1801, 1900), (2001, 2099)], -1),
        ("geneD", [(2201, 2500)], 1),
        ("geneE", [(2601, 2700)], -1),
    ]
    for r in range(2):
        seq = "".join(rnd.choice("acgt") for _ in range(3000))
        rec = SeqRecord(Seq(seq), id="SPL%04d.1" % (r + 1), name="SPL%04d" % (r + 1),
                        description="Synthetic spliced genes, record %d" % (r + 1),
                        annotations={"molecule_type": "DNA", "topology": "linear",
                                     "organism": "Synthetica exonii", "data_file_division": "SYN",
                                     "date": "15-DEC-2026", "taxonomy": ["Eukaryota", "Synthetozoa", "Synthetida", "Synthetica"]})
        rec.features.append(SeqFeature(FeatureLocation(0, 3000, 1), type="source",
                                       qualifiers={"organism": ["Synthetica exonii"], "mol_type": ["genomic DNA"]}))
        for name, parts, strand in specs:
            locs = [FeatureLocation(a - 1, b, strand) for a, b in parts]
            if strand == -1:
                locs = locs[::-1]  # transcript order
            loc = locs[0] if len(locs) == 1 else CompoundLocation(locs)
            nm = name + "_r%d" % (r + 1)
            rec.features.append(SeqFeature(loc, type="gene", qualifiers={"gene": [nm]}))
            tr = str(loc.extract(rec.seq).translate())
            rec.features.append(SeqFeature(loc, type="CDS", qualifiers={
                "gene": [nm], "locus_tag": ["SYN_%s" % nm], "product": ["made-up protein " + nm],
                "protein_id": ["XP_%s.1" % nm], "translation": [tr]}))
        recs.append(rec)
    SeqIO.write(recs, "ncbi_spliced.gb", "genbank")
    with open("ncbi_spliced.gb", "rb") as fh:
        data = fh.read()
    with open("ncbi_spliced_crlf.gb", "wb") as fh:
        fh.write(data.replace(b"\n", b"\r\n"))

def rc(s):
    return str(Seq(s).reverse_complement())

def spliced_pieces():
    rows = []
    for rec in SeqIO.parse("ncbi_spliced.gb", "genbank"):
        S = str(rec.seq).upper()
        L = len(S)
        for f in rec.features:
            if f.type != "CDS":
                continue
            lab = f.qualifiers["locus_tag"][0]
            minus = f.location.strand == -1
            C = "C" if minus else ""
            parts = sorted((int(p.start) + 1, int(p.end)) for p in f.location.parts)  # ascending, 1-based
            cut = lambda a, b: S[a - 1:b]
            strand = (lambda s: rc(s)) if minus else (lambda s: s)
            rows.append(("cds", "%s|%s%d_%d" % (lab, C, parts[0][0], parts[-1][1]),
                         str(f.location.extract(rec.seq)).upper()))
            for a, b in parts:
                # exon by Biopython's own part extraction
                p = [q for q in f.location.parts if int(q.start) + 1 == a][0]
                rows.append(("exon", "%s|%s%d" % (lab, C, a), str(p.extract(rec.seq)).upper()))
            for (a1, b1), (a2, b2) in zip(parts, parts[1:]):
                rows.append(("intron", "%s|%s%d" % (lab, C, b1 + 1), strand(cut(b1 + 1, a2 - 1))))
                e, g = 5, 12  # exon/intron junction windows
                w1 = strand(cut(a2 - g, a2 + e - 1))
                w2 = strand(cut(b1 - e + 1, b1 + g))
                rows.append(("acceptor" if not minus else "donor", "%s|%s%d" % (lab, C, a2 - g - 1), w1))
                rows.append(("donor" if not minus else "acceptor", "%s|%s%d" % (lab, C, b1 - e), w2))
                u, w = 6, 6  # exon/exon junction
                rows.append(("eej", "%s|%s%d" % (lab, C, b1 - (w if minus else u)),
                             strand(cut(b1 - (w if minus else u) + 1, b1) + cut(a2, a2 + (u if minus else w) - 1))))
            n = 50
            if not minus:
                p5, p3 = parts[0][0], parts[-1][1]
                if p5 - n > 0:
                    rows.append(("up", "%s|%d" % (lab, p5), cut(p5 - n, p5 - 1)))
                m = min(n, L - p3)
                if m > 0:
                    rows.append(("down", "%s|%d" % (lab, p3), cut(p3 + 1, p3 + m)))
            else:
                p5, p3 = parts[-1][1], parts[0][0]
                if p5 + n <= L:
                    rows.append(("up", "%s|C%d" % (lab, p5), rc(cut(p5 + 1, p5 + n))))
                m = n if p3 > n else p3 - 1
                if m > 0:
                    rows.append(("down", "%s|C%d" % (lab, p3), rc(cut(p3 - m, p3 - 1))))
    with open("ncbi_spliced.pieces.tsv", "w") as fh:
        for r in rows:
            fh.write("\t".join(r) + "\n")

if __name__ == "__main__":
    make_spliced()
    for p in ["emboss_gbbct1.gb", "emboss_gbinv1.gb", "emboss_gbrod1.gb", "emboss_gbvrt.gb", "emboss_gbpln2.gb",
              "ncbi_spliced.gb"]:
        cds_table(p)
    spliced_pieces()

# The .genes.tsv rows of one record: one per CDS, from its own qualifiers.
def gene_rows(rec):
    org = rec.annotations.get("organism", "").replace(" ", "_")
    rows = []
    for f in rec.features:
        if f.type != "CDS":
            continue

        def v(key):
            return f.qualifiers.get(key, ["Missing"])[0]
        pseudo = "Y" if ("pseudo" in f.qualifiers or "pseudogene" in f.qualifiers) else "N"
        rows.append([rec.name, org, str(len(rows) + 1), v("gene"), v("locus_tag"), v("protein_id"), pseudo,
                     v("product")])
    return rows

# Tables: the CDS qualifiers and the source qualifiers of every record, as
# Biopython reads them.  <file>.genes.tsv: locus, organism, CDS number,
# gene, locus_tag, protein_id, pseudo (Y/N), product ("Missing" when absent).
# <file>.loci.tsv: locus, length, organism, strain, country, isolate,
# lineage without its first two levels (";"-joined, blanks as "_").
def tables(path):
    with open(path + ".genes.tsv", "w") as g, open(path + ".loci.tsv", "w") as l:
        for rec in SeqIO.parse(path, "genbank"):
            src = [f for f in rec.features if f.type == "source"]
            q = src[0].qualifiers if src else {}
            tax = ";".join(rec.annotations.get("taxonomy", [])[2:]).replace(" ", "_")
            def sq(k):
                return q.get(k, ["missing"])[0].replace(" ", "_")
            l.write("\t".join([rec.name, str(len(rec.seq)), sq("organism"), sq("strain"), sq("country"),
                               sq("isolate"), tax]) + "\n")
            for row in gene_rows(rec):
                g.write("\t".join(row) + "\n")

if __name__ == "__main__":
    for p in ["emboss_gbbct1.gb", "emboss_gbinv1.gb", "emboss_gbrod1.gb", "emboss_gbvrt.gb", "ncbi_spliced.gb"]:
        tables(p)

# GFF3 with its genome appended, and the spliced CDS that Debian's gffread
# (0.12.7) cuts from the same annotation:
#   gffread -x gff_cds_gffread.fa -g gff_genome.fa gff_annotation.gff
# gff_with_genome.gff = gff_annotation.gff + "##FASTA" + gff_genome.fa.
# gff_introns.tsv: name, intron sequence (plain slicing, minus strand
# reverse-complemented with Biopython).
def make_gff():
    rnd = random.Random(7)
    genome = {"chrI": "".join(rnd.choice("ACGT") for _ in range(3000)),
              "chrII": "".join(rnd.choice("ACGT") for _ in range(2000))}
    genes = [("G1", "chrI", "+", [(101, 250), (401, 600)]),
             ("G2", "chrI", "-", [(1001, 1100), (1201, 1350), (1501, 1600)]),
             ("G3", "chrII", "+", [(301, 600)]),
             ("G4", "chrII", "-", [(1001, 1300)])]
    lines = ["##gff-version 3"]
    introns = []
    for name, chrom, strand, cds in genes:
        a, b = cds[0][0], cds[-1][1]
        lines.append("\t".join([chrom, "syn", "gene", str(a), str(b), ".", strand, ".", "ID=%s;Name=%s" % (name, name)]))
        lines.append("\t".join([chrom, "syn", "mRNA", str(a), str(b), ".", strand, ".",
                                "ID=%s_mRNA;Name=%s_mRNA;Parent=%s" % (name, name, name)]))
        for (s, e) in cds:
            lines.append("\t".join([chrom, "syn", "CDS", str(s), str(e), ".", strand, "0",
                                    "Parent=%s_mRNA;Name=%s_CDS" % (name, name)]))
        for k, ((s1, e1), (s2, e2)) in enumerate(zip(cds, cds[1:])):
            lines.append("\t".join([chrom, "syn", "intron", str(e1 + 1), str(s2 - 1), ".", strand, ".",
                                    "Parent=%s_mRNA;Name=%s_intron" % (name, name)]))
            seq = genome[chrom][e1:s2 - 1]
            if strand == "-":
                seq = str(Seq(seq).reverse_complement())
            introns.append((name, seq))
    gff = "\n".join(lines) + "\n"
    fa = "".join(">%s\n%s\n" % (k, "\n".join(v[i:i + 60] for i in range(0, len(v), 60))) for k, v in genome.items())
    open("gff_annotation.gff", "w").write(gff)
    open("gff_genome.fa", "w").write(fa)
    open("gff_with_genome.gff", "w").write(gff + "##FASTA\n" + fa)
    # intron names as the extraction gives them: base, base_1/_2 ...
    out, count = [], {}
    for name, seq in introns:
        count[name] = count.get(name, 0) + 1
    seen = {}
    for name, seq in introns:
        seen[name] = seen.get(name, 0) + 1
        nm = name if count[name] == 1 else "%s_%d" % (name, seen[name])
        out.append("%s\t%s\n" % (nm, seq))
    open("gff_introns.tsv", "w").write("".join(out))

if __name__ == "__main__":
    make_gff()

# flanks.gb: one linear record written by Biopython whose sequence carries
# ambiguity codes (n, r, y, k, m, s, w) around and inside its CDSs, with
# complete and partial CDSs on both strands and CDSs too near the ends for
# their flanks. flanks.gb.pieces.tsv, one row per piece or refusal:
#   whole  name  sequence            the whole record (upper case, codes kept)
#   cds    n     sequence            CDS n of the record (location.extract)
#   up / down / flank20  name  sequence   50 bases upstream of the 5' end,
#          50 downstream of the 3' end (shortened at the record's end, none
#          left: refused), the CDS with 20 bases on each side; name = the
#          first of /locus_tag, /gene, /product, /note, /protein_id (blanks
#          "_"), else the record name and a running number over the unnamed
#          pieces, then "|", "C" on the minus strand and the end's position
#          (up, down only)
#   refused-up / refused-down / refused-flank20  name  location  why
#          name: the first qualifier as above, "" when there is none; why:
#          partial (the end in question, or for flanks either end, is
#          beyond the known sequence), start or end (the flank would run
#          past that end of the record).
def make_flanks():
    from Bio.SeqFeature import AfterPosition, BeforePosition
    rnd = random.Random(1500)
    L = 1500
    seq = list("".join(rnd.choice("acgt") for _ in range(L)))
    for pos, code in [(60, "n"), (75, "r"), (250, "y"), (720, "k"), (741, "m"), (600, "s"), (1420, "w"),
                      (1470, "n"), (30, "r")]:
        seq[pos - 1] = code
    seq = "".join(seq)
    rec = SeqRecord(Seq(seq), id="FLANK1.1", name="FLANK1", description="Flanks of partial and complete CDSs",
                    annotations={"molecule_type": "DNA", "topology": "linear", "organism": "Synthetica exonii",
                                 "data_file_division": "SYN", "date": "15-DEC-2026",
                                 "taxonomy": ["Eukaryota", "Synthetozoa"]})
    rec.features.append(SeqFeature(FeatureLocation(0, L, 1), type="source",
                                   qualifiers={"organism": ["Synthetica exonii"], "mol_type": ["genomic DNA"]}))
    cds = [
        (FeatureLocation(100, 400, 1), {"locus_tag": ["FK_1"]}),
        (FeatureLocation(500, 700, -1), {"gene": ["fkB"]}),
        (FeatureLocation(BeforePosition(800), 900, 1), {"product": ["start unknown"]}),
        (FeatureLocation(949, AfterPosition(1100), -1), {"note": ["end unknown"]}),
        (FeatureLocation(19, 60, 1), {"protein_id": ["XP_0005.1"]}),
        (FeatureLocation(1399, 1480, -1), {"locus_tag": ["FK_6"]}),
        (FeatureLocation(1149, AfterPosition(1300), 1), {"locus_tag": ["FK_7"]}),
        (FeatureLocation(BeforePosition(0), 15, -1), {}),
        (FeatureLocation(1450, 1500, 1), {"locus_tag": ["FK_9"]}),
        # Downstream flanks that would run past an end of the record part
        # of the way: left out whole, as upstream flanks are.
        (FeatureLocation(1299, 1480, 1), {"locus_tag": ["FK_10"]}),
        (FeatureLocation(9, 300, -1), {"locus_tag": ["FK_11"]}),
    ]
    for loc, q in cds:
        rec.features.append(SeqFeature(loc, type="CDS", qualifiers=q))
    SeqIO.write(rec, "flanks.gb", "genbank")

    rec = SeqIO.read("flanks.gb", "genbank")
    S = str(rec.seq).upper()
    rows = [("whole", "FLANK1_Synthetica_exonii", S)]
    written = {}
    for line in open("flanks.gb"):
        if line.startswith("     CDS"):
            written[len(written)] = line[21:].strip()

    def label(f):
        for q in ("locus_tag", "gene", "product", "note", "protein_id"):
            if q in f.qualifiers:
                return f.qualifiers[q][0].replace(" ", "_")
        return ""

    feats = [f for f in rec.features if f.type == "CDS"]
    for k, f in enumerate(feats):
        rows.append(("cds", str(k + 1), str(f.location.extract(rec.seq)).upper()))
    n = 50
    for kind in ("up", "down", "flank20"):
        run = 0
        for k, f in enumerate(feats):
            loc, minus = f.location, f.location.strand == -1
            lo, hi = int(loc.start) + 1, int(loc.end)
            low_partial, high_partial = isinstance(loc.start, BeforePosition), isinstance(loc.end, AfterPosition)
            # A refused flank: the CDS's name, its location as written, why,
            # and (upstream and downstream) the position of the end in question.
            refuse = lambda why, p="": rows.append(("refused-" + kind, label(f), written[k], why, str(p)))
            if kind == "flank20":
                if low_partial or high_partial:
                    refuse("partial")
                elif lo - 20 < 1:
                    refuse("start")
                elif hi + 20 > L:
                    refuse("end")
                else:
                    piece = S[lo - 21:hi + 20]
                    rows.append((kind, label(f) or "FLANK1%d" % (run := run + 1), rc(piece) if minus else piece))
                continue
            five = kind == "up"
            partial = (high_partial if minus else low_partial) if five else (low_partial if minus else high_partial)
            if partial:
                refuse("partial")
                continue
            p = (hi if minus else lo) if five else (lo if minus else hi)
            # Upstream and downstream alike: a flank that would run past an
            # end of the record is left out, never cut short.
            if five:
                a, b = (p + 1, p + n) if minus else (p - n, p - 1)
            else:
                a, b = (p - n, p - 1) if minus else (p + 1, p + n)
            if a < 1 or b > L:
                refuse("start" if a < 1 else "end", p)
                continue
            piece = S[a - 1:b]
            name = label(f) or "FLANK1%d" % (run := run + 1)
            rows.append((kind, "%s|%s%d" % (name, "C" if minus else "", p), rc(piece) if minus else piece))
    with open("flanks.gb.pieces.tsv", "w") as fh:
        for r in rows:
            fh.write("\t".join(r) + "\n")

if __name__ == "__main__":
    make_flanks()
