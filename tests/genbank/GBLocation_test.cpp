// Feature locations, labels and the per-feature cuts on small records made
// here, with the cases that matter at feature ends.
#include "genbank/GBExtract.h"
#include "genbank/GBFeatureList.h"
#include "genbank/GBLabel.h"
#include "genbank/GBLocation.h"
#include "seqdata/SeqUtil.h"

#include <gtest/gtest.h>

namespace {

FeatureLoc Loc(const std::string &text, const std::string &label = "abc") {
  FeatureLoc f;
  std::string why;
  EXPECT_TRUE(mGB::ParseLocationText(text, f, why)) << text << ": " << why;
  f.sLabel = label;
  return f;
}

TEST(LocationParsing, FormsPartsAndMarks) {
  struct Case {
    const char *text;
    bool bMinus, bPartial, bPartialEnd;
    std::vector<std::int64_t> from, to;
  } cases[] = {
      {"join(1..100,200..300)", false, false, false, {1, 200}, {100, 300}},
      {"complement(join(1..100,200..300))", true, false, false, {1, 200}, {100, 300}},
      {"join(complement(200..300),complement(1..100))", true, false, false, {1, 200}, {100, 300}},
      {"join(1..100,150,200..300)", false, false, false, {1, 150, 200}, {100, 150, 300}},
      {"order(1..10,20..30)", false, false, false, {1, 20}, {10, 30}},
      {"<1..>300", false, true, false, {1}, {300}},
      {"join(<1..100,200..>300)", false, true, true, {1, 200}, {100, 300}},
      {"complement(467)", true, false, false, {467}, {467}},
  };
  for (const auto &c : cases) {
    const FeatureLoc f = Loc(c.text);
    EXPECT_EQ(f.bComplement, c.bMinus) << c.text;
    EXPECT_EQ(f.bPartial, c.bPartial) << c.text;
    EXPECT_EQ(f.bPartialEnd, c.bPartialEnd) << c.text;
    EXPECT_EQ(f.lFrom, c.from) << c.text;
    EXPECT_EQ(f.lTo, c.to) << c.text;
    EXPECT_EQ(f.iNumPart, static_cast<int>(c.from.size()));
  }
}

TEST(LocationParsing, RefusedWithAReason) {
  struct Case {
    const char *text, *why;
  } cases[] = {
      {"join(AB123456.1:1..100,200..300)", "refers to another entry (AB123456.1)"},
      {"J01234.1:100..200", "refers to another entry"},
      {"123^124", "site between two bases"},
      {"238..50", "runs backwards (238..50) on a linear sequence"},
      {"gap(100)", "not a stretch of this sequence"},
      {"join(1..10,20..30", "unreadable"},
      {"102.110", "one base of a range"},
  };
  for (const auto &c : cases) {
    FeatureLoc f;
    std::string why;
    EXPECT_FALSE(mGB::ParseLocationText(c.text, f, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
}

// Trans-spliced genes (parts on both strands, transcript order kept) and
// ranges across the origin of a circular sequence, as Biopython reads them.
TEST(LocationParsing, BothStrandsAndTheOrigin) {
  struct Case {
    const char *text;
    std::int64_t lCircular;
    bool bMixed, bComplement;
    std::vector<std::int64_t> from, to;
    std::vector<bool> minus;
  } cases[] = {
      {"join(complement(69611..69724),139856..140087,140625..140650)", 0, true, false, {69611, 139856, 140625},
       {69724, 140087, 140650}, {true, false, false}},
      {"complement(join(complement(1..10),20..30))", 0, true, false, {20, 1}, {30, 10}, {true, false}},
      {"238..50", 300, false, false, {238, 1}, {300, 50}, {false, false}},
      {"complement(238..50)", 300, false, true, {238, 1}, {300, 50}, {true, true}},
      {"join(280..300,1..50)", 300, false, false, {280, 1}, {300, 50}, {false, false}},
      {"join(complement(280..20),100..120)", 300, true, false, {1, 280, 100}, {20, 300, 120}, {true, true, false}},
  };
  for (const auto &c : cases) {
    FeatureLoc f;
    std::string why;
    ASSERT_TRUE(mGB::ParseLocationText(c.text, f, why, c.lCircular)) << c.text << ": " << why;
    EXPECT_EQ(f.bMixedStrand, c.bMixed) << c.text;
    EXPECT_EQ(f.bComplement, c.bComplement) << c.text;
    EXPECT_EQ(f.lFrom, c.from) << c.text;
    EXPECT_EQ(f.lTo, c.to) << c.text;
    EXPECT_EQ(f.bPartMinus, c.minus) << c.text;
  }
  // Beyond the circle's end it is no wrap.
  FeatureLoc f;
  std::string why;
  EXPECT_FALSE(mGB::ParseLocationText("400..50", f, why, 300));
  EXPECT_NE(why.find("runs backwards (400..50)"), std::string::npos) << why;
}

// Where a feature lies: the bases its parts cover, once across the origin
// of a circular record; none for a trans-spliced gene (parts on both
// strands, out of order along the strand, or marked /trans_splicing).
TEST(FeaturePlaces, CoveredBasesAcrossTheOriginAndTransSplicedGenes) {
  struct Case {
    const char *text;
    std::int64_t lCircular; // 0: linear
    bool bTransSplicing;
    bool bPlaced, bMixed, bMinus;
    std::int64_t lFrom, lTo;
  } cases[] = {
      {"1..300", 0, false, true, false, false, 1, 300},
      {"join(1..100,200..300)", 0, false, true, false, false, 1, 300},
      {"complement(join(1..100,200..300))", 0, false, true, false, true, 1, 300},
      {"join(complement(200..300),complement(1..100))", 0, false, true, false, true, 1, 300},
      {"join(100..200,200..500)", 0, false, true, false, false, 100, 500},
      {"join(1..100,200..300)", 0, true, false, false, false, 0, 0},
      // In transcript order a later part lies behind an earlier one.
      {"join(201..300,1..100)", 0, false, false, false, false, 0, 0},
      {"complement(join(2201..2400,1801..1900))", 0, false, false, false, true, 0, 0},
      {"join(complement(4001..4114),complement(4701..4932),complement(5001..5026))", 0, false, false, false, true, 0,
       0},
      {"complement(join(97999..98024,98562..98793,69611..69724))", 154478, false, false, false, true, 0, 0},
      {"join(complement(69611..69724),139856..140087,140625..140650)", 154478, false, false, true, false, 0, 0},
      // Across the origin: the first base near the end, the last near the
      // start; only on a circular record, and not round onto itself.
      {"join(5901..6000,1..60)", 6000, false, true, false, false, 5901, 60},
      {"join(5901..5950,5971..6000,1..60,81..100)", 6000, false, true, false, false, 5901, 100},
      {"complement(join(5901..6000,1..60))", 6000, false, true, false, true, 5901, 60},
      {"complement(2951..30)", 3000, false, true, false, true, 2951, 30},
      {"join(5901..6000,1..60)", 0, false, false, false, false, 0, 0},
      {"join(100..6000,1..200)", 6000, false, false, false, false, 0, 0},
  };
  for (const auto &c : cases) {
    FeatureLoc f;
    std::string why;
    ASSERT_TRUE(mGB::ParseLocationText(c.text, f, why, c.lCircular)) << c.text << ": " << why;
    const std::int64_t lLen = c.lCircular > 0 ? c.lCircular : 200000;
    const FeaturePlace p = mGB::PlaceFeature(f, lLen, c.lCircular > 0, c.bTransSplicing);
    EXPECT_EQ(p.bPlaced, c.bPlaced) << c.text;
    EXPECT_EQ(p.bMixedStrand, c.bMixed) << c.text;
    if (!c.bMixed) EXPECT_EQ(p.bMinus, c.bMinus) << c.text;
    if (c.bPlaced) {
      EXPECT_EQ(p.lFrom, c.lFrom) << c.text;
      EXPECT_EQ(p.lTo, c.lTo) << c.text;
    }
  }
}

// /trans_splicing is a qualifier without a value, on a line of its own
// among the feature's own qualifier lines; with an empty value (as
// Biopython writes it) it is the same qualifier. A line of a quoted value
// that opens with the name is no qualifier.
TEST(FeatureLabels, FlagQualifierOnALineOfItsOwn) {
  const std::string ft = "     CDS             1..10\n"
                         "                     /gene=\"rps12\"\n"
                         "                     /trans_splicing\n"
                         "     CDS             20..30\n"
                         "                     /note=\"see /trans_splicing\n"
                         "                     /trans_splicing_x\"\n"
                         "     CDS             40..50\r\n"
                         "                     /trans_splicing \r\n"
                         "     CDS             60..70\r\n"
                         "                     /trans_splicing=\"\"\r\n"
                         "     CDS             80..90\n"
                         "                     /note=\"a \"\"quoted\"\" word, then\n"
                         "                     /trans_splicing of it\"\n";
  const std::size_t q1 = ft.find("/gene"), q2 = ft.find("/note"), q3 = ft.rfind("/trans_splicing "),
                    q4 = ft.find("/trans_splicing=\"\""), q5 = ft.rfind("/note");
  EXPECT_TRUE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(q1 - 21), "/trans_splicing"));
  EXPECT_FALSE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(q2 - 21), "/trans_splicing"));
  EXPECT_TRUE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(q3 - 21), "/trans_splicing"));
  EXPECT_TRUE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(q4 - 21), "/trans_splicing"));
  EXPECT_FALSE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(q5 - 21), "/trans_splicing"));
  EXPECT_FALSE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(q4 - 21), "/trans"));
  // A feature without qualifiers (its qualifiers would begin where the
  // next feature does) does not borrow the next one's.
  EXPECT_FALSE(mGB::HasOwnFlag(ft, static_cast<std::int64_t>(ft.find("     CDS             40")), "/trans_splicing"));
}

