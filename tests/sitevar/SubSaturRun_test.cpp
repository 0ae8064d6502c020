// The saturation runs: site filters, the data-set and file loops, and the
// menu command's checks.
#include "sitevar/SubSaturRun.h"
#include "sitevar/SubSatur.h"

#include "SiteVarFixtures.h"
#include "RecordingProgress.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace SubSaturRun;

namespace {

std::vector<std::string> Sat4() { return SiteVarFixtures::Seqs("sat4.fas"); }

} // namespace

TEST(SubSaturRunTest, ProportionMustLieInZeroToOne) {
  EXPECT_EQ(CheckPropInv(0.0), "");
  EXPECT_EQ(CheckPropInv(0.999), "");
  EXPECT_NE(CheckPropInv(1.0), "");
  EXPECT_NE(CheckPropInv(1.5), "");
  EXPECT_NE(CheckPropInv(-0.1), "");
}

TEST(SubSaturRunTest, SiteFilters) {
  const std::vector<std::string> raw = {"ACG-NUA", "ACGUAU?", "AC-UAUA", "ACGUAUA", "RCGUAUA"};
  struct Case {
    std::uint8_t code;
    std::int32_t minRes;
    std::int32_t len;
    const char *first; // sequence 1 after the filter
  } cases[] = {
      {SubSatur::kAllSites, 4, 7, "ACG-NUA"},
      {SubSatur::kFullyResolved, 4, 2, "CU"},
      {SubSatur::kGapless, 4, 5, "ACNUA"},
      {SubSatur::kGapAsUnknown, 5, 3, "ACU"}, // R counts as resolved
      {SubSatur::kGapAsUnknown, 4, 7, "ACG-NUA"},
  };
  for (const auto &c : cases) {
    auto seqs = PrepareSeqs(raw, 5, false);
    std::int32_t L = 7;
    Options opt;
    opt.iSiteCode = c.code;
    opt.lMinNumResolved = c.minRes;
    std::string sMsg;
    ASSERT_TRUE(ApplySiteFilter(seqs, 5, L, false, opt, sMsg)) << int(c.code);
    EXPECT_EQ(L, c.len) << int(c.code);
    EXPECT_EQ(seqs[0], c.first) << int(c.code);
    EXPECT_EQ(seqs[4].size(), static_cast<std::size_t>(L));
  }
  std::vector<std::string> allGaps = {"A-", "-C", "AC", "AC"};
  std::int32_t L = 2;
  Options opt;
  opt.iSiteCode = SubSatur::kFullyResolved;
  std::string sMsg;
  EXPECT_FALSE(ApplySiteFilter(allGaps, 4, L, false, opt, sMsg));
  EXPECT_EQ(sMsg, "There is no site left after deleting sites containing indels and unresolved code.");
}

TEST(SubSaturRunTest, EveryDataSetIsFilteredAsTheReportSays) {
  Ui::ScopedScriptedUi ui;
  auto s4 = Sat4();
  SeqMultData m;
  m.lNumSeq = 4;
  m.NumSet = 2;
  m.vSeqSet.push_back(s4);
  auto gapped = s4;
  for (auto &s : gapped) s[5] = '-';
  gapped[0][7] = 'N';
  m.vSeqSet.push_back(gapped);
  m.lSeqLen = {600, 600};
  Options opt;
  opt.iSiteCode = SubSatur::kFullyResolved;
  NullProgress p1, p2;
  std::string sOut;
  ASSERT_TRUE(RunSets(m, false, opt, sOut, p1, p2, {}));
  EXPECT_NE(sOut.find("Output from data set: 1 with sequence length = 600\r\n\r\nTest of substitution saturation"),
            std::string::npos);
  // The gapped and the ambiguous column are gone from set 2.
  EXPECT_NE(sOut.find("Output from data set: 2 with sequence length = 598\r\n"), std::string::npos);
  EXPECT_NE(sOut.find("DF                              597\r\n"), std::string::npos);
  // Only the last block carries the references.
  EXPECT_EQ(sOut.find("Please cite:"), sOut.rfind("Please cite:"));
  EXPECT_GT(sOut.find("Please cite:"), sOut.find("data set: 2"));
}

