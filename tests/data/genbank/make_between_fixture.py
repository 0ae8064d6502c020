#!/usr/bin/python3
"""Makes the fixture of the stretches between features (File | Open of a
GenBank file, CDS with "Between"), with Biopython.

Run from this folder:  /usr/bin/python3 make_between_fixture.py
(Biopython 1.80, Debian python3-biopython.)

plastid_between.gb  three records of random sequence written by Biopython's
    GenBank writer, then some location texts replaced by the spellings
    plastid records use (the writer would spell them otherwise):
    PLAST001 (circular, 6000 bp): a CDS across the origin written
    join(5901..6000,1..60) and listed first; a minus-strand CDS written
    with descending parts, complement(join(2201..2400,1801..1900)); rps12
    trans-spliced over both strands, join(complement(3301..3414),
    2701..2832,2901..2926), and a second rps12 whose minus-strand parts
    are listed against the coordinates, join(complement(4001..4114),
    complement(4701..4932),complement(5001..5026)); a CDS nested in
    another; a CDS listed after ones further along; a partial CDS
    (<5401..5500) overlapped by the next one. Its gaps are 40, 200, 300,
    300, 300, 586, 374 and 299 bases long.
    PLAST002 (circular, 3000 bp): a CDS across the origin written as one
    backwards range on the minus strand, complement(2951..30), listed
    last, and a descending complement(join(...)).
    PLAST003 (linear, 2000 bp): a trans-spliced CDS over both strands
    whose first part lies highest, and a CDS inside its span.
plastid_between.gb.between.tsv and circular_mixed.gb.between.tsv  the
    stretches between the CDS of each record: record name, first and last
    base (1-based), the bases (upper case), and the length the stretch is
    judged by against a minimum length: its own, or on a circular record
    for the stretch before the first CDS and the one after the last (both
    there), the two together, as they are the two ends of one stretch
    across the origin. Computed from Biopython's
    feature locations (location.parts): each CDS covers the lowest to the
    highest base of its parts, except that on a circular record the parts
    are first split where one part ends at the last base and the next (in
    transcript order) begins at the first base (on the minus strand: the
    one begins at the first base and the next ends at the last), each
    group covering its own lowest to highest base; the covered stretches
    are sorted and merged, and every gap of one base or more, before the
    first, between and after the last, is listed. CDS without a location
    on this record (a reference to another entry, a backwards range on a
    linear record) are left out, as Biopython gives them no location here.
"""
import random
from Bio import SeqIO
from Bio.Seq import Seq
from Bio.SeqRecord import SeqRecord
from Bio.SeqFeature import SeqFeature, FeatureLocation


def rand_seq(rnd, n):
    return "".join(rnd.choice("acgt") for _ in range(n))


def record(name, seq, topology, features):
    """features: (gene, placeholder range (a, b) 1-based) in file order."""
    rec = SeqRecord(Seq(seq), id=name + ".1", name=name, description="Synthetic plastid genome",
                    annotations={"molecule_type": "DNA", "topology": topology, "organism": "Synthetica plastidia",
                                 "data_file_division": "SYN", "date": "15-DEC-2026",
                                 "taxonomy": ["Eukaryota", "Viridiplantae", "Streptophyta"]})
    rec.features.append(SeqFeature(FeatureLocation(0, len(seq), 1), type="source",
                                   qualifiers={"organism": ["Synthetica plastidia"],
                                               "organelle": ["plastid:chloroplast"]}))
    for gene, (a, b) in features:
        rec.features.append(SeqFeature(FeatureLocation(a - 1, b, 1), type="CDS", qualifiers={"gene": [gene]}))
    return rec


