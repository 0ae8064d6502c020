#!/usr/bin/python3
"""Makes the fixture of a plastid genome with trans-spliced rps12, with
Biopython as the oracle.

Run from this folder:  /usr/bin/python3 make_nc000932_fixture.py
(Biopython 1.80, Debian python3-biopython.)

nc000932_features.gb  the gene and CDS features of the RefSeq record
    NC_000932.1 (Arabidopsis thaliana chloroplast, 154478 bp, circular;
    the version of 15-APR-2009) with their locations exactly as written
    there, in the record's order, and their /gene, /locus_tag and
    /trans_splicing qualifiers; tRNA and rRNA features and the other
    qualifiers are left out. The sequence is random (the record's own is
    not needed for where genes lie). rps12 is written as the record writes
    it: ArthCp001 complement(join(97999..98024,98562..98793,69611..69724)),
    listed first, whose first exon lies 28 kb below the other two on the
    same strand, and ArthCp047 join(complement(69611..69724),
    139856..140087,140625..140650) over both strands.
nc000932_features.gb.between.tsv  the stretches between its CDS, by
    make_between_fixture.between_table.
nc000932_features.gb.genes.tsv  the gene location report's columns from
    Biopython's reading of the file: each CDS's length, start and stop
    codon (location.extract, T as U) and its distance to the previous gene
    along its strand, or "Trans-spl." for a gene with no one place; then
    the frequencies of the distances and the runs test of strands.
    Where a gene lies: its parts (location.parts, transcript order) must
    lie on one strand, each further along it than the one before (plus
    strand: a later start; minus strand: a lower end) or following it
    across the origin (the one ends at the last base and the next begins at
    the first, the other way round on the minus strand), and the CDS must
    not carry /trans_splicing; otherwise it has no one place. A placed gene
    covers the lowest to the highest base of its parts, or, across the
    origin, from the lowest base of the parts before the crossing round to
    the highest of those after it. Distances: the genes of each strand in
    order of first base (then last base, then file order); direct strand
    first base - last base of the gene before - 1 (the first: first base -
    1, plus L - the last gene's last base on a circular genome);
    complementary strand next gene's first base - last base - 1 (the last:
    L - last base, plus the first gene's first base - 1 on a circular
    genome). Runs test (Wald-Wolfowitz, normal approximation, one-tailed P)
    over the strands of the CDS in file order, leaving out those whose
    parts lie on both strands.
"""
import math
import random
from collections import Counter

from Bio import SeqIO

from make_between_fixture import between_table, covered

NAME = "nc000932_features.gb"
LENGTH = 154478