// A data set of gaps (or of letters of another kind) has no site to test:
// its block says why and the others are tested; no set to test gives false
// with every block's reason.
TEST(SubSaturRunTest, ADataSetWithoutBasesIsToldInItsBlock) {
  Ui::ScopedScriptedUi ui;
  const auto s4 = Sat4();
  SeqMultData m;
  m.lNumSeq = 4;
  m.NumSet = 3;
  m.vSeqSet = {std::vector<std::string>(4, std::string(600, '-')), s4, std::vector<std::string>(4, std::string(600, 'N'))};
  m.lSeqLen = {600, 600, 600};
  Options opt;
  NullProgress p1, p2;
  std::string sOut;
  const std::string sWhy = "No sequence of the data set holds a nucleotide (A, C, G, T or U); every site is a gap or an "
                           "unknown letter.\r\n\r\n";
  ASSERT_TRUE(RunSets(m, false, opt, sOut, p1, p2, {}));
  EXPECT_EQ(sOut.rfind("Output from data set: 1 with sequence length = 600\r\n\r\n" + sWhy +
                           "Output from data set: 2 with sequence length = 600\r\n\r\nTest of substitution saturation",
                       0),
            0u)
      << sOut;
  EXPECT_NE(sOut.find("Output from data set: 3 with sequence length = 600\r\n\r\n" + sWhy), std::string::npos) << sOut;
  // The same for amino acids, whose letters a nucleotide set lacks.
  m.vSeqSet = {std::vector<std::string>(4, std::string(600, '-')), std::vector<std::string>(4, std::string(600, 'X'))};
  m.NumSet = 2;
  EXPECT_FALSE(RunSets(m, true, opt, sOut, p1, p2, {}));
  EXPECT_EQ(sOut, "Output from data set: 1 with sequence length = 600\r\n\r\nNo sequence of the data set holds an amino "
                  "acid; every site is a gap or an unknown letter.\r\n\r\n"
                  "Output from data set: 2 with sequence length = 600\r\n\r\nNo sequence of the data set holds an amino "
                  "acid; every site is a gap or an unknown letter.\r\n\r\n");
  EXPECT_TRUE(ui->messages.empty());
}

// Cancel after the first of several data sets or files gives no report:
// the blocks done so far are not the answer.
TEST(SubSaturRunTest, CancelBetweenSetsOrFilesGivesNoReport) {
  Ui::ScopedScriptedUi ui;
  const auto s4 = Sat4();
  SeqMultData m;
  m.lNumSeq = 4;
  m.NumSet = 3;
  m.vSeqSet = {s4, s4, s4};
  m.lSeqLen = {600, 600, 600};
  TestSupport::ScratchDir dir;
  std::string fas;
  for (int i = 0; i < 4; ++i) fas += ">q" + std::to_string(i) + "\n" + s4[static_cast<std::size_t>(i)] + "\n";
  const std::string a = dir.Write("a.fas", fas), b = dir.Write("b.fas", fas);
  Options opt;
  for (bool bFiles : {false, true}) {
    SCOPED_TRACE(bFiles ? "files" : "data sets");
    NullProgress sets;
    TestSupport::RecordingProgress cancelAtFirst(1);
    std::string sOut;
    EXPECT_EQ(TestSupport::ErrNum([&] {
                if (bFiles)
                  RunFiles({a, b}, 0, false, opt, sOut, sets, cancelAtFirst, {});
                else
                  RunSets(m, false, opt, sOut, sets, cancelAtFirst, {});
              }),
              ErrHandler::errCancel);
  }
  EXPECT_TRUE(ui->messages.empty());
}

