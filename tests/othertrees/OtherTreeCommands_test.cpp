// The flows of the palindrome-tree and structure-tree commands and the
// checks of the palindrome options, with the windows replaced by functions
// and the questions answered by the scripted Ui.
#include "othertrees/OtherTreeCommands.h"
#include "othertrees/PalinTree.h"

#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"
#include "structure/RnaTreeDist.h"
#include "structure/SecondaryStruct.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/DistTree_MatrixRuns.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using PalinTree::Field;

namespace {

// Puts a data set into the buffer for one test and empties it afterwards.
struct Buffer {
  Buffer(std::vector<std::string> seqs, std::vector<std::string> names, bool bAligned, const char *type = "NonProtein") {
    tSeq = SeqData{};
    tSeq.sSeq = std::move(seqs);
    tSeq.sSeqName = std::move(names);
    tSeq.lNumSeq = static_cast<std::int32_t>(tSeq.sSeq.size());
    for (const auto &s : tSeq.sSeq)
      tSeq.lSeqLen = std::max<std::int32_t>(tSeq.lSeqLen, static_cast<std::int32_t>(s.size()));
    tSeq.bAligned = bAligned;
    tSeq.bIsDNA = std::string(type) != "AA";
    tSeq.sSeqType = type;
  }
  ~Buffer() { tSeq = SeqData{}; }
};

const std::vector<std::string> kPalinSeqs = {
    "GAAUUCAGGCCUAAGCUUNAAGCUUGGAUCCAUGCAUGGGCCCGAAAGGGUACCAUGGUACAGUACUGA",
    "UUGAAUUCAAGGAUCCAUCCGGAUGAAGCCUNNAGGCUUACGUGGCCACGUAAAGCUUAUUAAUGCAU",
    "ACGUACGUGCGCAUAUAUGGCCAAUUGGGAACGUUCCCUCGAGGGAUCCUAAAGGAUUUAAAGGCCUU"};

// Consumers that record what reached them.
struct Seen {
  int iCalled = 0; // 1 tree, 2 clock, 3 dating, 4 tip dating
  std::vector<double> dates;
  std::size_t nSets = 0;
};

// iStatus: what the consumers end with (0 done, 1 cancelled, 2 failed).
PalinTree::Consumers Recording(Seen &seen, int iPurpose, Palindrome::PalinOptions opt, std::int16_t iStatus = 0) {
  PalinTree::Consumers c;
  c.getParam = [opt](Palindrome::PalinOptions &o) {
    o = opt;
    return true;
  };
  c.askPurpose = [iPurpose] { return iPurpose; };
  auto mat = [&seen, iStatus](int k) {
    return [&seen, iStatus, k](const std::vector<std::string> &, std::int32_t,
                               const std::vector<std::vector<double>> &m, std::int16_t &status, std::string &sOut,
                               std::string &sErr) {
      seen.iCalled = k;
      seen.nSets = m.size();
      status = iStatus;
      sOut = iStatus == 1 ? "" : "REPORT";
      sErr = "FAILED";
      return iStatus == 0;
    };
  };
  c.runDistMat = mat(1);
  c.clockTest = mat(2);
  c.dating = mat(3);
  c.tipDating = [&seen](const std::vector<std::string> &, std::int32_t, const std::vector<double> &d,
                        const std::vector<std::vector<double>> &, std::int16_t &status, std::string &sOut,
                        std::string &) {
    seen.iCalled = 4;
    seen.dates = d;
    status = 0;
    sOut = "DATED";
    return true;
  };
  return c;
}

Palindrome::PalinOptions SmallPalins() {
  Palindrome::PalinOptions o;
  o.MinPalinLen = 6;
  o.MaxPalinLen = 8;
  o.MinStemLen = 3;
  o.MaxLoopLen = 4;
  return o;
}

} // namespace

