#!/usr/bin/python3
"""Makes ncbi_utr.gb and the 5' and 3' UTRs expected from it, with Biopython.

Run from this folder:  /usr/bin/python3 make_utr_fixture.py
(Biopython 1.80, Debian python3-biopython.)

ncbi_utr.gb: three records of random sequence written by Biopython's
GenBank writer.
  UTR0001  mRNA and CDS of spliced genes on both strands: UTRs of one
           exon, UTRs spliced over two exons, two isoforms of one gene,
           a CDS starting with its mRNA (no 5' UTR), a CDS whose start is
           partial (<; no 5' UTR), a CDS without an mRNA, a CDS whose only
           overlapping mRNA has another /locus_tag, and an mRNA/CDS pair
           without /gene or /locus_tag (paired by holding alone).
  UTR0002  CDS only, no mRNA.
  UTR0003  its own 5'UTR and 3'UTR features (taken as they stand) beside
           an mRNA and CDS.

ncbi_utr.tsv, tab-separated: "5" or "3", name with location ID
(name|[C]lowest_highest), sequence (upper case DNA). A derived UTR is the
mRNA's spliced sequence (location.extract) up to the CDS's first base or
after its last base, found by walking the mRNA's parts in transcript
order; each CDS is paired with the first mRNA in file order on the same
strand that has both CDS ends inside its exons and shares the CDS's
/locus_tag (when both have one), else its /gene (when both have one).
"""
import random
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation, CompoundLocation, BeforePosition

def loc_of(parts, strand, partial5=False):
    locs = []
    for i, (a, b) in enumerate(parts):
        start = BeforePosition(a - 1) if (partial5 and i == 0) else a - 1
        locs.append(FeatureLocation(start, b, strand))
    if strand == -1:
        locs = locs[::-1]  # transcript order
    return locs[0] if len(locs) == 1 else CompoundLocation(locs)

def record(name, n, seed, feats):
    rnd = random.Random(seed)
    seq = "".join(rnd.choice("acgt") for _ in range(n))
    rec = SeqRecord(Seq(seq), id=name + ".1", name=name, description="Synthetic UTR record " + name,
                    annotations={"molecule_type": "DNA", "topology": "linear",
                                 "organism": "Synthetica exonii", "data_file_division": "SYN",
                                 "date": "15-DEC-2026", "taxonomy": ["Eukaryota", "Synthetica"]})
    rec.features.append(SeqFeature(FeatureLocation(0, n, 1), type="source",
                                   qualifiers={"organism": ["Synthetica exonii"], "mol_type": ["genomic DNA"]}))
    for kind, parts, strand, quals, *rest in feats:
        rec.features.append(SeqFeature(loc_of(parts, strand, bool(rest and rest[0])), type=kind, qualifiers=quals))
    return rec

def q(gene, tag=None):
    d = {}
    if gene:
        d["gene"] = [gene]
    if tag:
        d["locus_tag"] = [tag]
    return d

def make():
    r1 = [
        ("mRNA", [(51, 220), (301, 420), (521, 800)], 1, q("geneA", "T_A")),
        ("CDS", [(101, 220), (301, 420), (521, 700)], 1, q("geneA", "T_A")),
        ("mRNA", [(901, 1000), (1100, 1300), (1400, 1500)], -1, q("geneB", "T_B")),
        ("CDS", [(960, 1000), (1100, 1240)], -1, q("geneB", "T_B")),
        ("mRNA", [(1601, 1650), (1701, 1800), (1901, 2100)], 1, q("geneC", "T_C")),
        ("CDS", [(1721, 1800), (1901, 2050)], 1, q("geneC", "T_C")),
        ("mRNA", [(2201, 2260), (2301, 2400), (2501, 2600)], -1, q("geneD", "T_D")),
        ("CDS", [(2331, 2400), (2501, 2580)], -1, q("geneD", "T_D")),
        ("mRNA", [(2701, 2800), (2901, 3000)], 1, q("geneE", "T_E")),
        ("CDS", [(2751, 2800), (2901, 2980)], 1, q("geneE", "T_E")),
        ("mRNA", [(2701, 2800), (2951, 3050)], 1, q("geneE", "T_E")),
        ("CDS", [(2751, 2800), (2951, 3020)], 1, q("geneE", "T_E")),
        ("CDS", [(3061, 3090)], 1, q("geneF", "T_F")),
        ("mRNA", [(3101, 3300)], 1, q("geneG", "T_G")),
        ("CDS", [(3101, 3250)], 1, q("geneG", "T_G")),
        ("mRNA", [(3401, 3600)], 1, q("geneH", "T_H"), True),
        ("CDS", [(3401, 3500)], 1, q("geneH", "T_H"), True),
        ("mRNA", [(3650, 3850)], -1, q("geneI", "T_other")),
        ("CDS", [(3701, 3800)], -1, q("geneI", "T_I")),
        ("mRNA", [(3861, 3900), (3921, 3990)], -1, {}),
        ("CDS", [(3870, 3900), (3921, 3950)], -1, {"product": ["nameless protein"]}),
    ]
    r2 = [("CDS", [(101, 400)], 1, q("geneJ", "T_J"))]
    r3 = [
        ("mRNA", [(101, 300), (401, 600)], -1, q("geneK", "T_K")),
        ("5'UTR", [(551, 600)], -1, q("geneK", "T_K")),
        ("CDS", [(151, 300), (401, 550)], -1, q("geneK", "T_K")),
        ("3'UTR", [(101, 150)], -1, q("geneK", "T_K")),
        ("5'UTR", [(701, 720), (761, 780)], 1, q("geneL", "T_L")),
    ]
    recs = [record("UTR0001", 4000, 1, r1), record("UTR0002", 600, 2, r2), record("UTR0003", 900, 3, r3)]
    SeqIO.write(recs, "ncbi_utr.gb", "genbank")

