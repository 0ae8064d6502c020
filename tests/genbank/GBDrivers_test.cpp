// Drivers over a small file made here: whole sequences, stretches between
// features, the three exon sets with name prefixes, and damaged records
// that are reported while the walk goes on.
#include "genbank/GBDrivers.h"
#include "genbank/GBIndex.h"
#include "seqdata/SeqUtil.h"

#include "TestSupport.h"

#include "GBTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

std::string Record(const std::string &name, const std::string &features, const std::string &seq,
                   const std::string &organism = "Homo sapiens", const std::string &unit = "bp") {
  std::string r = "LOCUS       " + name + "     " + std::to_string(seq.size()) + " " + unit +
                  "    DNA     linear   PRI 01-JAN-2000\nDEFINITION  x.\nACCESSION   " + name +
                  "\nSOURCE      x\n  ORGANISM  " + organism + "\n            Eukaryota.\n"
                  "FEATURES             Location/Qualifiers\n" + features + "ORIGIN\n";
  for (std::size_t p = 0; p < seq.size(); p += 60) {
    char num[16];
    std::snprintf(num, sizeof num, "%9zu", p + 1);
    r += num;
    for (std::size_t q = p; q < std::min(seq.size(), p + 60); q += 10) r += " " + seq.substr(q, 10);
    r += "\n";
  }
  return r + "//\n";
}

std::string Bases(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back("acgt"[(i * 5 + i / 7) % 4]);
  return s;
}

class Drivers : public ::testing::Test {
protected:
  GBIndexData Index(const std::string &text) {
    const std::string path = dir_.Write("f.gb", text);
    GBIndexData idx;
    std::int64_t len = 0;
    bool circ = false;
    EXPECT_TRUE(mGB::IndexGBFile(path, idx, nullptr, len, circ));
    return idx;
  }
  TestSupport::ScratchDir dir_;
};

// Whole sequences come in upper case with U; every ambiguity code and N
// stays as the record has it, for the registration's question on
// unresolved bases to settle (they were '?' before it was asked).
TEST_F(Drivers, WholeSequencesMapLettersByUnit) {
  const auto idx = Index(Record("N1", "", "acgtnrykmswbdhvu") + Record("N2", "", "ACGTNRYKMSWBDHVU") +
                         Record("P1", "", "mkvl", "Homo sapiens", "aa"));
  SeqData out;
  GBReport report;
  mGB::ExtractWholeSeqs({idx, nullptr, &report}, out, 2);
  ASSERT_EQ(out.lNumSeq, 3);
  EXPECT_EQ(out.sSeq[0], "ACGUNRYKMSWBDHVU");
  EXPECT_EQ(out.sSeq[1], "ACGUNRYKMSWBDHVU"); // capitals as written by some tools
  EXPECT_EQ(out.sSeq[2], "MKVL");
  EXPECT_EQ(out.sSeqName[0], "N1_Homo_sapiens");
}

TEST_F(Drivers, StretchesBetweenFeatures) {
  const std::string seq = Bases(5000);
  const std::string feats = "     CDS             200..800\n     CDS             complement(850..2000)\n"
                            "     CDS             <2100..2200\n";
  const auto idx = Index(Record("B1", feats, seq) + Record("B2", "     gene            1..10\n", Bases(300)));
  SeqData out;
  mGB::ExtractBetweenFeatures({idx, nullptr, nullptr}, 99, out, mGB::kKeyCDS);
  ASSERT_EQ(out.lNumSeq, 3);
  EXPECT_EQ(out.sSeqName[0], "B1_1_199");
  EXPECT_EQ(out.sSeq[0], seq.substr(0, 199));
  // The gap 801..849 (49 bases) is too short; 2001..2099 has the 99 asked
  // for. The partial CDS bounds the stretches as far as it reaches.
  EXPECT_EQ(out.sSeqName[1], "B1_2001_2099");
  EXPECT_EQ(out.sSeqName[2], "B1_2201_5000");
}