TEST(PalinOptions, ChecksInOrderAndNameTheirOwnBox) {
  const struct {
    PalinTree::PalinOptTexts t;
    Field field;
    const char *msg;
  } cases[] = {
      {{"4", "15", "5", "8", 1, false, "100", true, false}, Field::MinPalinLen,
       "Minimum palindrome length should be 5 (e.g., AANTT) or greater. The minimum palindrome length must be a "
       "whole number from 5 to 2147483647; \"4\" is not."},
      {{"11", "10", "5", "8", 1, false, "100", true, false}, Field::MaxPalinLen,
       "Maximum palindrome length should be equal or greater than the minimum length. The maximum palindrome "
       "length must be a whole number from 11 to 2147483647; \"10\" is not."},
      // The stem-length check names the stem length, not the palindrome.
      {{"11", "15", "1", "8", 1, false, "100", true, false}, Field::MinStemLen,
       "Minimum stem length should be 2 (e.g., in AANTT) or greater. The minimum stem length must be a whole number "
       "from 2 to 2147483647; \"1\" is not."},
      {{"11", "15", "5", "8", 2, false, "100", true, false}, Field::Dist, nullptr},
      {{"11", "15", "5", "8", 1, true, "1", true, false}, Field::NumResample,
       "Minimum number of resamples should be greater than 1. The number of resamples must be a whole number from 2 "
       "to 2147483647; \"1\" is not."},
      // Taken exactly or refused in words: text was read as 0, 11.6 as 12,
      // 20.4 resamples as 20, and the loop length was never checked.
      {{"abc", "15", "5", "8", 1, false, "100", true, false}, Field::MinPalinLen, nullptr},
      {{"11.6", "15", "5", "8", 1, false, "100", true, false}, Field::MinPalinLen, nullptr},
      {{"11", "99999999999", "5", "8", 1, false, "100", true, false}, Field::MaxPalinLen, nullptr},
      {{"11", "15", "5", "abc", 1, false, "100", true, false}, Field::MaxLoopLen,
       "The maximum loop length must be a whole number from 0 to 2147483647; \"abc\" is not."},
      {{"11", "15", "5", "8", 1, true, "20.4", true, false}, Field::NumResample, nullptr},
      {{"11", "15", "5", "8", 0, false, "1", false, true}, Field::None, ""},
  };
  for (const auto &c : cases) {
    Palindrome::PalinOptions o;
    const PalinTree::Check r = PalinTree::CheckPalinOptions(c.t, o);
    EXPECT_EQ(r.field, c.field) << c.t.sMinPalinLen << " " << c.t.sMinStemLen;
    if (c.msg)
      EXPECT_EQ(r.sMessage, c.msg);
  }
  // Unchecked resampling gives one data set whatever the box says.
  Palindrome::PalinOptions o;
  PalinTree::PalinOptTexts t;
  t.sNumResample = "1";
  t.bOut = true;
  ASSERT_EQ(PalinTree::CheckPalinOptions(t, o).field, Field::None);
  EXPECT_EQ(o.NumResample, 1);
  EXPECT_TRUE(o.bOut);
  EXPECT_EQ(o.MinPalinLen, 11);
  t.bResample = true;
  t.sNumResample = "2e1";
  t.bBoot = false;
  ASSERT_EQ(PalinTree::CheckPalinOptions(t, o).field, Field::None);
  EXPECT_EQ(o.NumResample, 20);
  EXPECT_FALSE(o.bBoot);
}

TEST(PalinCommand, EachPurposeReachesItsConsumer) {
  ScopedRecordingShell shell;
  Buffer b(kPalinSeqs, {"Duck@1995", "Goose/1998.5", "Swan@15031995"}, false);
  for (int purpose : {1, 2, 3, 4}) {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    Seen seen;
    auto opt = SmallPalins();
    opt.bOut = true;
    PalinTree::PhyDistPalinCommand(Recording(seen, purpose, opt), nullptr);
    EXPECT_EQ(seen.iCalled, purpose);
    if (purpose < 4) {
      EXPECT_EQ(seen.nSets, 1u);
      EXPECT_EQ(shell->sDisplay.rfind("Palindrome     S1", 0), 0u);
      EXPECT_EQ(shell->sDisplay.substr(shell->sDisplay.size() - 10), "\r\n\r\nREPORT");
    } else {
      // Tip dating shows its own report alone.
      EXPECT_EQ(shell->sDisplay, "DATED");
      ASSERT_EQ(seen.dates.size(), 3u);
      EXPECT_EQ(seen.dates[0], 1995);
      EXPECT_EQ(seen.dates[1], 1998.5);
      EXPECT_NEAR(seen.dates[2], 1995 + 74.0 / 365, 2.0 / 365);
    }
  }
}