TEST(LocationParsing, ContinuationLinesWithEitherLineBreak) {
  for (const std::string lb : {"\n", "\r\n"}) {
    const std::string ft = "FEATURES             Location/Qualifiers" + lb +
                           "     CDS             complement(join(1..100,200..300," + lb +
                           "                     400..500))" + lb + "                     /gene=\"x y\"" + lb;
    std::int64_t resume = 0;
    const std::size_t key = ft.find("     CDS");
    EXPECT_EQ(mGB::LocationText(ft, static_cast<std::int64_t>(key), resume),
              "complement(join(1..100,200..300,400..500))");
    EXPECT_EQ(ft.substr(static_cast<std::size_t>(resume), 22), "                     /");
  }
}

TEST(FeatureLabels, FirstFoundOrderAndChosenQualifier) {
  struct Case {
    std::string quals;
    int code;
    std::string label;
  } cases[] = {
      {"/gene=\"dnaA\"\n                     /locus_tag=\"b0001\"\n", 6, "b0001"},
      {"/gene_synonym=\"abc\"\n                     /product=\"x y\"\n", 6, "abc"},
      {"/product=\"DNA polymerase III, beta subunit\"\n", 1, "DNA_polymerase_III,_beta_subunit"},
      {"/note=\"tRNA-Leu; anticodon TAA\"\n", 6, "tRNA-Leu"},
      {"/protein_id=\"NP_1.1\"\n                     /product=\"p\"\n", 6, "NP_1.1"},
      // Without /locus_tag, /gene and /product the /note names the feature
      // before its /protein_id, whichever is written first, also where the
      // chosen qualifier is missing.
      {"/protein_id=\"XP_5.1\"\n                     /note=\"putative kinase\"\n", 6, "putative_kinase"},
      {"/note=\"putative kinase\"\n                     /protein_id=\"XP_5.1\"\n", 6, "putative_kinase"},
      {"/protein_id=\"XP_5.1\"\n                     /note=\"putative kinase\"\n", 0, "putative_kinase"},
      {"/protein_id=\"XP_5.1\"\n                     /note=\"\"\n", 6, "XP_5.1"},
      {"/db_xref=\"GeneID:945\"\n", 4, "945"},
      {"/db_xref=\"ASAP:ABE-0000006\"\n                     /db_xref=\"GeneID:944742\"\n", 4, "944742"},
      {"/note=\"a long note\"\n", 5, "a_long_note"},
      {"/locus_tag=\"b0002\"\n", 0, "b0002"},
      // The chosen /gene= is /gene, not a /gene_synonym written ahead of it.
      {"/gene_synonym=\"syn\"\n                     /gene=\"thrL\"\n", 0, "thrL"},
      // An empty value is none: the next in the first-found order names it.
      {"/gene=\"\"\n                     /product=\"p q\"\n", 0, "p_q"},
      {"/locus_tag=\"\"\n                     /gene=\"g\"\n", 6, "g"},
      // A value without quotes runs to the end of its line.
      {"/locus_tag=b0003\n", 6, "b0003"},
      // Qualifiers written inside a quoted value are text, also where the
      // value wraps so that they open a line.
      {"/note=\"was /locus_tag=\"\"fake1\"\" before\"\n                     /product=\"real\"\n", 6, "real"},
      {"/product=\"real\"\n                     /note=\"merged with\n                     /locus_tag=fake2\"\n", 6,
       "real"},
      {"/product=\"real\"\n                     /note=\"see\n                     /gene=fake3\"\n", 0, "real"},
  };
  for (const auto &c : cases) {
    const std::string text = "                     " + c.quals + "     gene            1..2\n";
    std::string label;
    if (c.code == 6)
      mGB::GetAnyLabel(text, 0, label);
    else
      mGB::GetLabel(text, 0, static_cast<std::uint8_t>(c.code), label);
    EXPECT_EQ(label, c.label) << c.quals;
  }
  // A feature without the chosen qualifier never takes a later feature's:
  // its own first-found one names it, and without any it stays unnamed
  // (the list names it after the record).
  const std::string ft = "                     /note=\"n\"\n     misc_feature    5..9\n"
                         "                     /gene=\"yaaA\"\n                     /locus_tag=\"b9\"\n";
  for (const int code : {0, 3, 4}) {
    std::string label;
    mGB::GetLabel(ft, 0, static_cast<std::uint8_t>(code), label);
    EXPECT_EQ(label, "n") << code;
  }
  std::string none;
  mGB::GetLabel("     misc_feature    5..9\n                     /gene=\"yaaA\"\n", 0, 0, none);
  mGB::GetAnyLabel("     misc_feature    5..9\n                     /gene=\"yaaA\"\n", 0, none);
  EXPECT_EQ(none, "");
}