TEST(SubSaturRunTest, FilesLoopReportsUnreadableFilesAndGoesOn) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  std::string fas;
  const auto s4 = Sat4();
  for (int i = 0; i < 4; ++i) fas += ">q" + std::to_string(i) + "\n" + s4[static_cast<std::size_t>(i)] + "\n";
  const std::string a = dir.Write("a.fas", fas), b = dir / "missing.fas", c = dir.Write("c.fas", fas);
  NullProgress p1, p2;
  std::string sOut;
  Options opt;
  ASSERT_TRUE(RunFiles({a, b, c}, 0, false, opt, sOut, p1, p2, {}));
  const std::size_t pa = sOut.find("Output from file: " + a + " with sequence length = 600");
  const std::size_t pb = sOut.find("File: " + b + " not read successfully.\r\n\r\n");
  const std::size_t pc = sOut.find("Output from file: " + c + " with sequence length = 600");
  ASSERT_NE(pa, std::string::npos);
  ASSERT_NE(pb, std::string::npos);
  ASSERT_NE(pc, std::string::npos);
  EXPECT_LT(pa, pb);
  EXPECT_LT(pb, pc);
  EXPECT_GT(sOut.find("Interpretation of results:"), pc);
}

TEST(SubSaturRunTest, MenuCommandChecksTheBuffer) {
  struct Case {
    bool aligned;
    std::int32_t len;
    bool gap;
    const char *msg; // "" opens the dialog
  } cases[] = {
      {false, 20, false, "The sequences are not aligned. Operation aborted."},
      {true, 9, true, "There are only 9 gap-free sites. The function can't generate sensible output. Will quit now."},
      {true, 1, true, "There is 1 gap-free site. The function can't generate sensible output. Will quit now."},
      {true, 10, true, ""},
      {true, 5, false, ""},
  };
  // Fewer than four sequences: refused in words before any other check.
  for (const int n : {1, 3}) {
    Ui::ScopedScriptedUi ui;
    SeqData d;
    d.lNumSeq = n;
    d.lSeqLen = 20;
    d.bAligned = false;
    for (int i = 0; i < n; ++i) d.sSeq.push_back(std::string(20, 'A'));
    RecordingShell shell;
    shell.sDisplay = "kept";
    bool opened = false;
    AnaSubSatVekCommand(d, shell, [&](const std::vector<std::string> &, std::int32_t, std::int32_t, bool, bool,
                                      std::string &) { return opened = true; });
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, TooFewSequences(n));
    EXPECT_NE(ui->messages[0].sPrompt.find("There " + std::string(n == 1 ? "is 1 sequence." : "are 3 sequences.")),
              std::string::npos);
    EXPECT_FALSE(opened);
    EXPECT_EQ(shell.sDisplay, "kept");
  }
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    SeqData d;
    d.lNumSeq = 4;
    d.lSeqLen = c.len;
    d.bAligned = c.aligned;
    for (int i = 0; i < 4; ++i) d.sSeq.push_back(std::string(static_cast<std::size_t>(c.len), 'A'));
    if (c.gap) d.sSeq[2][0] = '-';
    d.sSeqType = "NonProtein";
    RecordingShell shell;
    bool opened = false, gapSeen = false;
    AnaSubSatVekCommand(d, shell,
                        [&](const std::vector<std::string> &, std::int32_t, std::int32_t, bool bHasGap, bool bIsAA,
                            std::string &sOut) {
                          opened = true;
                          gapSeen = bHasGap;
                          EXPECT_FALSE(bIsAA);
                          sOut = "report";
                          return true;
                        });
    if (*c.msg) {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt, c.msg);
      EXPECT_FALSE(opened);
    } else {
      EXPECT_TRUE(opened);
      EXPECT_EQ(gapSeen, c.gap);
      EXPECT_EQ(shell.sDisplay, "report");
    }
  }
}