TEST(PalinCommand, InvalidTipDateGivesAMessageNotAnError) {
  ScopedRecordingShell shell;
  Buffer b(kPalinSeqs, {"Duck@1995", "Goose", "Swan@31021995"}, false);
  for (const char *bad : {"Goose", "Goose@19x5", "Goose@31021995"}) {
    tSeq.sSeqName[1] = bad;
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    Seen seen;
    shell->sDisplay = "as before";
    EXPECT_EQ(TestSupport::ErrNum([&] { PalinTree::PhyDistPalinCommand(Recording(seen, 4, SmallPalins()), nullptr); }),
              0);
    EXPECT_EQ(seen.iCalled, 0) << bad;
    ASSERT_EQ(ui->messages.size(), 2u) << bad;
    EXPECT_EQ(ui->messages[1].sPrompt.rfind("Sequence 2 is not in the format of 'Name@Year'", 0), 0u)
        << ui->messages[1].sPrompt;
    EXPECT_EQ(shell->sDisplay, "as before");
  }
}

TEST(PalinCommand, RefusalsAndEndsWithoutOutput) {
  ScopedRecordingShell shell;
  {
    // An aligned buffer with a gap is refused; an unaligned one is not.
    Buffer b({"GAAUUC-AAGCUU", "GAAUUCAAAGCUU", "GAAUUCAAAGCUA"}, {"a", "b", "c"}, true);
    Ui::ScopedScriptedUi ui;
    Seen seen;
    PalinTree::PhyDistPalinCommand(Recording(seen, 1, SmallPalins()), nullptr);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "This function is for unaligned sequences with no gaps");
    tSeq.bAligned = false;
    ui->QueueAnswer(Ui::vbNo); // No to the question ends it
    PalinTree::PhyDistPalinCommand(Recording(seen, 1, SmallPalins()), nullptr);
    EXPECT_EQ(ui->messages.back().sPrompt, "This function builds trees on the basis of palindrome-sharing. Proceed?");
    EXPECT_EQ(seen.iCalled, 0);
    // Two sequences make no tree: refused before the question.
    tSeq.lNumSeq = 2;
    const std::size_t n0 = ui->messages.size();
    PalinTree::PhyDistPalinCommand(Recording(seen, 1, SmallPalins()), nullptr);
    ASSERT_EQ(ui->messages.size(), n0 + 1);
    EXPECT_EQ(ui->messages.back().sPrompt, "At least three sequences are needed: the palindrome distances go to a tree.");
  }
  {
    Buffer b({"MKV"}, {"p"}, false, "AA");
    Ui::ScopedScriptedUi ui;
    Seen seen;
    PalinTree::PhyDistPalinCommand(Recording(seen, 1, SmallPalins()), nullptr);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sTitle, "Warning!");
  }
  {
    // Purpose 5 ends silently; a failed tree shows the error and, when no
    // table was asked for, the display panel keeps its report.
    Buffer b(kPalinSeqs, {"a", "b", "c"}, false);
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbYes);
    Seen seen;
    shell->sDisplay = "as before";
    PalinTree::PhyDistPalinCommand(Recording(seen, 5, SmallPalins()), nullptr);
    EXPECT_EQ(shell->sDisplay, "as before");
    ui->QueueAnswer(Ui::vbYes);
    PalinTree::PhyDistPalinCommand(Recording(seen, 1, SmallPalins(), 2), nullptr);
    EXPECT_EQ(shell->sDisplay, "as before");
    EXPECT_EQ(ui->messages.back().sPrompt, "FAILED");
    EXPECT_EQ(ui->messages.back().iFlags & Ui::vbCritical, Ui::vbCritical);
    // A cancelled tree window or clock test: the table when it was asked
    // for, else the report shown before.
    for (int purpose : {1, 2}) {
      for (bool bTable : {false, true}) {
        shell->sDisplay = "as before";
        auto opt = SmallPalins();
        opt.bOut = bTable;
        ui->QueueAnswer(Ui::vbYes);
        PalinTree::PhyDistPalinCommand(Recording(seen, purpose, opt, 1), nullptr);
        EXPECT_EQ(seen.iCalled, purpose);
        if (bTable)
          EXPECT_EQ(shell->sDisplay.rfind("Palindrome     S1", 0), 0u) << purpose;
        else
          EXPECT_EQ(shell->sDisplay, "as before") << purpose;
      }
    }
    EXPECT_EQ(ui->messages.back().sPrompt, "This function builds trees on the basis of palindrome-sharing. Proceed?");
    EXPECT_EQ(ui->messages[ui->messages.size() - 3].sPrompt, "Operation cancelled by user.");
  }
}

