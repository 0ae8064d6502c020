#include "editing/SeqManipulate.h"

#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/mAACod.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

namespace {

using namespace SeqManipulate;

SeqData Make(std::vector<std::string> seqs, std::string type = "NonProtein", bool bAligned = true) {
  SeqData d;
  d.lNumSeq = static_cast<std::int32_t>(seqs.size());
  std::size_t L = 0;
  for (std::int32_t i = 0; i < d.lNumSeq; ++i) {
    d.sSeqName.push_back("s" + std::to_string(i + 1));
    L = std::max(L, seqs[static_cast<std::size_t>(i)].size());
  }
  d.lSeqLen = static_cast<std::int32_t>(L);
  d.sSeq = std::move(seqs);
  d.bAligned = bAligned;
  d.bIsDNA = type != "AA";
  d.sSeqType = std::move(type);
  d.iReadingFrame = d.sSeqType == "AA" || d.sSeqType == "NonProtein" ? 0 : 1;
  return d;
}

RunResult RunOp(SeqData &d, int iDoWhat, int iRidWhat = 0, std::function<void(Params &)> set = {}) {
  Params p;
  p.iDoWhat = iDoWhat;
  p.iRidWhat = iRidWhat;
  if (set) set(p);
  NullProgress progress;
  return Run(d, p, progress);
}

TEST(ManipulationNames, ReplaceNamesCountsTrailingEmptyLinesOut) {
  Ui::ScopedScriptedUi ui;
  struct Case {
    std::string sInput;
    std::vector<std::string> names; // empty: refused
    std::string sMsg;
  } cases[] = {
      {"a\r\nb\r\nc\r\n\r\n", {"a", "b", "c"}, ""},
      {"a\r\n\r\nc", {"a", "", "c"}, ""},
      {"x 1\ny 2\nz 3", {"x1", "y2", "z3"}, ""},
      {"a\nb", {}, "You have 2 new names, but there are 3 sequences in ORVAK. The two numbers should match."},
      {"\r\n\r\n", {}, "You have 0 new names, but there are 3 sequences in ORVAK. The two numbers should match."},
  };
  for (const auto &c : cases) {
    ui->messages.clear();
    SeqData d = Make({"AC", "AG", "AU"});
    const auto r = RunOp(d, kReplaceNames, 0, [&](Params &p) { p.sInput = c.sInput; });
    if (c.names.empty()) {
      EXPECT_EQ(r.end, RunEnd::Stopped);
      EXPECT_EQ(r.sFocus, "txtInput");
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt, c.sMsg);
      EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"s1", "s2", "s3"}));
    } else {
      EXPECT_EQ(r.end, RunEnd::Closed);
      EXPECT_EQ(d.sSeqName, c.names) << c.sInput;
    }
  }
}

TEST(ManipulationNames, KeepOrDeleteNamedSequences) {
  Ui::ScopedScriptedUi ui;
  SeqData d = Make({"A", "AAAAA", "AA", "AAA"}, "NonProtein", false);
  ui->QueueAnswer(Ui::vbYes);
  RunOp(d, kKeepDelete, 0, [](Params &p) { p.sInput = "s4, s2\r\nS3"; });
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"s2", "s4"}));
  EXPECT_EQ(d.lSeqLen, 5);

  SeqData e = Make({"A", "AAAAA", "AA", "AAA"}, "NonProtein", false);
  ui->QueueAnswer(Ui::vbNo);
  RunOp(e, kKeepDelete, 0, [](Params &p) { p.sInput = "s2\ts4"; });
  EXPECT_EQ(e.sSeqName, (std::vector<std::string>{"s1", "s3"}));
  EXPECT_EQ(e.lSeqLen, 2); // the longest kept, not the deleted longest

  // Names pasted one per line, as the text box hands them over (LF only).
  SeqData g = Make({"A", "AAAAA", "AA", "AAA"}, "NonProtein", false);
  ui->QueueAnswer(Ui::vbYes);
  RunOp(g, kKeepDelete, 0, [](Params &p) { p.sInput = "s1\ns3\n"; });
  EXPECT_EQ(g.sSeqName, (std::vector<std::string>{"s1", "s3"}));

  // Deleting every sequence is refused and leaves the record whole.
  SeqData f = Make({"A", "C"});
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_EQ(RunOp(f, kKeepDelete, 0, [](Params &p) { p.sInput = "s1 s2"; }).end, RunEnd::Stopped);
  EXPECT_EQ(f.lNumSeq, 2);
}

