// DNAMP and WinClade: the checks of the buffer, the copy the dialog gets
// (fully resolved sites, names with "_" last) and a buffer that is never
// left filtered or reordered, also when the run fails.
#include "parsimony/MPCommand.h"

#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

namespace {

SeqData Buffer() {
  SeqData s;
  s.sSeq = {"ACGUNA", "AC-UAA", "ACGUAR", "AGGUAA"}; // nucleotides are held with U
  s.sSeqName = {"one", "t_wo", "three", "f_our"};
  s.lNumSeq = 4;
  s.lSeqLen = 6;
  s.bAligned = true;
  s.sSeqType = "DNA";
  return s;
}

bool Same(const SeqData &a, const SeqData &b) {
  return a.sSeq == b.sSeq && a.sSeqName == b.sSeqName && a.lSeqLen == b.lSeqLen && a.lNumSeq == b.lNumSeq;
}

} // namespace

TEST(MPCommand, DialogGetsResolvedSitesAndTheBufferStays) {
  Ui::ScopedScriptedUi ui;
  const SeqData buf = Buffer();
  const SeqData kept = buf;
  SeqData seen;
  const auto s = MPCommand::PhylMPNucCommand(buf, [&](const SeqData &d, std::string &sOut, bool &bMult, bool bTreeOnly,
                                                      std::string &) {
    EXPECT_FALSE(bTreeOnly);
    seen = d;
    sOut = "report";
    bMult = true;
    return true;
  });
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, "report");
  // Sites 3, 5 and 6 hold a gap, N or R somewhere; names with "_" move last
  // in reverse order.
  EXPECT_EQ(seen.lSeqLen, 3);
  EXPECT_EQ(seen.sSeqName, (std::vector<std::string>{"one", "three", "f_our", "t_wo"}));
  EXPECT_EQ(seen.sSeq, (std::vector<std::string>{"ACU", "ACU", "AGU", "ACU"}));
  ASSERT_EQ(ui->messages.size(), 1U);
  EXPECT_EQ(ui->messages[0].sPrompt.find("There are multiple trees."), 0U);
  EXPECT_TRUE(Same(buf, kept));

  // A run that fails half-way leaves the buffer as it was.
  EXPECT_THROW(MPCommand::PhylMPNucCommand(buf,
                                           [](const SeqData &, std::string &, bool &, bool, std::string &) -> bool {
                                             ErrHandler::Raise(ErrHandler::errOwnCheck, "test", "stopped");
                                           }),
               OrvakError);
  EXPECT_TRUE(Same(buf, kept));
}

TEST(MPCommand, RefusalsOfTheBuffer) {
  struct Case {
    const char *what;
    void (*change)(SeqData &);
    const char *message;
  } cases[] = {
      {"empty", [](SeqData &s) { s = SeqData(); }, "Please read a sequence file first."},
      {"unaligned", [](SeqData &s) { s.bAligned = false; }, "The sequences are not aligned. Operation aborted."},
      {"protein", [](SeqData &s) { s.sSeqType = "AA"; }, "DNAMP is for nucleotide sequences only."},
      {"no resolved site", [](SeqData &s) { s.sSeq[0] = "NNNNNN"; }, "No site has A, C, G or U in every sequence"},
  };
  for (const Case &c : cases) {
    Ui::ScopedScriptedUi ui;
    ScopedRecordingShell shell;
    shell->sDisplay = "last report";
    SeqData buf = Buffer();
    c.change(buf);
    bool bCalled = false;
    const auto s = MPCommand::PhylMPNucCommand(buf, [&](const SeqData &, std::string &, bool &, bool, std::string &) {
      bCalled = true;
      return true;
    });
    EXPECT_FALSE(s) << c.what;
    EXPECT_FALSE(bCalled) << c.what;
    ASSERT_FALSE(ui->messages.empty()) << c.what;
    EXPECT_EQ(ui->messages[0].sPrompt.find(c.message), 0U) << ui->messages[0].sPrompt;
    EXPECT_EQ(shell->sDisplay, "last report") << c.what;
  }
}

TEST(MPCommand, WinCladeOpensTheFirstTree) {
  SeqData buf = Buffer();
  std::string sDrawn;
  const auto doMP = [](const SeqData &, std::string &, bool &, bool bTreeOnly, std::string &sTree) {
    EXPECT_TRUE(bTreeOnly);
    sTree = "((one,t_wo),(three,f_our));\n((one,three),(t_wo,f_our));\n";
    return true;
  };
  {
    Ui::ScopedScriptedUi ui;
    MPCommand::PhylWinCladeCommand(buf, doMP, [&](std::string &t) { sDrawn = t; });
    EXPECT_EQ(sDrawn, "((one,t_wo),(three,f_our));");
    EXPECT_TRUE(ui->messages.empty());
  }
  // A search stopped without a tree: no editor and no message naming a
  // routine of the program.
  for (const bool bRan : {false, true}) {
    Ui::ScopedScriptedUi ui;
    sDrawn = "none";
    MPCommand::PhylWinCladeCommand(
        buf, [bRan](const SeqData &, std::string &, bool &, bool, std::string &) { return bRan; },
        [&](std::string &t) { sDrawn = t; });
    EXPECT_EQ(sDrawn, "none");
    EXPECT_TRUE(ui->messages.empty());
  }
  for (const char *why : {"three", "unaligned"}) {
    Ui::ScopedScriptedUi ui;
    SeqData b = Buffer();
    if (std::string(why) == "three") {
      b.lNumSeq = 3;
      b.sSeq.pop_back();
      b.sSeqName.pop_back();
    } else {
      b.bAligned = false;
    }
    sDrawn.clear();
    MPCommand::PhylWinCladeCommand(b, doMP, [&](std::string &t) { sDrawn = t; });
    EXPECT_TRUE(sDrawn.empty());
    ASSERT_EQ(ui->messages.size(), 1U);
    EXPECT_EQ(ui->messages[0].sPrompt, std::string(why) == "three"
                                           ? "WinClade function requires at least four OTUs."
                                           : "This function is for aligned sequences. Please click 'Alignment|Align "
                                             "sequences with ClustalW' first.");
  }
}