// The stretches between the CDS of plastid-like records, against the gaps
// between Biopython's feature locations (make_between_fixture.py): a minus
// strand join written downwards, rps12 trans-spliced over both strands and
// over the minus strand against the coordinates, nested, overlapping,
// partial and out-of-order CDS, and CDS across the origin of circular
// records (written as a join and as one backwards range). With a minimum
// length only the stretches that long or longer are given (PLAST001 has
// gaps of 300 and 299 bases); the table's last column is the length each
// is judged by, for the two ends of the stretch across the origin of a
// circular record the two together (NC_000932: 1..382 and 154313..154478,
// 548 bases).
TEST_F(Drivers, StretchesBetweenFeaturesEqualBiopythonsGaps) {
  for (const char *file : {"plastid_between.gb", "circular_mixed.gb", "nc000932_features.gb"}) {
    SCOPED_TRACE(file);
    GBIndexData idx;
    std::int64_t len = 0;
    bool circ = false;
    ASSERT_TRUE(mGB::IndexGBFile(GBTest::kData + file, idx, nullptr, len, circ));
    const auto rows = GBTest::ReadTsv(GBTest::kData + file + ".between.tsv", 5);
    ASSERT_FALSE(rows.empty());
    for (const std::int64_t lMin : {1, 300, 383, 548, 549}) {
      SCOPED_TRACE(lMin);
      std::vector<std::string> wantName, wantSeq;
      for (const auto &r : rows)
        if (std::stoll(r[4]) >= lMin) {
          wantName.push_back(r[0] + "_" + r[1] + "_" + r[2]);
          wantSeq.push_back(r[3]);
        }
      SeqData out;
      GBReport report;
      mGB::ExtractBetweenFeatures({idx, nullptr, &report}, lMin, out, mGB::kKeyCDS);
      EXPECT_EQ(out.sSeqName, wantName);
      ASSERT_EQ(out.lNumSeq, static_cast<std::int32_t>(wantSeq.size()));
      for (std::size_t k = 0; k < wantSeq.size(); ++k) EXPECT_EQ(GBTest::Dna(out.sSeq[k]), wantSeq[k]) << wantName[k];
    }
  }
}

// The stretch across the origin of a circular record is kept or left out
// whole; on a linear record its two ends are two stretches.
TEST_F(Drivers, StretchAcrossTheOriginIsJudgedWhole) {
  const std::string seq = Bases(3000);
  const std::string feats = "     CDS             201..1000\n     CDS             complement(1201..2800)\n";
  std::string circular = Record("R1", feats, seq);
  circular.replace(circular.find("linear  "), 8, "circular");
  const auto idx = Index(circular + Record("R2", feats, seq));
  struct Case {
    std::int64_t lMin;
    std::vector<std::string> names;
  } cases[] = {
      {150, {"R1_1_200", "R1_1001_1200", "R1_2801_3000", "R2_1_200", "R2_1001_1200", "R2_2801_3000"}},
      {201, {"R1_1_200", "R1_2801_3000"}},
      {400, {"R1_1_200", "R1_2801_3000"}},
      {401, {}},
  };
  for (const auto &c : cases) {
    SeqData out;
    mGB::ExtractBetweenFeatures({idx, nullptr, nullptr}, c.lMin, out, mGB::kKeyCDS);
    EXPECT_EQ(out.sSeqName, c.names) << c.lMin;
  }
}