TEST(StructTreeCommand, GapsAreRemovedFromACopyNeverFromTheBuffer) {
  ScopedRecordingShell shell;
  Buffer b({"GG-GAAACC?C", "GGGGAAACCCC", "G-GCAAAGC-C"}, {"a", "b", "c"}, true);
  const SeqData before = tSeq;
  std::vector<std::string> got;
  const auto run = [&](const std::vector<std::string> &seqs, const std::vector<std::string> &, std::int32_t n,
                       std::int16_t &status, std::string &sOut, std::string &) {
    got.assign(seqs.begin(), seqs.begin() + n);
    status = 0;
    sOut = "STRUCT TREE";
    return true;
  };
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo); // declining leaves everything as it was
    OtherTrees::PhyPheneticsRNACommand(run);
    EXPECT_TRUE(got.empty());
  }
  Ui::ScopedScriptedUi ui;
  ui->QueueAnswer(Ui::vbYes);
  OtherTrees::PhyPheneticsRNACommand(run);
  EXPECT_EQ(got, (std::vector<std::string>{"GGGAAACCC", "GGGGAAACCCC", "GGCAAAGCC"}));
  EXPECT_EQ(tSeq.sSeq, before.sSeq);
  EXPECT_EQ(tSeq.lSeqLen, before.lSeqLen);
  EXPECT_TRUE(tSeq.bAligned);
  EXPECT_EQ(shell->sDisplay, "STRUCT TREE");
  EXPECT_EQ(ui->messages[0].sPrompt,
            "Your sequences are aligned. Do you want ORVAK to delete the gap and proceed?");
}

TEST(StructTreeCommand, UnalignedGoAsTheyStandAndErrorsAreShown) {
  ScopedRecordingShell shell;
  Buffer b({"GG-GAAACC", "GGGGAAACCCC", "GGCAAAGCC"}, {"a", "b", "c"}, false);
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> got;
  OtherTrees::PhyPheneticsRNACommand([&](const std::vector<std::string> &seqs, const std::vector<std::string> &,
                                         std::int32_t, std::int16_t &status, std::string &sOut, std::string &sErr) {
    got = seqs;
    status = 2;
    sOut = "PART";
    sErr = "WHY";
    return false;
  });
  EXPECT_EQ(got[0], "GG-GAAACC");
  EXPECT_EQ(ui->messages.at(0).sPrompt, "The distance analysis ended without a result.\r\n\r\nWHY");
  EXPECT_EQ(shell->sDisplay, "PART\r\n\r\nWHY");
}