def parts_5to3(loc):
    """(start0, end0, strand) of each part in transcript order."""
    return [(int(p.start), int(p.end), p.strand) for p in loc.parts]

def tindex(mrna, pos0):
    """Transcript index of genomic 0-based pos in the mRNA, or None."""
    k = 0
    for s, e, st in parts_5to3(mrna.location):
        if s <= pos0 < e:
            return k + (pos0 - s if st == 1 else e - 1 - pos0)
        k += e - s
    return None

def genomic(mrna, t):
    """1-based genomic position of transcript index t."""
    k = 0
    for s, e, st in parts_5to3(mrna.location):
        if t < k + (e - s):
            return s + (t - k) + 1 if st == 1 else e - (t - k)
        k += e - s
    raise ValueError

def label(f):
    for key in ("gene", "locus_tag", "gene_synonym", "product", "note", "protein_id"):
        if key in f.qualifiers:
            return f.qualifiers[key][0].replace(" ", "_")
    return None

def expected():
    rows = []
    for rec in SeqIO.parse("ncbi_utr.gb", "genbank"):
        S = rec.seq
        run = 0
        names = {}
        for f in rec.features:  # names as the drivers give them: the fallback numbers every nameless CDS
            if f.type in ("CDS", "5'UTR", "3'UTR"):
                lab = label(f)
                if lab is None:
                    run += 1
                    lab = rec.name + str(run)
                names[id(f)] = lab
        own = {w: [f for f in rec.features if f.type == w + "'UTR"] for w in ("5", "3")}
        mrnas = [f for f in rec.features if f.type == "mRNA"]
        for w in ("5", "3"):
            if own[w]:
                for f in own[w]:
                    ps = sorted((int(p.start) + 1, int(p.end)) for p in f.location.parts)
                    C = "C" if f.location.strand == -1 else ""
                    rows.append((w, "%s|%s%d_%d" % (names[id(f)], C, ps[0][0], ps[-1][1]),
                                 str(f.location.extract(S)).upper()))
                continue
            for c in (f for f in rec.features if f.type == "CDS"):
                st = c.location.strand
                first0 = int(c.location.start) if st == 1 else int(c.location.end) - 1
                last0 = int(c.location.end) - 1 if st == 1 else int(c.location.start)
                if w == "5" and (type(c.location.parts[0].start) is BeforePosition if st == 1 else False):
                    continue
                m = None
                for cand in mrnas:
                    if cand.location.strand != st:
                        continue
                    if tindex(cand, first0) is None or tindex(cand, last0) is None:
                        continue
                    ct, mt = c.qualifiers.get("locus_tag"), cand.qualifiers.get("locus_tag")
                    cg, mg = c.qualifiers.get("gene"), cand.qualifiers.get("gene")
                    if ct and mt:
                        if ct != mt:
                            continue
                    elif cg and mg and cg != mg:
                        continue
                    m = cand
                    break
                if m is None:
                    continue
                ms = m.location.extract(S)
                if w == "5":
                    t0, t1 = 0, tindex(m, first0)
                else:
                    t0, t1 = tindex(m, last0) + 1, len(ms)
                if t1 <= t0:
                    continue
                g = sorted((genomic(m, t0), genomic(m, t1 - 1)))
                C = "C" if st == -1 else ""
                rows.append((w, "%s|%s%d_%d" % (names[id(c)], C, g[0], g[1]), str(ms[t0:t1]).upper()))
    with open("ncbi_utr.tsv", "w") as fh:
        for r in rows:
            fh.write("\t".join(r) + "\n")

if __name__ == "__main__":
    make()
    expected()