TEST_F(Drivers, ExonSetsWithPrefixAndDamagedRecordsReported) {
  const std::string seq = Bases(600);
  const std::string feats = "     CDS             join(1..10,20..30)\n                     /gene=\"X\"\n"
                            "     CDS             complement(join(100..110,200..210,300..310))\n"
                            "                     /gene=\"Y\"\n     CDS             400..450\n"
                            "                     /gene=\"Z\"\n     CDS             <460..470\n";
  std::string damaged = Record("BAD", feats, seq);
  damaged.replace(damaged.find("ORIGIN"), 6, "ORIGIX");
  const auto idx = Index(Record("AB000001", feats, seq) + damaged + Record("AB000002", feats, seq));
  SeqData first, middle, last, single;
  GBReport report;
  mGB::Naming nm;
  nm.IncludeLOCUS1SpName2Both3 = 3;
  mGB::ExtractAll3ExonSets({idx, nullptr, &report}, first, middle, last, single, mGB::kKeyCDS, nm);
  ASSERT_EQ(first.lNumSeq, 4);
  ASSERT_EQ(middle.lNumSeq, 2);
  ASSERT_EQ(last.lNumSeq, 4);
  ASSERT_EQ(single.lNumSeq, 2);
  EXPECT_EQ(last.sSeqName[0], "AB000001_Homo_sapiens_X");
  EXPECT_EQ(first.sSeqName[3], "AB000002_Homo_sapiens_Y");
  ASSERT_EQ(report.sLines.size(), 1u);
  EXPECT_NE(report.sLines[0].find("LOCUS BAD: the record has no ORIGIN line"), std::string::npos);
}

} // namespace