# (locus_tag, gene, gene location, CDS location, trans-spliced), in the
# order of NC_000932.1; None: the gene feature has the CDS's location.
FEATURES = [
    ("ArthCp001", "rps12", "complement(join(97999..98793,69611..69724))",
     "complement(join(97999..98024,98562..98793,69611..69724))", True),
    ("ArthCp002", "psbA", None, "complement(383..1444)", False),
    ("ArthCp003", "matK", None, "complement(2056..3570)", False),
    ("ArthCp004", "rps16", "complement(5084..6188)", "complement(join(5084..5283,6149..6188))", False),
    ("ArthCp005", "psbK", None, "7017..7202", False),
    ("ArthCp006", "psbI", None, "7583..7693", False),
    ("ArthCp007", "atpA", None, "complement(9938..11461)", False),
    ("ArthCp008", "atpF", "complement(11529..12798)", "complement(join(11529..11938,12654..12798))", False),
    ("ArthCp009", "atpH", None, "complement(13262..13507)", False),
    ("ArthCp010", "atpI", None, "complement(14021..14770)", False),
    ("ArthCp011", "rps2", None, "complement(15013..15723)", False),
    ("ArthCp012", "rpoC2", None, "complement(15938..20068)", False),
    ("ArthCp013", "rpoC1", "complement(20251..23084)", "complement(join(20251..21861,22653..23084))", False),
    ("ArthCp014", "rpoB", None, "complement(23111..26329)", False),
    ("ArthCp015", "petN", None, "28089..28178", False),
    ("ArthCp016", "psbM", None, "complement(28707..28811)", False),
    ("ArthCp017", "psbD", None, "32711..33772", False),
    ("ArthCp018", "psbC", None, "33720..35141", False),
    ("ArthCp019", "psbZ", None, "35751..35939", False),
    ("ArthCp020", "rps14", None, "complement(36938..37240)", False),
    ("ArthCp021", "psaB", None, "complement(37375..39579)", False),
    ("ArthCp022", "psaA", None, "complement(39605..41857)", False),
    ("ArthCp023", "ycf3", "complement(42584..44591)",
     "complement(join(42584..42736,43524..43751,44466..44591))", False),
    ("ArthCp024", "rps4", None, "complement(45223..45828)", False),
    ("ArthCp025", "ndhJ", None, "complement(48677..49153)", False),
    ("ArthCp026", "ndhK", None, "complement(49257..49934)", False),
    ("ArthCp027", "ndhC", None, "complement(50001..50363)", False),
    ("ArthCp028", "atpE", None, "complement(52265..52663)", False),
    ("ArthCp029", "atpB", None, "complement(52660..54156)", False),
    ("ArthCp030", "rbcL", None, "54958..56397", False),
    ("ArthCp031", "accD", None, "57075..58541", False),
    ("ArthCp032", "psaI", None, "59247..59360", False),
    ("ArthCp033", "ycf4", None, "59772..60326", False),
    ("ArthCp034", "cemA", None, "60741..61430", False),
    ("ArthCp035", "petA", None, "61657..62619", False),
    ("ArthCp036", "psbJ", None, "complement(63538..63660)", False),
    ("ArthCp037", "psbL", None, "complement(63804..63920)", False),
    ("ArthCp038", "psbF", None, "complement(63942..64061)", False),
    ("ArthCp039", "psbE", None, "complement(64071..64322)", False),
    ("ArthCp040", "petL", None, "65712..65807", False),
    ("ArthCp041", "petG", None, "65998..66111", False),
    ("ArthCp042", "psaJ", None, "66929..67063", False),
    ("ArthCp043", "rpl33", None, "67488..67688", False),
    ("ArthCp044", "rps18", None, "67917..68222", False),
    ("ArthCp045", "rpl20", None, "complement(68512..68865)", False),
    ("ArthCp047", "rps12", "join(complement(69611..69724),139856..140650)",
     "join(complement(69611..69724),139856..140087,140625..140650)", True),
    ("ArthCp048", "clpP", "complement(69910..71882)",
     "complement(join(69910..70137,70653..70944,71812..71882))", False),
    ("ArthCp049", "psbB", None, "72371..73897", False),
    ("ArthCp050", "psbT", None, "74082..74183", False),
    ("ArthCp051", "psbN", None, "complement(74249..74380)", False),
    ("ArthCp052", "psbH", None, "74485..74706", False),
    ("ArthCp053", "petB", "74841..76292", "join(74841..74846,75651..76292)", False),
    ("ArthCp054", "petD", "76481..77672", "join(76481..76488,77198..77672)", False),
    ("ArthCp055", "rpoA", None, "complement(77901..78890)", False),
    ("ArthCp056", "rps11", None, "complement(78960..79376)", False),
    ("ArthCp057", "rpl36", None, "complement(79489..79602)", False),
    ("ArthCp058", "rps8", None, "complement(80068..80472)", False),
    ("ArthCp059", "rpl14", None, "complement(80696..81064)", False),
    ("ArthCp060", "rpl16", "complement(81189..82652)", "complement(join(81189..81587,82644..82652))", False),
    ("ArthCp061", "rps3", None, "complement(82826..83482)", False),
    ("ArthCp062", "rpl22", None, "complement(83467..83949)", False),
    ("ArthCp063", "rps19", None, "complement(84005..84283)", False),
    ("ArthCp064", "rpl2", "complement(84337..85843)", "complement(join(84337..84771,85454..85843))", False),
    ("ArthCp065", "rpl23", None, "complement(85862..86143)", False),
    ("ArthCp066", "ycf2", None, "86474..93358", False),
    ("ArthCp068", "ndhB", "complement(94941..97164)", "complement(join(94941..95702,96388..97164))", False),
    ("ArthCp069", "rps7", None, "complement(97478..97945)", False),
    ("ArthCp070", "ycf1", None, "109405..110436", False),
    ("ArthCp071", "ndhF", None, "complement(110398..112638)", False),
    ("ArthCp072", "rpl32", None, "113449..113607", False),
    ("ArthCp073", "ccsA", None, "114461..115447", False),
    ("ArthCp074", "ndhD", None, "complement(115665..117167)", False),
    ("ArthCp075", "psaC", None, "complement(117318..117563)", False),
    ("ArthCp076", "ndhE", None, "complement(117804..118109)", False),
    ("ArthCp077", "ndhG", None, "complement(118377..118907)", False),
    ("ArthCp078", "ndhI", None, "complement(119244..119762)", False),
    ("ArthCp079", "ndhA", "complement(119847..122009)", "complement(join(119847..120376,121457..122009))", False),
    ("ArthCp080", "ndhH", None, "complement(122011..123192)", False),
    ("ArthCp081", "rps15", None, "complement(123296..123562)", False),
    ("Arthcp087", "ycf1", None, "complement(123884..129244)", False),
    ("ArthCp088", "rps7", None, "140704..141171", False),
    ("ArthCp086", "ndhB", "141485..143708", "join(141485..142261,142947..143708)", False),
    ("ArthCp083", "ycf2", None, "complement(145291..152175)", False),
    ("ArthCp084", "rpl23", None, "152506..152787", False),
    ("ArthCp085", "rpl2", "152806..154312", "join(152806..153195,153878..154312)", False),
]