def make_file():
    rnd = random.Random(80001)
    # Placeholders (single bases) whose text is replaced below.
    p1 = record("PLAST001", rand_seq(rnd, 6000), "circular", [
        ("ycf1", (1, 1)),         # join(5901..6000,1..60)
        ("psbA", (2, 2)),         # complement(101..400)
        ("matK", (601, 900)),
        ("orf62", (650, 700)),    # nested in matK
        ("ycf3", (3, 3)),         # complement(join(2201..2400,1801..1900))
        ("rps12", (4, 4)),        # join(complement(3301..3414),2701..2832,2901..2926)
        ("atpB", (5, 5)),         # complement(1201..1500), after features further along
        ("rps12", (6, 6)),        # join(complement(4001..4114),complement(4701..4932),complement(5001..5026))
        ("ndhF", (7, 7)),         # <5401..5500
        ("ndhD", (5451, 5601)),
    ])
    p2 = record("PLAST002", rand_seq(rnd, 3000), "circular", [
        ("rbcL", (201, 500)),
        ("ycf4", (8, 8)),         # complement(join(1301..1400,1001..1100))
        ("psaI", (9, 9)),         # complement(2951..30)
    ])
    p3 = record("PLAST003", rand_seq(rnd, 2000), "linear", [
        ("rps12", (10, 10)),      # join(complement(1601..1714),301..432,501..526)
        ("clpP", (801, 1100)),
        ("psbB", (1801, 1900)),
    ])
    SeqIO.write([p1, p2, p3], "plastid_between.gb", "genbank")
    text = open("plastid_between.gb").read()
    for old, new in [
            ("1\n", "join(5901..6000,1..60)\n"),
            ("2\n", "complement(101..400)\n"),
            ("3\n", "complement(join(2201..2400,1801..1900))\n"),
            ("4\n", "join(complement(3301..3414),2701..2832,2901..2926)\n"),
            ("5\n", "complement(1201..1500)\n"),
            ("6\n", "join(complement(4001..4114),complement(4701..4932),\n"
                       "                     complement(5001..5026))\n"),
            ("7\n", "<5401..5500\n"),
            ("8\n", "complement(join(1301..1400,1001..1100))\n"),
            ("9\n", "complement(2951..30)\n"),
            ("10\n", "join(complement(1601..1714),301..432,501..526)\n")]:
        old = "CDS             " + old
        new = "CDS             " + new
        assert text.count(old) == 1, old
        text = text.replace(old, new)
    open("plastid_between.gb", "w").write(text)


def covered(rec, f):
    """The stretches (0-based, half-open) a feature covers on its record."""
    n = len(rec.seq)
    parts = f.location.parts
    groups = [[parts[0]]]
    circular = rec.annotations.get("topology") == "circular"
    for p, q in zip(parts, parts[1:]):
        across = circular and p.strand == q.strand and (
            (p.strand != -1 and p.end == n and q.start == 0) or (p.strand == -1 and p.start == 0 and q.end == n))
        if across:
            groups.append([q])
        else:
            groups[-1].append(q)
    return [(min(int(p.start) for p in g), max(int(p.end) for p in g)) for g in groups]


def between_table(path):
    rows = []
    for rec in SeqIO.parse(path, "genbank"):
        spans = []
        for f in rec.features:
            if f.type != "CDS" or f.location is None or any(p.ref for p in f.location.parts):
                continue
            spans += covered(rec, f)
        if not spans:
            continue
        spans.sort()
        merged = [list(spans[0])]
        for a, b in spans[1:]:
            if a <= merged[-1][1]:
                merged[-1][1] = max(merged[-1][1], b)
            else:
                merged.append([a, b])
        edges = [0] + [x for m in merged for x in m] + [len(rec.seq)]
        gaps = [(edges[k], edges[k + 1]) for k in range(0, len(edges), 2)]  # [a, b)
        head, tail = gaps[0][1] - gaps[0][0], gaps[-1][1] - gaps[-1][0]
        across = rec.annotations.get("topology") == "circular" and len(gaps) > 1 and head > 0 and tail > 0
        for k, (a, b) in enumerate(gaps):
            if b > a:
                judged = head + tail if across and k in (0, len(gaps) - 1) else b - a
                rows.append([rec.name, str(a + 1), str(b), str(rec.seq[a:b]).upper(), str(judged)])
    with open(path + ".between.tsv", "w") as fh:
        for r in rows:
            fh.write("\t".join(r) + "\n")


if __name__ == "__main__":
    make_file()
    between_table("plastid_between.gb")
    between_table("circular_mixed.gb")