namespace {

// Ends and end parts of a trans-spliced CDS in transcript order, and the
// stretch it covers between features.
TEST_F(Drivers, EndsOfAFeatureOfBothStrands) {
  const std::string seq = Bases(1000);
  const std::string feats = "     CDS             join(complement(901..950),101..160,201..226)\n"
                            "                     /gene=\"rps12\"\n     CDS             400..600\n";
  const auto idx = Index(Record("T1", feats, seq));
  GBReport report;
  const mGB::WalkContext w{idx, nullptr, &report};
  SeqData first, last, up, down, between;
  mGB::ExtractFirstExons(w, first, mGB::kKeyCDS, true, true);
  mGB::ExtractLastExons(w, last, mGB::kKeyCDS, true, true);
  ASSERT_EQ(first.lNumSeq, 1);
  EXPECT_EQ(first.sSeqName[0], "rps12|C901");
  EXPECT_EQ(last.sSeqName[0], "rps12|201");
  mGB::ExtractUpstreamOfCDS(w, up, mGB::kKeyCDS, 20, true);
  mGB::ExtractDownstreamOfCDS(w, down, mGB::kKeyCDS, 20, true);
  ASSERT_EQ(up.lNumSeq, 2);
  // Upstream of the 5' end at 950 on the minus strand: 951..970, turned.
  EXPECT_EQ(up.sSeqName[0], "rps12|C950");
  EXPECT_EQ(GBTest::Dna(up.sSeq[0]), GBTest::Dna(SeqUtil::GetRevComp(seq.substr(950, 20))));
  EXPECT_EQ(down.sSeqName[0], "rps12|226");
  EXPECT_EQ(down.sSeq[0], seq.substr(226, 20));
  // Between features, the trans-spliced CDS covers 101..950, the CDS at
  // 400..600 included.
  mGB::ExtractBetweenFeatures(w, 10, between, mGB::kKeyCDS);
  EXPECT_EQ(between.sSeqName, (std::vector<std::string>{"T1_1_100", "T1_951_1000"}));
  EXPECT_TRUE(report.sLines.empty()) << report.Text();
}

// A protein record's CDS gives residue positions: it is refused with a
// reason, never cut and returned as a coding sequence.
TEST_F(Drivers, ProteinRecordsAreRefusedWithAReason) {
  const std::string feats = "     Protein         1..40\n                     /product=\"p53\"\n"
                            "     CDS             1..40\n                     /gene=\"TP53\"\n"
                            "                     /coded_by=\"NM_000546.6:203..325\"\n";
  const auto idx = Index(Record("NP_000537", feats, std::string(40, 'm'), "Homo sapiens", "aa") +
                         Record("N1", "     CDS             1..9\n", Bases(30)));
  SeqData out;
  GBReport report;
  std::string notes;
  mGB::ExtractFeatureSeqs({idx, nullptr, &report}, out, mGB::kKeyCDS, false, mGB::Naming{}, notes, 0);
  ASSERT_EQ(out.lNumSeq, 1);
  EXPECT_EQ(out.sSeq[0], Bases(30).substr(0, 9));
  ASSERT_EQ(report.sLines.size(), 1u);
  EXPECT_EQ(report.sLines[0], "LOCUS NP_000537 is a protein (GenPept) record: its CDS features give residue positions, "
                              "not nucleotides, and are left out. Open the nucleotide record named in its /coded_by "
                              "qualifier instead.");
}

// A CDS whose location is refused is named in its report line by the
// qualifiers the other notes name features by (/locus_tag first, blanks as
// "_"), on every road that cuts pieces out of CDSs; one without any such
// qualifier is left unnamed.
TEST_F(Drivers, RefusedLocationsAreNamedOnEveryExtraction) {
  const std::string feats = "     CDS             join(10..30,AB000001.1:7..9)\n                     /gene=\"rem\"\n"
                            "                     /locus_tag=\"TAG_1\"\n"
                            "     CDS             complement(XY000002:1..50)\n"
                            "                     /product=\"membrane protein\"\n"
                            "     CDS             ZZ000003.2:5..8\n                     /codon_start=1\n"
                            "     CDS             join(100..150,200..260)\n                     /gene=\"kept\"\n";
  const auto idx = Index(Record("R1", feats, Bases(400)));
  const std::vector<std::string> want = {
      "LOCUS R1: CDS TAG_1 left out: the location join(10..30,AB000001.1:7..9) refers to another entry "
      "(AB000001.1), which is not followed.",
      "LOCUS R1: CDS membrane_protein left out: the location complement(XY000002:1..50) refers to another entry "
      "(XY000002), which is not followed.",
      "LOCUS R1: CDS left out: the location ZZ000003.2:5..8 refers to another entry (ZZ000003.2), which is not "
      "followed."};
  const mGB::Naming nm;
  SeqData o, d, a, l; // what the roads cut is tested elsewhere
  std::string notes;
  using W = const mGB::WalkContext &;
  const std::vector<std::pair<const char *, std::function<void(W)>>> roads = {
      {"CDS", [&](W w) { mGB::ExtractFeatureSeqs(w, o, mGB::kKeyCDS, true, nm, notes, 0); }},
      {"CDS with flanks", [&](W w) { mGB::ExtractFeatureSeqs(w, o, mGB::kKeyCDS, false, nm, notes, 20); }},
      {"exons", [&](W w) { mGB::ExtractCDSExons(w, o, mGB::kKeyCDS, false, nm); }},
      {"first exons", [&](W w) { mGB::ExtractFirstExons(w, o, mGB::kKeyCDS, false, false); }},
      {"middle exons", [&](W w) { mGB::ExtractMiddleExons(w, o, mGB::kKeyCDS, false); }},
      {"three exon sets", [&](W w) { mGB::ExtractAll3ExonSets(w, o, d, a, l, mGB::kKeyCDS, nm); }},
      {"introns", [&](W w) { mGB::ExtractCDSIntrons(w, o, mGB::kKeyCDS, nm); }},
      {"exon-intron junctions", [&](W w) { mGB::ExtractExonIntronJunctions(w, d, a, 5, 5, mGB::kKeyCDS, nm); }},
      {"exon-exon junctions", [&](W w) { mGB::ExtractExonExonJunctions(w, o, 5, 5, mGB::kKeyCDS, nm, false); }},
      {"upstream", [&](W w) { mGB::ExtractUpstreamOfCDS(w, o, mGB::kKeyCDS, 20, false); }},
      {"downstream", [&](W w) { mGB::ExtractDownstreamOfCDS(w, o, mGB::kKeyCDS, 20, false); }},
      {"between", [&](W w) { mGB::ExtractBetweenFeatures(w, 10, o, mGB::kKeyCDS); }},
  };
  for (const auto &[name, run] : roads) {
    GBReport report;
    run({idx, nullptr, &report});
    EXPECT_EQ(report.sLines, want) << name;
  }
}

// The extraction knows which records are circular: a CDS that runs across
// the origin of a circular record gets no overlap note; the same join on a
// linear record does.
TEST_F(Drivers, OriginOfACircularRecordIsNoOverlap) {
  const std::string feats = "     CDS             join(571..600,1..30)\n                     /gene=\"cox\"\n";
  std::string circ = Record("C1", feats, Bases(600));
  circ.replace(circ.find("linear  "), 8, "circular");
  const auto idx = Index(circ + Record("L1", feats, Bases(600)));
  mGB::Naming nm;
  nm.iLabelCode = 0;
  SeqData out;
  std::string notes;
  mGB::ExtractFeatureSeqs({idx, nullptr, nullptr}, out, mGB::kKeyCDS, false, nm, notes, 0);
  ASSERT_EQ(out.lNumSeq, 2);
  EXPECT_EQ(out.sSeq[0], Bases(600).substr(570) + Bases(600).substr(0, 30));
  EXPECT_EQ(notes, "Gene cox: X1..X2,X3..X4 with X3 < X2 (could occur with a circular genome or with a -1 "
                   "frameshift)\r\n"); // the linear record's only
}

} // namespace