def location_lines(key, loc):
    """The key line and continuation lines of a location, broken after a
    comma as GenBank writers do (at most 79 characters a line)."""
    lines, cur = [], loc
    while len(cur) > 79 - 21:
        cut = cur.rfind(",", 0, 79 - 21) + 1
        lines.append(cur[:cut])
        cur = cur[cut:]
    lines.append(cur)
    out = ["     %-16s%s" % (key, lines[0])]
    out += [" " * 21 + x for x in lines[1:]]
    return out


def make_file():
    rnd = random.Random(932)
    seq = "".join(rnd.choice("acgt") for _ in range(LENGTH))
    out = ["LOCUS       NC_000932             %d bp    DNA     circular PLN 15-APR-2009" % LENGTH,
           "DEFINITION  Arabidopsis thaliana chloroplast: gene and CDS features of",
           "            NC_000932.1 on a random sequence.",
           "ACCESSION   NC_000932",
           "VERSION     NC_000932.1",
           "KEYWORDS    .",
           "SOURCE      chloroplast Arabidopsis thaliana (thale cress)",
           "  ORGANISM  Arabidopsis thaliana",
           "            Eukaryota; Viridiplantae; Streptophyta; Embryophyta; Tracheophyta;",
           "            Spermatophyta; Magnoliophyta; eudicotyledons; core eudicotyledons;",
           "            rosids; eurosids II; Brassicales; Brassicaceae; Arabidopsis.",
           "FEATURES             Location/Qualifiers",
           "     source          1..%d" % LENGTH,
           '                     /organism="Arabidopsis thaliana"',
           '                     /organelle="plastid:chloroplast"',
           '                     /mol_type="genomic DNA"']
    for tag, gene, gloc, cloc, trans in FEATURES:
        quals = ['                     /gene="%s"' % gene, '                     /locus_tag="%s"' % tag]
        if trans:
            quals.append("                     /trans_splicing")
        out += location_lines("gene", gloc or cloc) + quals
        out += location_lines("CDS", cloc) + quals
        out += ["                     /codon_start=1", "                     /transl_table=11"]
    with open(NAME, "w") as fh:
        fh.write("\n".join(out + origin_lines(seq)) + "\n")


def origin_lines(seq):
    """The ORIGIN block of a sequence and the closing "//"."""
    out = ["ORIGIN      "]
    for p in range(0, len(seq), 60):
        out.append("%9d %s" % (p + 1, " ".join(seq[q:q + 10] for q in range(p, min(p + 60, len(seq)), 10))))
    return out + ["//"]