TEST(ManipulationFilters, KeepLongerAndRightmost) {
  Ui::ScopedScriptedUi ui;
  SeqData d = Make({std::string(250, 'A'), std::string(300, 'A'), std::string(301, 'A')}, "NonProtein", false);
  RunOp(d, kKeepLonger);
  EXPECT_EQ(d.sSeqName, (std::vector<std::string>{"s3"}));

  SeqData r = Make({std::string(12, 'A'), std::string(15, 'C'), std::string(8, 'G')}, "NonProtein", false);
  SeqData r2 = r;
  ui->QueueAnswer(Ui::vbYes);
  RunOp(r, kRightmost, 0, [](Params &p) { p.sRightMost = "10"; });
  EXPECT_NE(ui->messages.back().sPrompt.find("is only 8 nt."), std::string::npos);
  EXPECT_EQ(r.sSeq[0].size() + r.sSeq[1].size() + r.sSeq[2].size(), 28u);
  EXPECT_FALSE(r.bAligned);
  ui->QueueAnswer(Ui::vbNo);
  RunOp(r2, kRightmost, 0, [](Params &p) { p.sRightMost = " 10 "; });
  EXPECT_EQ(r2.lNumSeq, 2);
  EXPECT_TRUE(r2.bAligned);
  EXPECT_EQ(r2.lSeqLen, 10);

  SeqData a = Make({"ACG", "ACU"});
  EXPECT_EQ(RunOp(a, kRightmost).end, RunEnd::Stopped);
  EXPECT_THROW(RunOp(a, kRightmost, 0, [](Params &p) { p.sRightMost = "x3"; }), OrvakError);
  EXPECT_EQ(a.sSeq[0], "ACG");
}

TEST(ManipulationFilters, MissingGenesAndQuestionMarks) {
  Ui::ScopedScriptedUi ui;
  SeqData aa = Make({"--X?", "-AX-", "MK"}, "AA", false);
  RunOp(aa, kMissingGene);
  EXPECT_EQ(aa.sSeq, (std::vector<std::string>{"-AX-", "MK"}));
  EXPECT_EQ(ui->messages.back().sPrompt, "1 missing genes have been removed.");
  SeqData nuc = Make({"NN--", "NX--"});
  RunOp(nuc, kMissingGene);
  EXPECT_EQ(nuc.sSeq, (std::vector<std::string>{"NX--"}));
  SeqData q = Make({"A?", "AC", "?C"});
  RunOp(q, kDelete, kWithQuestion);
  EXPECT_EQ(q.sSeqName, (std::vector<std::string>{"s2"}));
}