// A record sequence in which position p holds a letter that tells p apart.
std::string Positions(int L) {
  std::string s;
  for (int p = 1; p <= L; ++p) s.push_back("acgt"[(p * 7 + p / 5) % 4]);
  return s;
}

std::string Cut(const std::string &s, std::int64_t a, std::int64_t b) {
  return s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

TEST(FeatureCuts, WholeFeaturesFlanksOverlapsAndTheOrigin) {
  const std::string seq = Positions(5386);
  GBReport report;
  const mGB::CutContext c{seq, "REC", &report};
  SeqData out;
  std::string warn;
  mGB::GetFeatureSeq(Loc("101..400"), c, out, true, warn, 50);
  ASSERT_EQ(out.lNumSeq, 1);
  EXPECT_EQ(out.sSeq[0], Cut(seq, 51, 450));
  EXPECT_EQ(out.sSeqName[0], "abc|51_450");
  mGB::GetFeatureSeq(Loc("50..400"), c, out, true, warn, 50);   // no room for the flank
  mGB::GetFeatureSeq(Loc("4000..5336"), c, out, true, warn, 50); // To + 50 = L: full flank
  ASSERT_EQ(out.lNumSeq, 2);
  EXPECT_EQ(out.sSeq[1].size(), 1437u);
  mGB::GetFeatureSeq(Loc("complement(join(100..200,300..400))"), c, out, true, warn, 0);
  EXPECT_EQ(out.sSeq[2], SeqUtil::GetRevComp(Cut(seq, 100, 200) + Cut(seq, 300, 400)));
  EXPECT_EQ(out.sSeq[2].size(), 202u);
  EXPECT_EQ(out.sSeqName[2], "abc|C100_400");
  EXPECT_TRUE(warn.empty());
  mGB::GetFeatureSeq(Loc("join(100..200,199..300)"), c, out, false, warn, 0);
  EXPECT_EQ(out.sSeq[3].size(), 203u);
  EXPECT_EQ(warn, "Gene abc: X1..X2,X3..X4 with X3 < X2 (could occur with a circular genome or with a -1 frameshift)");
  mGB::GetFeatureSeq(Loc("join(5000..5386,1..200)"), c, out, true, warn, 0);
  EXPECT_EQ(out.sSeq[4], Cut(seq, 5000, 5386) + Cut(seq, 1, 200));
  EXPECT_EQ(out.sSeqName[4], "abc|5000_200");
  // Past the sequence: a report line, no piece.
  mGB::GetFeatureSeq(Loc("5300..5400"), c, out, true, warn, 0);
  EXPECT_EQ(out.lNumSeq, 5);
  ASSERT_EQ(report.sLines.size(), 1u);
  EXPECT_NE(report.sLines[0].find("lies outside the sequence of 5386 bases"), std::string::npos);
}

// One range across the origin of a circular record, written as a join of
// the record's end and its start or as a range backwards, is no overlap:
// it gets no note about a frameshift. A real overlap, a jump across the
// origin that leaves bases out, or the same join on a linear record keeps
// the note.
TEST(FeatureCuts, RangeAcrossTheOriginIsNoOverlap) {
  const std::string seq = Positions(5386);
  const std::string note =
      "Gene abc: X1..X2,X3..X4 with X3 < X2 (could occur with a circular genome or with a -1 frameshift)";
  struct Case {
    const char *text;
    bool bCircular, bNote;
    std::string expect;
  } cases[] = {
      {"join(5000..5386,1..200)", true, false, Cut(seq, 5000, 5386) + Cut(seq, 1, 200)},
      {"5000..200", true, false, Cut(seq, 5000, 5386) + Cut(seq, 1, 200)},
      {"complement(join(5000..5386,1..200))", true, false,
       SeqUtil::GetRevComp(Cut(seq, 5000, 5386) + Cut(seq, 1, 200))},
      {"complement(5000..200)", true, false, SeqUtil::GetRevComp(Cut(seq, 5000, 5386) + Cut(seq, 1, 200))},
      // Both strands: the minus-strand run reads 200 down to 1, then 5386 down.
      {"join(complement(1..200),complement(5000..5386),300..400)", true, false,
       SeqUtil::GetRevComp(Cut(seq, 1, 200)) + SeqUtil::GetRevComp(Cut(seq, 5000, 5386)) + Cut(seq, 300, 400)},
      {"join(5000..5386,1..200)", false, true, Cut(seq, 5000, 5386) + Cut(seq, 1, 200)},
      {"join(5000..5300,1..200)", true, true, Cut(seq, 5000, 5300) + Cut(seq, 1, 200)},
      {"join(5000..5386,2..200)", true, true, Cut(seq, 5000, 5386) + Cut(seq, 2, 200)},
      {"join(100..200,199..300)", true, true, Cut(seq, 100, 200) + Cut(seq, 199, 300)},
      {"join(complement(1..200),complement(5000..5385),300..400)", true, true,
       SeqUtil::GetRevComp(Cut(seq, 1, 200)) + SeqUtil::GetRevComp(Cut(seq, 5000, 5385)) + Cut(seq, 300, 400)},
  };
  for (const Case &k : cases) {
    FeatureLoc f;
    std::string why;
    ASSERT_TRUE(mGB::ParseLocationText(k.text, f, why, k.bCircular ? 5386 : 0)) << k.text << ": " << why;
    f.sLabel = "abc";
    const mGB::CutContext c{seq, "REC", nullptr, k.bCircular};
    SeqData out;
    std::string warn;
    mGB::GetFeatureSeq(f, c, out, false, warn, 0);
    ASSERT_EQ(out.lNumSeq, 1) << k.text;
    EXPECT_EQ(out.sSeq[0], k.expect) << k.text;
    EXPECT_EQ(warn, k.bNote ? note : "") << k.text << (k.bCircular ? " circular" : " linear");
  }
}

TEST(FeatureCuts, ExonsIntronsAndClasses) {
  const std::string seq = Positions(1000);
  const mGB::CutContext c{seq, "REC", nullptr};
  SeqData ex;
  mGB::GetExonSeqs(Loc("join(<1..90,200..300,400..>500)"), c, ex, true, true);
  ASSERT_EQ(ex.lNumSeq, 1);
  EXPECT_EQ(ex.sSeqName[0], "abc|200");
  SeqData intr;
  mGB::GetIntronSeqs(Loc("join(1..100,102..200)"), c, intr, true);
  EXPECT_EQ(intr.lNumSeq, 0);
  mGB::GetIntronSeqs(Loc("join(1..100,103..200)"), c, intr, true);
  ASSERT_EQ(intr.lNumSeq, 1);
  EXPECT_EQ(intr.sSeq[0], Cut(seq, 101, 102));
  mGB::GetIntronSeqs(Loc("join(500..1000,1..200)"), c, intr, true);
  EXPECT_EQ(intr.lNumSeq, 1);
  SeqData mid;
  mGB::GetMiddleExonSeqs(Loc("join(1..10,20..30)"), c, mid, false);
  EXPECT_EQ(mid.lNumSeq, 0);
  SeqData first, middle, last, single;
  mGB::GetExonClassSeqs(Loc("complement(join(1..10,20..30,40..50))"), c, first, middle, last, single, false);
  ASSERT_EQ(first.lNumSeq, 1);
  EXPECT_EQ(first.sSeq[0], SeqUtil::GetRevComp(Cut(seq, 40, 50)));
  EXPECT_EQ(last.sSeq[0], SeqUtil::GetRevComp(Cut(seq, 1, 10)));
  // Plus-strand pieces too come out in upper case with U.
  mGB::GetExonClassSeqs(Loc("join(1..10,20..30)"), c, first, middle, last, single, false);
  std::string up = Cut(seq, 1, 10);
  for (char &ch : up) ch = ch == 't' ? 'U' : static_cast<char>(ch - 32);
  EXPECT_EQ(first.sSeq[1], up);
}

// A trans-spliced feature is cut as its transcript reads: each part on its
// own strand, in transcript order; its introns lie within a strand.
TEST(FeatureCuts, PartsOfBothStrands) {
  const std::string seq = Positions(1000);
  GBReport report;
  const mGB::CutContext c{seq, "REC", &report};
  const FeatureLoc f = Loc("join(complement(901..950),101..160,201..226)");
  SeqData out;
  std::string warn;
  mGB::GetFeatureSeq(f, c, out, true, warn, 0);
  mGB::GetFeatureSeq(f, c, out, false, warn, 5);
  mGB::GetFeatureSeq(Loc("join(complement(901..998),101..160)"), c, out, false, warn, 5); // no room
  ASSERT_EQ(out.lNumSeq, 2);
  EXPECT_EQ(out.sSeq[0], SeqUtil::GetRevComp(Cut(seq, 901, 950)) + Cut(seq, 101, 160) + Cut(seq, 201, 226));
  EXPECT_EQ(out.sSeqName[0], "abc|901_226");
  EXPECT_EQ(out.sSeq[1], SeqUtil::GetRevComp(Cut(seq, 901, 955)) + Cut(seq, 101, 160) + Cut(seq, 201, 231));
  EXPECT_TRUE(warn.empty());
  SeqData ex;
  mGB::GetExonSeqs(f, c, ex, false, true);
  ASSERT_EQ(ex.lNumSeq, 3);
  EXPECT_EQ(ex.sSeq[0], SeqUtil::GetRevComp(Cut(seq, 901, 950)));
  EXPECT_EQ(ex.sSeqName, (std::vector<std::string>{"abc|C901", "abc|101", "abc|201"}));
  SeqData mid;
  mGB::GetMiddleExonSeqs(f, c, mid, false);
  ASSERT_EQ(mid.lNumSeq, 1);
  EXPECT_EQ(mid.sSeq[0], Cut(seq, 101, 160));
  SeqData first, middle, last, single;
  mGB::GetExonClassSeqs(f, c, first, middle, last, single, false);
  ASSERT_EQ(first.lNumSeq, 1);
  EXPECT_EQ(first.sSeq[0], SeqUtil::GetRevComp(Cut(seq, 901, 950)));
  std::string up = Cut(seq, 201, 226);
  for (char &ch : up) ch = ch == 't' ? 'U' : static_cast<char>(ch - 32);
  EXPECT_EQ(last.sSeq[0], up);
  SeqData intr;
  mGB::GetIntronSeqs(f, c, intr, true);
  ASSERT_EQ(intr.lNumSeq, 1);
  EXPECT_EQ(intr.sSeq[0], Cut(seq, 161, 200));
  EXPECT_EQ(intr.sSeqName[0], "abc|161");
  // Two minus parts in a row (transcript order: high, then low).
  mGB::GetIntronSeqs(Loc("join(complement(901..950),complement(801..850),101..160)"), c, intr, true);
  ASSERT_EQ(intr.lNumSeq, 2);
  EXPECT_EQ(intr.sSeq[1], SeqUtil::GetRevComp(Cut(seq, 851, 900)));
  EXPECT_EQ(intr.sSeqName[1], "abc|C851");
  SeqData ee;
  mGB::GetExonExonJunctions(f, c, ee, 6, 6, false, false);
  ASSERT_EQ(ee.lNumSeq, 1);
  EXPECT_EQ(ee.sSeq[0], Cut(seq, 155, 160) + Cut(seq, 201, 206));
  EXPECT_TRUE(report.sLines.empty());
}

// A range across the origin of a circular record: the end of the sequence,
// then its start, on either strand.
TEST(FeatureCuts, AcrossTheOrigin) {
  const std::string seq = Positions(300);
  const mGB::CutContext c{seq, "REC", nullptr};
  SeqData out;
  std::string warn;
  for (const char *text : {"238..50", "complement(238..50)"}) {
    FeatureLoc f;
    std::string why;
    ASSERT_TRUE(mGB::ParseLocationText(text, f, why, 300));
    f.sLabel = "ori";
    mGB::GetFeatureSeq(f, c, out, true, warn, 0);
  }
  ASSERT_EQ(out.lNumSeq, 2);
  EXPECT_EQ(out.sSeq[0], Cut(seq, 238, 300) + Cut(seq, 1, 50));
  EXPECT_EQ(out.sSeq[1], SeqUtil::GetRevComp(Cut(seq, 238, 300) + Cut(seq, 1, 50)));
  EXPECT_EQ(out.sSeqName, (std::vector<std::string>{"ori|238_50", "ori|C238_50"}));
}

// Flanks at the ends of the sequence: one that does not fit gives no
// piece and a line that names the feature and where its end lies.
TEST(FeatureCuts, BoundaryWindows) {
  const int L = 1000;
  const std::string seq = Positions(L);
  GBReport report;
  const mGB::CutContext c{seq, "REC", &report};
  SeqData up, down;
  mGB::GetUpstreamSeq({"u", false, 51, "CDS u1 (51..90)"}, c, up, 50, true);
  mGB::GetUpstreamSeq({"u", false, 50, "CDS u2 (50..90)"}, c, up, 50, true);
  mGB::GetUpstreamSeq({"u", true, L - 50, ""}, c, up, 50, true);
  mGB::GetUpstreamSeq({"u", true, L - 49, ""}, c, up, 50, true);
  ASSERT_EQ(up.lNumSeq, 2);
  EXPECT_EQ(up.sSeq[0], Cut(seq, 1, 50));
  EXPECT_EQ(up.sSeq[1], SeqUtil::GetRevComp(Cut(seq, L - 49, L)));
  EXPECT_EQ(up.sSeqName[1], "u|C950");
  EXPECT_EQ(report.sLines,
            (std::vector<std::string>{
                "LOCUS REC: CDS u2 (50..90): the 50 bases upstream of its 5' end at 50 run past the start of the "
                "sequence of 1000 bases; left out.",
                "LOCUS REC: feature u: the 50 bases upstream of its 5' end at 951 run past the end of the sequence "
                "of 1000 bases; left out."}));
  report.sLines.clear();
  // Downstream as upstream: a whole flank or none, never one cut short at
  // an end of the sequence.
  mGB::GetDownstreamSeq({"d", false, L - 50, ""}, c, down, 50, false);
  mGB::GetDownstreamSeq({"d", false, L - 49, "CDS d2 (1..951)"}, c, down, 50, false);
  mGB::GetDownstreamSeq({"d", false, L, ""}, c, down, 50, false);
  mGB::GetDownstreamSeq({"d", true, 51, ""}, c, down, 50, true);
  mGB::GetDownstreamSeq({"d", true, 50, ""}, c, down, 50, false);
  mGB::GetDownstreamSeq({"d", true, 1, ""}, c, down, 50, false);
  ASSERT_EQ(down.lNumSeq, 2);
  EXPECT_EQ(down.sSeq[0], Cut(seq, L - 49, L));
  EXPECT_EQ(down.sSeq[1], SeqUtil::GetRevComp(Cut(seq, 1, 50)));
  EXPECT_EQ(down.sSeqName[1], "d|C51");
  EXPECT_EQ(report.sLines,
            (std::vector<std::string>{
                "LOCUS REC: CDS d2 (1..951): the 50 bases downstream of its 3' end at 951 run past the end of the "
                "sequence of 1000 bases; left out.",
                "LOCUS REC: feature d: the 50 bases downstream of its 3' end at 1000 run past the end of the "
                "sequence of 1000 bases; left out.",
                "LOCUS REC: feature d: the 50 bases downstream of its 3' end at 50 run past the start of the "
                "sequence of 1000 bases; left out.",
                "LOCUS REC: feature d: the 50 bases downstream of its 3' end at 1 run past the start of the "
                "sequence of 1000 bases; left out."}));
  // A length beyond the sequence, however large, gives nothing on either
  // strand and either side (it used to wrap round to the whole rest of the
  // record on the minus strand).
  report.sLines.clear();
  SeqData huge;
  for (const std::int64_t n : {std::int64_t{1000}, std::int64_t{9223372036854775807}}) {
    mGB::GetUpstreamSeq({"h", true, 500, ""}, c, huge, n, false);
    mGB::GetUpstreamSeq({"h", false, 500, ""}, c, huge, n, false);
    mGB::GetDownstreamSeq({"h", true, 500, ""}, c, huge, n, false);
    mGB::GetDownstreamSeq({"h", false, 500, ""}, c, huge, n, false);
  }
  EXPECT_EQ(huge.lNumSeq, 0);
  EXPECT_EQ(report.sLines.size(), 8u);
  SeqData donor, acceptor;
  mGB::GetExonIntronJunctions(Loc("join(100..200,301..400)"), c, donor, acceptor, 5, 12, true);
  ASSERT_EQ(acceptor.lNumSeq, 1);
  EXPECT_EQ(acceptor.sSeq[0], Cut(seq, 289, 305));
  EXPECT_EQ(acceptor.sSeqName[0], "abc|288");
  EXPECT_EQ(donor.sSeq[0], Cut(seq, 196, 212));
  EXPECT_EQ(donor.sSeqName[0], "abc|195");
  mGB::GetExonIntronJunctions(Loc("complement(join(100..200,301..400))"), c, donor, acceptor, 5, 12, true);
  EXPECT_EQ(donor.sSeq[1], SeqUtil::GetRevComp(Cut(seq, 289, 305)));
  EXPECT_EQ(donor.sSeqName[1], "abc|C288");
  EXPECT_EQ(acceptor.sSeq[1], SeqUtil::GetRevComp(Cut(seq, 196, 212)));
  mGB::GetExonIntronJunctions(Loc("join(1..100,104..200)"), c, donor, acceptor, 5, 12, true);
  EXPECT_EQ(donor.lNumSeq, 2);
  SeqData ee;
  mGB::GetExonExonJunctions(Loc("join(100..200,231..300)"), c, ee, 6, 6, true, false);
  mGB::GetExonExonJunctions(Loc("join(100..200,230..300)"), c, ee, 6, 6, true, false);
  ASSERT_EQ(ee.lNumSeq, 1);
  EXPECT_EQ(ee.sSeq[0], Cut(seq, 195, 200) + Cut(seq, 231, 236));
  mGB::GetExonExonJunctions(Loc("join(100..109,231..300)"), c, ee, 20, 6, true, false);
  EXPECT_EQ(ee.lNumSeq, 1);
  mGB::GetExonExonJunctions(Loc("join(100..109,231..300)"), c, ee, 20, 6, true, true);
  ASSERT_EQ(ee.lNumSeq, 2);
  EXPECT_EQ(ee.sSeq[1], Cut(seq, 90, 109) + Cut(seq, 231, 236));
}

} // namespace