def place(rec, f):
    """(lowest, highest) base of a placed CDS, 1-based, highest past the
    length across the origin; None for one with no one place."""
    n = len(rec.seq)
    circular = rec.annotations.get("topology") == "circular"
    parts = f.location.parts
    if len({p.strand for p in parts}) > 1 or "trans_splicing" in f.qualifiers:
        return None
    for p, q in zip(parts, parts[1:]):
        if p.strand == -1:
            on = q.end < p.end
            across = circular and p.start == 0 and q.end == n
        else:
            on = q.start > p.start
            across = circular and p.end == n and q.start == 0
        if not (on or across):
            return None
    groups = sorted(covered(rec, f))
    if len(groups) == 1:
        return groups[0][0] + 1, groups[0][1]
    if len(groups) != 2:
        return None
    (a0, a1), (b0, b1) = groups  # sorted: the stretch from base 1 first
    if b1 == n and a0 == 0 and a1 < b0:
        return b0 + 1, a1 + n
    return None


def strand_distances(rec, cds, placed):
    """Distance of each placed CDS (index into cds) to the previous gene
    along its strand; placed maps index to place() (None, or no entry:
    no distance)."""
    n = len(rec.seq)
    circular = rec.annotations.get("topology") == "circular"
    dist = {}
    for strand in (1, -1):
        ks = [k for k in range(len(cds)) if placed.get(k) and cds[k].location.parts[0].strand == strand]
        ks.sort(key=lambda k: (placed[k][0], placed[k][1], k))
        for j, k in enumerate(ks):
            lo, hi = placed[k]
            if strand == 1:
                dist[k] = lo - 1 if j == 0 else lo - placed[ks[j - 1]][1] - 1
            else:
                dist[k] = placed[ks[j + 1]][0] - hi - 1 if j + 1 < len(ks) else n - hi
        if circular and ks:
            if strand == 1:
                dist[ks[0]] += n - placed[ks[-1]][1]
            else:
                dist[ks[-1]] += placed[ks[0]][0] - 1
    return dist


def runs_row(series):
    """The runs-test row of a strand series (1 direct, 0 complementary)."""
    a, b = sum(series), len(series) - sum(series)
    runs = 1 + sum(series[i] != series[i - 1] for i in range(1, len(series)))
    m = a + b
    e = 2 * a * b / m + 1
    sd = math.sqrt(2 * a * b * (2 * a * b - m) / (m * m * (m - 1)))
    z = (runs - e) / sd
    p = 0.5 * math.erfc(abs(z) / math.sqrt(2))
    return "R\t%d\t%d\t%d\t%.4f\t%.4f\t%.4f\t%.4f\n" % (a, b, runs, e, sd, z, p)


def genes_table():
    rec = SeqIO.read(NAME, "genbank")
    cds = [f for f in rec.features if f.type == "CDS"]
    dist = strand_distances(rec, cds, {k: place(rec, f) for k, f in enumerate(cds)})
    with open(NAME + ".genes.tsv", "w") as out:
        out.write("# length, start codon, stop codon, distance to the previous gene of each CDS in file order "
                  "(make_nc000932_fixture.py, Biopython)\n")
        for k, f in enumerate(cds):
            s = str(f.extract(rec.seq)).upper().replace("T", "U")
            out.write("%d\t%s\t%s\t%s\n" % (len(s), s[:3], s[-3:], dist[k] if k in dist else "Trans-spl."))
        out.write("# distance, count, proportion\n")
        cnt = Counter(dist.values())
        for d in sorted(cnt):
            out.write("D\t%d\t%d\t%.5f\n" % (d, cnt[d], cnt[d] / len(dist)))
        series = [1 if f.location.parts[0].strand == 1 else 0 for f in cds
                  if len({p.strand for p in f.location.parts}) == 1]
        out.write("# W, C, runs, expected runs, SD, Z, P\n")
        out.write(runs_row(series))
    print(len(cds), "CDS;", len(dist), "with a distance")


if __name__ == "__main__":
    make_file()
    between_table(NAME)
    genes_table()