TEST(ManipulationSites, RecodingAndGaps) {
  Ui::ScopedScriptedUi ui;
  SeqData d = Make({"ACGU-N"}, "Standard");
  RunOp(d, kPurPyr);
  EXPECT_EQ(d.sSeq[0], "RYRY-N");
  EXPECT_EQ(d.sSeqType, "Binary");
  EXPECT_TRUE(d.bIsDNA);

  SeqData g = Make({"AAA---CCC", "A-A----CC"}, "Standard");
  ui->QueueAnswer(Ui::vbNo); // triplet gaps only
  RunOp(g, kDelete, kAllGaps);
  EXPECT_EQ(g.sSeq, (std::vector<std::string>{"AAACCC", "A-A-CC"}));
  EXPECT_FALSE(g.bAligned);
  EXPECT_EQ(g.iReadingFrame, 0);
  EXPECT_EQ(ui->messages.back().sTitle, "Warning!");

  SeqData s = Make({"A-?C", "--?C"});
  RunOp(s, kDelete, kSharedGaps);
  EXPECT_EQ(s.sSeq, (std::vector<std::string>{"A?C", "-?C"}));
  SeqData t = Make({"A-C", "A-C"});
  EXPECT_TRUE(RunOp(t, kDelete, kSharedGaps).bIdentical);

  SeqData c = Make({"A--C", "A--C"}, "Standard");
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_EQ(RunOp(c, kDelete, kSharedGaps).end, RunEnd::Stopped);
  EXPECT_EQ(c.sSeqType, "Standard");
}