TEST(StructureDistances, InstalledFromTheFoldingLibrary) {
  OtherTrees::InstallStructureDistances();
  ASSERT_TRUE(DistTree::StructDistanceAvailable());
  ASSERT_TRUE(DistTree::RunAvailable(DistTree::RunKind::StructTwoSeq));
  // Edit distances: 0 for identical structures, symmetric otherwise.
  EXPECT_EQ(RnaTreeDist::Distance("((..))..", "((..)).."), 0);
  EXPECT_EQ(RnaTreeDist::Distance("((...))", "(.....)"), RnaTreeDist::Distance("(.....)", "((...))"));
  EXPECT_GT(RnaTreeDist::Distance("((...))", "(.....)"), 0);

  DistTree::Request req;
  req.iReqKind = DistTree::kStruct;
  req.lReqNumStruct = 4;
  req.sReqStructSeq = {"GGGGAAACCCCAUAUGGGAAACCC", "GGGGAAACCCCAUAUGGGAAACCC", "GCGCUUCGGCGCAAAAAAAAAAAA",
                       "AAAAGGGGAAAACCCCAAAAAAAA"};
  req.sReqStructName = {"s1", "s2", "s3", "s4"};
  DistTree::StructOptions so;
  DistTree::TreeMethodData m;
  m.sMethod = "NJ";
  DistTree::Result res;
  ASSERT_TRUE(DistTree::RunStructDistTree(so, m, {}, false, req, res, nullptr)) << res.sResultError;
  EXPECT_NE(res.sResultOut.find("Distance matrix:"), std::string::npos);
  EXPECT_EQ(res.sResultOut.find("not available"), std::string::npos);
  // A sequence too long to fold: no tree, and the reason in words.
  req.sReqStructSeq[2] = std::string(5001, 'G');
  DistTree::Result none;
  EXPECT_FALSE(DistTree::RunStructDistTree(so, m, {}, false, req, none, nullptr));
  EXPECT_EQ(none.sResultError, "The structure distances could not be computed: sequence 3 is longer than 5000 bases.");
  DistTree::SetStructDistance(nullptr);
}

// The printed matrix of a structure tree. GGGGAAAACCCCAAAA folds to
// ((((....)))).... (four G-C stacks round a loop of four), sixteen A to no
// pair at all and GGGAAACCCAAAAAAA to (((...))).......; their edit
// distances, worked by hand, are 16, 6 and 12 (the structure is compared
// with the unpaired one, which is not at distance 0). Equal lengths need
// no length correction, so the matrix prints them divided by the largest:
// 1, 0.375 and 0.75.
TEST(StructureDistances, PrintedMatrixOfPairedAgainstUnpaired) {
  OtherTrees::InstallStructureDistances();
  DistTree::Request req;
  req.iReqKind = DistTree::kStruct;
  req.lReqNumStruct = 3;
  req.sReqStructSeq = {"GGGGAAAACCCCAAAA", "AAAAAAAAAAAAAAAA", "GGGAAACCCAAAAAAA"};
  req.sReqStructName = {"hairpin", "open", "short"};
  DistTree::StructOptions so;
  DistTree::TreeMethodData m;
  m.sMethod = "NJ";
  DistTree::Result res;
  ASSERT_TRUE(DistTree::RunStructDistTree(so, m, {}, false, req, res, nullptr)) << res.sResultError;
  DistTree::SetStructDistance(nullptr);
  const auto lines = TestSupport::SplitLines(res.sResultOut);
  const auto at = std::find(lines.begin(), lines.end(), "Distance matrix:");
  ASSERT_GT(lines.end() - at, 6) << res.sResultOut;
  EXPECT_EQ(at[2], "3");
  const std::vector<std::vector<double>> want = {{}, {1.0}, {0.375, 0.75}};
  for (std::size_t i = 1; i < 3; ++i) {
    const auto w = TestSupport::Words(at[3 + static_cast<std::ptrdiff_t>(i)]);
    ASSERT_EQ(w.size(), i + 1) << res.sResultOut;
    EXPECT_EQ(w[0], req.sReqStructName[i]);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NEAR(std::stod(w[j + 1]), want[i][j], 1e-9) << i << "," << j;
  }
  // The structures those distances are of, as the report of two sequences
  // prints them.
  const std::string structs[] = {"((((....))))....", "................", "(((...)))......."};
  for (std::size_t k = 1; k < 3; ++k) {
    std::string out, err;
    ASSERT_TRUE(SecondaryStruct::StructDist2Seq(0, 0, 1, 37.0, req.sReqStructSeq[0], req.sReqStructSeq[k], "a", "b",
                                                out, err))
        << err;
    EXPECT_NE(out.find("\r\n  " + structs[0] + "\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\n  " + structs[k] + "\r\n"), std::string::npos) << out;
  }
}