namespace {

// Six isoforms of one gene share their first and last base: with location
// IDs their names still tell them apart, by /protein_id or else by their
// parts; without location IDs names stay as chosen.
TEST(IsoformNames, LocationIDsTellIsoformsApart) {
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  ASSERT_TRUE(mGB::IndexGBFile(GBTest::kData + "isoforms.gb", idx, nullptr, len, circ));
  mGB::Naming nm;
  nm.iLabelCode = 0; // /gene=
  nm.bIncludeLocationID = true;
  SeqData out;
  std::string notes;
  mGB::ExtractFeatureSeqs({idx, nullptr, nullptr}, out, mGB::kKeyCDS, false, nm, notes, 0);
  ASSERT_EQ(out.lNumSeq, 11);
  const std::vector<std::string> isoforms(out.sSeqName.begin() + 5, out.sSeqName.end());
  EXPECT_EQ(isoforms, (std::vector<std::string>{
                          "ZK637.8|3001_6000|NP_001020001.1", "ZK637.8|3001_6000|NP_001020002.1",
                          "ZK637.8|3001_6000|NP_001020003.1", "ZK637.8|3001_6000|NP_001020004.1",
                          "ZK637.8|3001_6000|3001_3120+3301_3420+3701_3820+5801_6000",
                          "ZK637.8|3001_6000|3001_3120+3501_3620+3701_3820+5801_6000"}));
  // Names that were apart already are left alone.
  EXPECT_EQ(out.sSeqName[1], "mB|531_870");
  EXPECT_EQ(out.sSeqName[2], "mC|C1031_1270");
  nm.bIncludeLocationID = false;
  SeqData plain;
  mGB::ExtractFeatureSeqs({idx, nullptr, nullptr}, plain, mGB::kKeyCDS, false, nm, notes, 0);
  EXPECT_EQ(plain.sSeqName[10], "ZK637.8");
}

} // namespace

