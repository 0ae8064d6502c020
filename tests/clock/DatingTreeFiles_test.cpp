// The tree files of the rooting and dating commands: a branch length that
// is no number, a tree of one tip and a tip name given twice are refused
// in words that name the file and what is wrong, by every reader of those
// commands; nothing is reported or written.
#include "clock/ClockCommon.h"
#include "trees/TreeTools.h"

#include "PlainWords.h"
#include "TestSupport.h"
#include "platform/GraphPort.h"
#include "platform/ScriptedUi.h"
#include "trees/TreePlotPort.h"

#include <gtest/gtest.h>

namespace {

enum class Reader { TipDateRooting, CentreOfGravity, RootingDialog, ClockUserTree };

// What the reader says of the tree in sFile ("" when it takes the tree).
std::string Refusal(Reader r, const std::string &sTree, const std::string &sFile, const std::string &sOut) {
  Ui::ScopedScriptedUi ui;
  if (r == Reader::RootingDialog) {
    TreeTools::RootTree t;
    std::string sMsg;
    return TreeTools::CheckRootTree(sTree, true, t, sMsg) ? "" : sMsg;
  }
  if (r == Reader::ClockUserTree) {
    std::string sOutTree, sMsg;
    bool bMulti = false;
    const std::vector<std::string> names{"A|2020-01-03", "B|2020-01-04", "C|2020-01-04", "D|2020-01-05"};
    return ClockCommon::TreeFromFileText(sTree, sFile, names, sOutTree, bMulti, sMsg) ? "" : sMsg;
  }
  TreeTools::RootRequest q;
  q.sTree = sTree;
  q.sTreeFile = sFile;
  q.bHasCollectionDate = r == Reader::TipDateRooting;
  q.sTreeOutfile = sOut;
  const std::string sReport = TreeTools::RootCGCommand(q, nullptr);
  if (!sReport.empty())
    return "";
  EXPECT_EQ(ui->messages.size(), 1u);
  return ui->messages.empty() ? "(nothing said)" : ui->messages[0].sPrompt;
}

} // namespace

TEST(DatingTreeFiles, RefusedInWordsNamingTheFileAndWhatIsWrong) {
  TreePlotPort::ScopedRecordingPort plots;
  GraphPort::ScopedRecordingPort graphs;
  TestSupport::ScratchDir dir;
  const std::string sFile = dir / "in.tre", sOut = dir / "out.dnd";
  const std::string good = "(A|2020-01-03:1,B|2020-01-04:2,(C|2020-01-04:2,D|2020-01-05:3):2);";
  const struct {
    std::string tree, why, clockWhy; // clockWhy: the clock readers' words
  } cases[] = {
      {"(A|2020-01-03:1,B|2020-01-04:2,(C|2020-01-04:2,D|2020-01-05:x):2);",
       "The branch length \"x\" of the tip D|2020-01-05", ""},
      {"(A|2020-01-03:1,B|2020-01-04:2,(C|2020-01-04:2,D|2020-01-05:):2);",
       "The branch length \"\" of the tip D|2020-01-05", ""},
      {"(A|2020-01-03:1,B|2020-01-04:2,(C|2020-01-04:2,D|2020-01-05:1.5x):2);", "is not a number", ""},
      {"(A|2020-01-03:1);", "It has 1 tip: a tree to root needs at least three.", "Number of OTUs in the input tree: 1"},
      {"(A|2020-01-03:1,B|2020-01-04:2,(A|2020-01-03:2,D|2020-01-05:3):2);",
       "The tip name A|2020-01-03 occurs more than once", "The OTU name A|2020-01-03 occurs more than once"},
  };
  for (const Reader r : {Reader::TipDateRooting, Reader::CentreOfGravity, Reader::RootingDialog,
                         Reader::ClockUserTree}) {
    SCOPED_TRACE(static_cast<int>(r));
    EXPECT_EQ(Refusal(r, good, sFile, sOut), "");
    std::filesystem::remove_all(dir.str());
    std::filesystem::create_directories(dir.str());
    for (const auto &c : cases) {
      SCOPED_TRACE(c.tree);
      const std::string m = Refusal(r, c.tree, sFile, sOut);
      const std::string why = r == Reader::ClockUserTree && !c.clockWhy.empty() ? c.clockWhy : c.why;
      EXPECT_NE(m.find(why), std::string::npos) << m;
      // The dialog's check gives the reason; the dialog names the file.
      if (r == Reader::RootingDialog)
        continue;
      const std::string said = r == Reader::ClockUserTree ? " cannot be used.\r\n\r\n" : " was not rooted.\r\n\r\n";
      EXPECT_EQ(m.rfind("The tree in " + sFile + said, 0), 0u) << m;
      EXPECT_EQ(PlainWords::RoutineNamed(m), "") << m;
      EXPECT_TRUE(TestSupport::FolderEntries(dir.str()).empty());
    }
  }
}