// Binary characters (0/1, or R/Y recoded from nucleotides) are no codons:
// no codon question is asked, the type stays binary, and the unresolved
// characters are whatever is not one of the two states.
TEST(ManipulationSites, BinaryCharactersStayBinary) {
  const struct {
    const char *sWhat;
    std::vector<std::string> seq;
    int iDoWhat, iRidWhat;
    std::vector<std::string> after;
  } cases[] = {
      {"all gaps", {"01-?1", "0--?1"}, kDelete, kAllGaps, {"011", "01"}},
      {"shared gaps", {"01-?1", "0--?1"}, kDelete, kSharedGaps, {"01?1", "0-?1"}},
      {"unresolved, sitewise", {"01-?10", "0-1?01", "110011"}, kDelete, kAmbiguous, {"010", "001", "111"}},
      {"unresolved R/Y", {"RYN-YR", "RRYY-Y", "YYRRYR"}, kDelete, kAmbiguous, {"RYR", "RRY", "YYR"}},
      {"polymorphic sites", {"0101", "0111"}, kPolymorphic, 0, {"0", "1"}},
      {"sites 2 to 3", {"01101", "00111"}, kDelete, kMiddle, {"001", "011"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes); // sitewise deletion, where it is asked
    SeqData d = Make(c.seq, "Binary");
    d.iReadingFrame = 0;
    RunOp(d, c.iDoWhat, c.iRidWhat, [](Params &p) { p.sSiteMiddle = "2,3"; });
    EXPECT_EQ(d.sSeq, c.after);
    EXPECT_EQ(d.sSeqType, "Binary");
    EXPECT_EQ(d.iReadingFrame, 0);
    for (const auto &m : ui->messages)
      EXPECT_EQ(m.sPrompt.find("codon"), std::string::npos) << m.sPrompt;
  }
}

TEST(ManipulationSegments, FiveThreeAndMiddle) {
  Ui::ScopedScriptedUi ui;
  const std::string s100(100, 'A');
  for (auto [n, frame] : {std::pair{4, 3}, std::pair{5, 2}, std::pair{6, 1}}) {
    SeqData d = Make({s100, s100}, "Standard");
    RunOp(d, kDelete, kSite5, [n = n](Params &p) { p.sSite5 = std::to_string(n); });
    EXPECT_EQ(d.iReadingFrame, frame) << n;
    EXPECT_EQ(d.lSeqLen, 100 - n);
  }
  SeqData d = Make({s100});
  EXPECT_EQ(RunOp(d, kDelete, kSite5, [](Params &p) { p.sSite5 = "100"; }).end, RunEnd::Stopped);
  RunOp(d, kDelete, kSite3, [](Params &p) { p.sSite3 = "100"; });
  EXPECT_EQ(d.lSeqLen, 99);
  EXPECT_THROW(RunOp(d, kDelete, kSite3, [](Params &p) { p.sSite3 = "101"; }), OrvakError);

  SeqData m = Make({"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "Standard");
  RunOp(m, kDelete, kMiddle, [](Params &p) { p.sSiteMiddle = "4, 9"; });
  EXPECT_EQ(m.sSeq[0], "ABCJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(m.sSeqType, "Standard");
  RunOp(m, kDelete, kMiddle, [](Params &p) { p.sSiteMiddle = "4,8"; });
  EXPECT_EQ(m.sSeq[0], "ABCOPQRSTUVWXYZ");
  EXPECT_EQ(m.sSeqType, "NonProtein");
  EXPECT_EQ(RunOp(m, kDelete, kMiddle, [](Params &p) { p.sSiteMiddle = "9,4"; }).end, RunEnd::Stopped);
  EXPECT_EQ(ui->messages.back().sPrompt, "The first number should be smaller than the second number.");
  EXPECT_EQ(RunOp(m, kDelete, kMiddle, [](Params &p) { p.sSiteMiddle = "23"; }).end, RunEnd::Stopped);
  RunOp(m, kDelete, kMiddle, [](Params &p) { p.sSiteMiddle = "2,2"; });
  EXPECT_EQ(m.sSeq[0], "ACOPQRSTUVWXYZ");
}

TEST(ManipulationSerine, MixedSitesRemovedOrKept) {
  Ui::ScopedScriptedUi ui;
  SeqData d = Make({"UCUAAAG", "AGCAAAG", "AGAAAAG"}, "Standard");
  SeqData k = d;
  ui->QueueAnswer(Ui::vbYes);
  RunOp(d, kDelete, kSerine);
  EXPECT_EQ(d.sSeq, (std::vector<std::string>{"AAAG", "AAAG", "AAAG"}));
  EXPECT_EQ(d.lSeqLen, 4);
  ui->QueueAnswer(Ui::vbNo);
  RunOp(k, kDelete, kSerine);
  EXPECT_EQ(k.sSeq, (std::vector<std::string>{"UCU", "AGC", "AGA"}));
  // UCN against arginine AGA/AGG only: not mixed. U C gap against AGU: mixed.
  std::vector<std::string> s = {"UCAUC-", "AGAAGU"};
  std::int32_t L = 6;
  RemoveSerineSites(s, 2, L, 1);
  EXPECT_EQ(s, (std::vector<std::string>{"UCA", "AGA"}));
  // Codon sites follow the reading frame.
  std::vector<std::string> f = {"GUCU", "GAGC"};
  L = 4;
  RemoveSerineSites(f, 2, L, 2);
  EXPECT_EQ(f, (std::vector<std::string>{"G", "G"}));
}

class CodonDegeneration : public ::testing::Test {
protected:
  void SetUp() override { saved_ = tGenCode; }
  void TearDown() override { tGenCode = saved_; }
  void UseCode(const std::string &sShort) {
    for (std::int16_t id = 1; id <= mAACod::kNumGenCodes; ++id)
      if (sShort == mAACod::GetGenCodeDef(id).sShortName) {
        std::string s;
        mAACod::SetGeneticCode(id, tGenCode, s);
        return;
      }
    FAIL() << sShort;
  }
  std::string Degen(std::string s, bool bP, bool bAligned = true, std::int16_t frame = 0) {
    std::vector<std::string> v{s};
    DegenerateCodSeq(v, 1, static_cast<std::int32_t>(s.size()), bAligned, bP, frame);
    return v[0];
  }
  GenCodeData saved_;
};

TEST_F(CodonDegeneration, StandardCodeCases) {
  UseCode("Standard");
  struct Case {
    std::string in, third, principled;
  } cases[] = {
      {"AUGGCUUAA", "AUGGC?UAR", "AUGGC?UAR"},
      {"UUAAGAUGA", "UURAGRUGA", "YURMGRURA"},
      {"GC-GCNGCYACT", "GC-GC?GCYACT", "GC-GC?GCYACT"},
      {"NNNAAA", "???AAR", "???AAR"},
      {"AUG-CUUAA?G", "AUG-CUUAR?G", "AUG-CUUAR?G"},
      {"UU*AGAUGACC", "UU*AGRUGACC", "UU*MGRURACC"},
      {"GAUGCU", "GAYGC?", "GAYGC?"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Degen(c.in, false), c.third) << c.in;
    EXPECT_EQ(Degen(c.in, true), c.principled) << c.in;
  }
  EXPECT_EQ(Degen("AUGGCAG", true, false), "AUGGC?G");
  EXPECT_EQ(Degen("AU", true, false), "AU");
  // Frame 2: the first character stands before the first codon.
  EXPECT_EQ(Degen("CGAUGCU", true, true, 2), "CGAYGC?");
}

TEST_F(CodonDegeneration, OtherCodes) {
  struct Case {
    const char *code, *in, *third, *principled;
  } cases[] = {
      {"AltYeastNuc", "CUAUUG", "CUHUUR", "CUHUUR"},
      {"ScenedesmusMT", "UCCAGCUGA", "UCBAGYUVA", "UCBAGYUVA"},
      {"PycnococcusProvasoliiMT", "UAAUUG", "UARUUR", "UWRUWR"},
      {"CiliateNuc", "CAAUAA", "CARUAR", "YARYAR"},
      {"VertMtDNA", "AGAAUAUGA", "AGRAURUGR", "AGRAURUGR"},
      // Group rules that would join a stop (UAA) or Val (GUG) are held back.
      {"BleNuc", "CAGUAG", "CARUAG", "CARUAG"},
      {"Pachysolen_tannophilus_Nuc", "CUGGCA", "CUGGC?", "CUGGC?"},
  };
  for (const auto &c : cases) {
    UseCode(c.code);
    EXPECT_EQ(Degen(c.in, false), c.third) << c.code;
    EXPECT_EQ(Degen(c.in, true), c.principled) << c.code;
  }
}

} // namespace

namespace {

// Sites of a set whose columns vary (or not) at known places, longer than
// one block of the column filter, against a plain column-by-column count.
TEST(ManipulationSites, PolymorphicMonomorphicAndSharedGapsOverManyColumns) {
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> rows(5, std::string(203, 'A'));
  for (std::size_t c = 0; c < 203; c += 7) rows[c % 5][c] = 'G';
  for (std::size_t c = 1; c < 203; c += 11)
    for (auto &r : rows) r[c] = '-';
  auto expect = [&](auto keepColumn) {
    std::vector<std::string> out(rows.size());
    for (std::size_t c = 0; c < 203; ++c) {
      std::string col;
      for (const auto &r : rows) col += r[c];
      if (keepColumn(col))
        for (std::size_t s = 0; s < rows.size(); ++s) out[s] += rows[s][c];
    }
    return out;
  };
  auto varies = [](const std::string &col) { return col.find_first_not_of(col[0]) != std::string::npos; };
  SeqData d = Make(rows);
  RunOp(d, kPolymorphic);
  EXPECT_EQ(d.sSeq, expect(varies));
  EXPECT_EQ(d.lSeqLen, static_cast<std::int32_t>(d.sSeq[0].size()));
  SeqData m = Make(rows);
  RunOp(m, kMonomorphic);
  EXPECT_EQ(m.sSeq, expect([&](const std::string &col) { return !varies(col); }));
  SeqData g = Make(rows);
  RunOp(g, kDelete, kSharedGaps);
  EXPECT_EQ(g.sSeq, expect([](const std::string &col) { return col.find_first_not_of('-') != std::string::npos; }));
  EXPECT_EQ(g.lSeqLen, 203 - 19);
}

// A filter that keeps no site leaves the sequences as they were and says so.
TEST(ManipulationSites, NoSiteLeftKeepsTheSequences) {
  Ui::ScopedScriptedUi ui;
  struct Case {
    int iDoWhat;
    std::vector<std::string> rows;
    std::string sMsg;
  } cases[] = {
      {kPolymorphic, {"ACGU", "ACGU"}, "No polymorphic site was found; the sequences are left as they were."},
      {kMonomorphic, {"ACGU", "CAUG"}, "No monomorphic site was found; the sequences are left as they were."},
  };
  for (const auto &c : cases) {
    ui->messages.clear();
    SeqData d = Make(c.rows);
    EXPECT_EQ(RunOp(d, c.iDoWhat).end, RunEnd::Stopped);
    EXPECT_EQ(d.sSeq, c.rows);
    EXPECT_EQ(d.lSeqLen, 4);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, c.sMsg);
  }
}

// A run that finds nothing to do says so and keeps the whole record: the
// letters, the names, the aligned state, the type and the frame.
TEST(ManipulationNothingToDo, KeepsTheRecordAndItsFlags) {
  struct Case {
    const char *sWhat;
    int iDoWhat, iRidWhat;
    std::vector<std::string> rows;
    std::string sType;
    bool bAligned;
    std::vector<int> answers; // to the questions the run asks
    std::string sMsg;
  } cases[] = {
      {"all gaps, none there", kDelete, kAllGaps, {"ACGUUA", "ACGAUA"}, "NonProtein", true, {},
       "No gap to delete was found; the sequences are left as they were."},
      {"triplet gaps, only single gaps", kDelete, kAllGaps, {"AC-UUA", "ACGAUA"}, "Standard", true, {Ui::vbNo},
       "No gap to delete was found; the sequences are left as they were."},
      {"ambiguous, not sitewise, none there", kDelete, kAmbiguous, {"ACGUUA", "ACGAUA"}, "NonProtein", true,
       {Ui::vbNo}, "No ambiguous site to delete was found; the sequences are left as they were."},
      {"shared gaps, none there", kDelete, kSharedGaps, {"AC-UUA", "ACGAU-"}, "Standard", true, {Ui::vbYes},
       "No site with shared gaps was found; the sequences are left as they were."},
      {"polymorphic, every site", kPolymorphic, 0, {"ACG", "CGU"}, "Standard", true, {},
       "Every site is polymorphic; the sequences are left as they were."},
      {"monomorphic, every site", kMonomorphic, 0, {"ACG", "ACG"}, "Standard", true, {},
       "Every site is monomorphic; the sequences are left as they were."},
      {"missing genes, none", kMissingGene, 0, {"ACG", "AC-"}, "NonProtein", true, {},
       "There are no missing genes in the sequences. Nothing has been changed."},
      {"longer than, every one", kKeepLonger, 0, {"ACGU", "ACG"}, "NonProtein", false, {},
       "There was nothing to change; the sequences are left as they were."},
      {"sorted already", kSortByLength, 0, {"ACG", "ACGU"}, "NonProtein", false, {},
       "There was nothing to change; the sequences are left as they were."},
      {"3' end past every sequence", kDelete, kSite3, {"ACG", "ACGU"}, "NonProtein", false, {},
       "There was nothing to change; the sequences are left as they were."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    for (int a : c.answers) ui->QueueAnswer(a);
    SeqData d = Make(c.rows, c.sType, c.bAligned);
    const SeqData before = d;
    const auto r = RunOp(d, c.iDoWhat, c.iRidWhat, [](Params &p) {
      p.sSeqLenThreshold = "2";
      p.sSite3 = "9";
    });
    EXPECT_EQ(r.end, RunEnd::Stopped);
    EXPECT_EQ(d.sSeq, before.sSeq);
    EXPECT_EQ(d.sSeqName, before.sSeqName);
    EXPECT_EQ(d.bAligned, before.bAligned);
    EXPECT_EQ(d.sSeqType, before.sSeqType);
    EXPECT_EQ(d.iReadingFrame, before.iReadingFrame);
    EXPECT_EQ(d.lSeqLen, before.lSeqLen);
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages.back().sPrompt, c.sMsg);
  }
}

} // namespace