namespace {

// Upstream and downstream of CDS and CDS with flanks, on a record with
// partial CDSs and CDSs too near its ends, against the pieces Biopython
// cuts (tests/data/genbank/make_fixtures.py, make_flanks). Every CDS that
// gives no piece is named in the report, as the refused locations are (the
// first of its /locus_tag, /gene, /product, /note, /protein_id, and its
// location as written), with the reason: a partial end, or a flank that
// would run past an end of the record.
TEST(Flanks, EveryCDSLeftOutIsNamedWithTheReason) {
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  ASSERT_TRUE(mGB::IndexGBFile(GBTest::kData + "flanks.gb", idx, nullptr, len, circ));
  const auto rows = GBTest::ReadTsv(GBTest::kData + "flanks.gb.pieces.tsv", 5);
  using W = const mGB::WalkContext &;
  const struct {
    const char *kind;
    std::function<void(W, SeqData &)> run;
  } roads[] = {
      {"up", [](W w, SeqData &o) { mGB::ExtractUpstreamOfCDS(w, o, mGB::kKeyCDS, 50, true); }},
      {"down", [](W w, SeqData &o) { mGB::ExtractDownstreamOfCDS(w, o, mGB::kKeyCDS, 50, true); }},
      {"flank20",
       [](W w, SeqData &o) {
         std::string notes;
         mGB::ExtractFeatureSeqs(w, o, mGB::kKeyCDS, false, mGB::Naming{}, notes, 20);
       }},
  };
  // What each reason reads like, by road; a flank upstream or downstream
  // that would run past an end names the end's position (row[4]).
  const std::map<std::string, std::string> kWhy = {
      {"up partial", " is partial at its 5' end, so where its upstream sequence begins is not known; left out."},
      {"down partial", " is partial at its 3' end, so where its downstream sequence begins is not known; left out."},
      {"flank20 partial", " is partial, so where its flanks begin is not known; left out."},
      {"flank20 start", ": its 20 flanking bases run past the start of the sequence of 1500 bases; left out."},
      {"flank20 end", ": its 20 flanking bases run past the end of the sequence of 1500 bases; left out."},
  };
  const auto Why = [&](const std::string &kind, const std::vector<std::string> &row) {
    if (row[3] == "partial" || kind == "flank20") return kWhy.at(kind + " " + row[3]);
    return ": the 50 bases " + std::string(kind == "up" ? "upstream of its 5'" : "downstream of its 3'") +
           " end at " + row[4] + " run past the " + row[3] + " of the sequence of 1500 bases; left out.";
  };
  for (const auto &r : roads) {
    SCOPED_TRACE(r.kind);
    std::map<std::string, std::string> want;
    std::vector<std::string> wantLines;
    for (const auto &row : rows) {
      if (row[0] == r.kind) want[row[1]] = row[2];
      if (row[0] == std::string("refused-") + r.kind)
        wantLines.push_back("LOCUS FLANK1: CDS " + (row[1].empty() ? "" : row[1] + " ") + "(" + row[2] + ")" +
                            Why(r.kind, row));
    }
    ASSERT_FALSE(wantLines.empty());
    SeqData out;
    GBReport report;
    r.run({idx, nullptr, &report}, out);
    std::map<std::string, std::string> got;
    for (std::int32_t k = 0; k < out.lNumSeq; ++k) got[out.sSeqName[k]] = GBTest::Dna(out.sSeq[k]);
    EXPECT_EQ(got, want);
    EXPECT_EQ(report.sLines, wantLines);
  }
}

} // namespace

namespace {

// Every road names its pieces by the feature's own qualifiers, as
// Biopython reads them (tests/data/genbank/make_names_fixture.py): the
// chosen one, else the first found of the others, else the record name and
// a running number; never a later feature's qualifier (CDS without /gene
// ahead of CDS with one, no gene feature between them), nor one written
// inside a quoted /note.
TEST(Names, EveryRoadNamesByTheFeaturesOwnQualifiers) {
  GBIndexData idx;
  std::int64_t len = 0;
  bool circ = false;
  ASSERT_TRUE(mGB::IndexGBFile(GBTest::kData + "names.gb", idx, nullptr, len, circ));
  using W = const mGB::WalkContext &;
  const std::map<std::string, std::function<void(W, SeqData &, const mGB::Naming &)>> roads = {
      {"cds", [](W w, SeqData &o, const mGB::Naming &nm) {
         std::string notes;
         mGB::ExtractFeatureSeqs(w, o, mGB::kKeyCDS, false, nm, notes, 0);
       }},
      {"rrna", [](W w, SeqData &o, const mGB::Naming &nm) {
         std::string notes;
         mGB::ExtractFeatureSeqs(w, o, mGB::kKeyrRNA, false, nm, notes, 0);
       }},
      {"trna", [](W w, SeqData &o, const mGB::Naming &nm) {
         std::string notes;
         mGB::ExtractFeatureSeqs(w, o, mGB::kKeytRNA, false, nm, notes, 0);
       }},
      {"mrna", [](W w, SeqData &o, const mGB::Naming &nm) {
         std::string notes;
         mGB::ExtractFeatureSeqs(w, o, mGB::kKeymRNA, false, nm, notes, 0);
       }},
      {"exon", [](W w, SeqData &o, const mGB::Naming &nm) { mGB::ExtractCDSExons(w, o, mGB::kKeyCDS, false, nm); }},
      {"intron", [](W w, SeqData &o, const mGB::Naming &nm) { mGB::ExtractCDSIntrons(w, o, mGB::kKeyCDS, nm); }},
      {"first", [](W w, SeqData &o, const mGB::Naming &) { mGB::ExtractFirstExons(w, o, mGB::kKeyCDS, false, false); }},
      {"up", [](W w, SeqData &o, const mGB::Naming &) { mGB::ExtractUpstreamOfCDS(w, o, mGB::kKeyCDS, 20, false); }},
      {"down", [](W w, SeqData &o, const mGB::Naming &) { mGB::ExtractDownstreamOfCDS(w, o, mGB::kKeyCDS, 20, false); }},
  };
  const auto rows = GBTest::ReadTsv(GBTest::kData + "names.gb.names.tsv");
  ASSERT_EQ(rows.size(), 25u);
  for (const auto &row : rows) {
    SCOPED_TRACE(row[0] + " " + row[1]);
    mGB::Naming nm;
    nm.iLabelCode = static_cast<std::uint8_t>(std::stoi(row[1]));
    SeqData out;
    GBReport report;
    roads.at(row[0])({idx, nullptr, &report}, out, nm);
    const std::vector<std::string> want(row.begin() + 2, row.end());
    EXPECT_EQ(std::vector<std::string>(out.sSeqName.begin(), out.sSeqName.begin() + out.lNumSeq), want);
    EXPECT_TRUE(report.sLines.empty());
  }
}

// Names that several pieces share are told, with their counts, and how to
// tell them apart where the dialog offers it.
TEST(Names, SharedNamesAreToldWithTheirCounts) {
  SeqData d;
  d.sSeqName = {"cat", "bla", "cat", "x", "bla", "cat"};
  d.lNumSeq = 6;
  EXPECT_EQ(mGB::SharedNamesNote(d, "", true),
            "Names shared by several pieces: cat (3 pieces), bla (2 pieces). Many analyses need every sequence to "
            "have a name of its own; tick \"Include Location ID\" in the Process GenBank File dialog to tell them "
            "apart.");
  EXPECT_EQ(mGB::SharedNamesNote(d, "middle exons", false),
            "Names shared by several pieces of the middle exons: cat (3 pieces), bla (2 pieces). Many analyses need "
            "every sequence to have a name of its own.");
  d.sSeqName.clear();
  for (int k = 0; k < 12; ++k) d.sSeqName.insert(d.sSeqName.end(), 2, "g" + std::to_string(k));
  d.lNumSeq = 24;
  const std::string s = mGB::SharedNamesNote(d, "", false);
  EXPECT_NE(s.find("g9 (2 pieces), and 2 more names."), std::string::npos) << s;
  EXPECT_EQ(s.find("g10"), std::string::npos) << s;
  d.sSeqName = {"a", "b"};
  d.lNumSeq = 2;
  EXPECT_EQ(mGB::SharedNamesNote(d, "", true), "");
}

} // namespace
