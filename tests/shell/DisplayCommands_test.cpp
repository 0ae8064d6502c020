// Main-window commands without a window: table copying, the file and text
// utilities, saving the display, loading a text file, links, and the
// wildcard find as the Edit menu uses it.
#include "FullDisk.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "shell/DisplaySave.h"
#include "shell/MainCommands.h"
#include "util/RtfReader.h"
#include "shell/ShellOpen.h"
#include "shell/SimpTool.h"
#include "shell/TableCopy.h"
#include "shell/TextBoxPort.h"
#include "shell/TextUtil.h"
#include "shell/TreeText.h"
#include "trees/NewickLabel.h"
#include "platform/Progress.h"

#include "util/PendingFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using TestSupport::ReadAll;
using TestSupport::ScratchDir;

TEST(Wildcard, StarredPiecesArePlainTextAndFollowEachOther) {
  struct Case {
    const char *sText, *sPattern;
    std::int64_t lPos, lLen;
  } cases[] = {
      {"xGTAAGAGx", "GT???AG", 1, 7},
      {"GTCCCAG", "GT???AG", 0, 7},
      {"GTAAAG", "GT???AG", -1, 0},
      {"CCAGTT", "??AG", 0, 4},      // a leading wildcard is a wildcard
      {"GTAGTAG", "GT*AG", 0, 4},    // the first AG after the end of GT
      {"xGTAG", "GT*", 1, 2},        // a trailing star adds nothing
      {"xxAGyy", "*AG", 0, 4},       // a leading star starts at the start
      {"G?xxAG GAxAG", "G?*AG", 0, 6}, // "?" is a character in a starred pattern
      {"GAxAG", "G?*AG", -1, 0},
      {"A", "A*A", -1, 0},           // pieces never share characters
      {"GAATTC", "gaattc", -1, 0},   // exact case
  };
  for (const auto &c : cases) {
    std::int64_t lLen = -1;
    EXPECT_EQ(SimpTool::WildFind(c.sText, c.sPattern, 0, lLen), c.lPos) << c.sPattern << " in " << c.sText;
    EXPECT_EQ(lLen, c.lLen) << c.sPattern << " in " << c.sText;
  }
}

TEST(Wildcard, MenuFlowsRefuseEmptyAndCancelledAnswers) {
  Ui::ScopedScriptedUi ui;
  MemoryTextBox box("AAAAA");
  ui->QueueInput(std::nullopt);
  SimpTool::MenuFind(box);
  ui->QueueInput("");
  SimpTool::MenuFindAll(box);
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "You specified an empty search string.");
  EXPECT_EQ(ui->messages[1].sPrompt, "You specified an empty search string.");
  ui->QueueInput("AA");
  SimpTool::MenuFindAll(box);
  EXPECT_EQ(ui->messages.back().sPrompt, "2 occurrences of AA found.");
}

TEST(TableCopy, CopyToExcelTurnsBlankRunsIntoTabs) {
  Ui::ScopedScriptedUi ui;
  std::string sClip;
  ASSERT_TRUE(TableCopy::CopyToExcelText("A  B   C\r\n  x y", sClip));
  EXPECT_EQ(sClip, "A\tB\tC\r\n\tx\ty");
  EXPECT_TRUE(ui->messages.empty());
  sClip = "kept";
  EXPECT_FALSE(TableCopy::CopyToExcelText("   ", sClip));
  EXPECT_EQ(sClip, "kept");
  EXPECT_EQ(ui->messages.back().sPrompt, "You first highlight a table to copy.");
}

TEST(TableCopy, WideTablesAskAboutTransposingFrom256Tabs) {
  for (int nTabs : {255, 256}) {
    Ui::ScopedScriptedUi ui;
    std::string sRow1 = "a", sRow2 = "b";
    for (int k = 0; k < nTabs; ++k) {
      sRow1 += " a";
      sRow2 += " b";
    }
    ui->QueueAnswer(Ui::vbYes);
    std::string sClip;
    ASSERT_TRUE(TableCopy::CopyToExcelText(sRow1 + "\r\n" + sRow2, sClip));
    if (nTabs == 255) {
      EXPECT_TRUE(ui->messages.empty());
    } else {
      ASSERT_EQ(ui->messages.size(), 1u);
      EXPECT_EQ(ui->messages[0].sPrompt,
                "There are more than 256 columns. Do you want to transpose to fit the data to an excel sheet?");
      EXPECT_EQ(sClip.substr(0, 10), "a\tb\t\r\na\tb\t");
    }
  }
}

TEST(TableCopy, RightmostColumnsKeepTheRestInOneField) {
  Ui::ScopedScriptedUi ui;
  std::string sClip;
  ui->QueueInput("3");
  ASSERT_TRUE(TableCopy::CopyRightNText("Homo sapiens 0.12 0.34\r\nMus 0.5 0.6", sClip));
  EXPECT_EQ(ui->inputPrompts[0], "How many rightmost columns to copy?");
  EXPECT_EQ(sClip, "Homo sapiens\t0.12\t0.34\nMus\t0.5\t0.6");
  ui->QueueInput("0");
  EXPECT_FALSE(TableCopy::CopyRightNText("a b", sClip));
  ui->QueueInput("x");
  EXPECT_FALSE(TableCopy::CopyRightNText("a b", sClip));
}

TEST(TableCopy, LeadingNumbersRoundHalvesToEven) {
  const std::pair<const char *, int> cases[] = {{"2.6", 3}, {"2.5", 2}, {"3.5", 4}, {"3abc", 3}, {"abc", 0},
                                                {"", 0},    {" 12", 12}, {"-1.5", -2}};
  for (const auto &[s, n] : cases) EXPECT_EQ(TableCopy::LeadingWhole(s), n) << s;
}

TEST(TableCopy, AlignColumnsJoinsOnKeysInTheOrderOfTable1) {
  std::string sOut;
  const std::string sText = "AlignColumn 1 1\r\ng2 10\r\ng1 11\r\ng3 12\r\ng2 13\r\nAlignColumn\r\ng1 x\r\ng2 y\r\n\r\n";
  ASSERT_TRUE(TableCopy::AlignColumnsFromText(sText, sOut));
  EXPECT_EQ(sOut, "g2\t10\tg2\ty\r\ng1\t11\tg1\tx\r\ng2\t13\tg2\ty\r\n");
  // Unique mode with the same keys on both sides lists nothing.
  ASSERT_TRUE(TableCopy::AlignColumnsFromText("AlignColumn 1 1 Unique\ng1 a\ng2 b\nAlignColumn\ng2 c\ng1 d", sOut));
  EXPECT_EQ(sOut, "");
  ASSERT_TRUE(TableCopy::AlignColumnsFromText("AlignColumn 1 1 Unique\ng1 a\ng3 b\nAlignColumn\ng2 c\ng1 d", sOut));
  EXPECT_EQ(sOut, "Unique in List1\r\ng3\tb\r\n\r\nUnique in List2\r\ng2\tc");
  EXPECT_FALSE(TableCopy::AlignColumnsFromText("no tables here", sOut));
  EXPECT_EQ(TestSupport::ErrNum([&] { TableCopy::AlignColumnsFromText("AlignColumn x\na\nb", sOut); }),
            ErrHandler::errInvalidArgument);
}

TEST(TableCopy, AlignColumnsFromFilesReportsAnUnreadableFile) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  const auto f1 = dir.Write("a.txt", "k1\t1\r\nk2\t2\r\n");
  const auto f2 = dir.Write("b.txt", "2\tk2\n");
  std::string sOut;
  auto ask = [&](TableCopy::AlignArrayParam &p) {
    p = {f1, f2, 1, 2};
    return true;
  };
  ASSERT_TRUE(TableCopy::ToolAlignCol("report", ask, sOut));
  EXPECT_EQ(sOut, "k2\t2\t2\tk2\r\n");
  auto askMissing = [&](TableCopy::AlignArrayParam &p) {
    p = {f1, dir / "none.txt", 1, 1};
    return true;
  };
  sOut = "unchanged";
  EXPECT_FALSE(TableCopy::ToolAlignCol("report", askMissing, sOut));
  EXPECT_EQ(sOut, "unchanged");
  EXPECT_NE(ui->messages.back().sPrompt.find("cannot be read"), std::string::npos);
  EXPECT_FALSE(TableCopy::ToolAlignCol("report", [](TableCopy::AlignArrayParam &) { return false; }, sOut));
}

TEST(TextUtil, SearchLinesTranslateEscapesAndBlankLinesMatchAnyText) {
  const auto lines = TextUtil::SearchLines("ORGANISM  Homo\r\n\\tA\\t\r\n  \r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\tA\t");
  EXPECT_TRUE(TextUtil::ContainsAny("x\tA\ty", lines));
  EXPECT_FALSE(TextUtil::ContainsAny("ORGANISM  Mus", lines));
  const auto withBlank = TextUtil::SearchLines("zzz\n\nyyy");
  EXPECT_TRUE(TextUtil::ContainsAny("anything", withBlank));
  EXPECT_FALSE(TextUtil::ContainsAny("", withBlank));
}

TEST(TextUtil, PairsApplyInOrderOrLongestFirst) {
  std::vector<std::string> f, r;
  std::string sBad;
  ASSERT_TRUE(TextUtil::ParsePairs("AA DoubleA\r\nAAA\tTripleA\r\n\r\n", f, r, sBad));
  EXPECT_EQ(TextUtil::ReplacePairs("AAA", f, r), "DoubleAA");
  TextUtil::SortPairsByLength(f, r);
  EXPECT_EQ(TextUtil::ReplacePairs("AAA", f, r), "TripleA");
  EXPECT_FALSE(TextUtil::ParsePairs("S1 X\nlonely\n", f, r, sBad));
  EXPECT_EQ(sBad, "lonely");
  // A pair line of operation 5 becomes a clade; S1 inside S12 is replaced too.
  ASSERT_TRUE(TextUtil::ParsePairs("S1 A, B", f, r, sBad));
  r[0] = TextUtil::CladeText(r[0]);
  EXPECT_EQ(TextUtil::ReplacePairs("(S1:1,S12:2);", f, r), "((A:0.0,B:0):1,(A:0.0,B:0)2:2);");
}

TEST(TextUtil, OTUListNames) {
  EXPECT_EQ(TextUtil::OTUFileName("/d/tree1.tre"), "/d/tree1.OTU.txt");
  EXPECT_EQ(TextUtil::OTUFileName("/d.x/tree"), "/d.x/OTU.txt");
  EXPECT_EQ(TreeText::ExtractOTUNames("((A:0.1, B):0.2,C)90;"), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(TextUtil, CopyAsksBeforeReplacingAFileAtTheDestination) {
  Ui::ScopedScriptedUi ui;
  ScratchDir src, dst;
  const auto human = src.Write("h.gb", "ORGANISM  Homo sapiens\n");
  const auto mouse = src.Write("m.gb", "ORGANISM  Mus musculus\n");
  const auto chick = src.Write("c.gb", "ORGANISM  Gallus gallus\n");
  dst.Write("m.gb", "older mouse");
  ui->QueueAnswer(Ui::vbNo); // keep the older m.gb
  NullProgress pb;
  const auto n = TextUtil::CopyMoveMatchingFiles({human, mouse, chick}, dst.str(),
                                                  "ORGANISM  Homo sapiens\nORGANISM  Mus musculus", true, pb);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ReadAll(dst / "m.gb"), "older mouse");
  EXPECT_EQ(ReadAll(dst / "h.gb"), "ORGANISM  Homo sapiens\n");
  EXPECT_FALSE(std::filesystem::exists(dst / "c.gb"));
  // A move takes the file away from its folder.
  EXPECT_EQ(TextUtil::CopyMoveMatchingFiles({chick}, dst.str(), "Gallus", false, pb), 1);
  EXPECT_FALSE(std::filesystem::exists(chick));
}

TEST(TextUtil, OperationsStopWithoutSuccessWhenNothingWasExamined) {
  Ui::ScopedScriptedUi ui;
  NullProgress pb;
  int iFocus = 0;
  TextUtil::Hooks hooks;
  hooks.focusText = [&] { ++iFocus; };
  TextUtil::Options o;
  o.sFindStr = "  ";
  EXPECT_FALSE(TextUtil::Run(o, pb, hooks));
  EXPECT_EQ(ui->messages.back().sPrompt, "You need to input a search string.");
  o.iOperation = TextUtil::opReplaceFiles;
  EXPECT_FALSE(TextUtil::Run(o, pb, hooks));
  EXPECT_EQ(ui->messages.back().sPrompt, "You need to input at least one pair of find/replace strings.");
  EXPECT_EQ(iFocus, 2);
  // A cancelled folder choice ends the folder operations quietly.
  o.iOperation = TextUtil::opCopyMoveFolder;
  o.sFindStr = "x";
  const auto nMsg = ui->messages.size();
  EXPECT_FALSE(TextUtil::Run(o, pb, hooks));
  EXPECT_EQ(ui->messages.size(), nMsg);
}

// The batch conversion ends by naming the formats, and the files it writes
// carry the chosen format's extension in lower case.
TEST(TextUtil, BatchConversionNamesTheFormats) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  ScratchDir src, out;
  src.Write("a.fas", ">x\nACGT\n>y\nACGA\n");
  src.Write("b.fas", ">x\nACGTT\n>y\nACGAT\n");
  std::string chosen = src.str();
  for (const char *f : {"a.fas", "b.fas"}) chosen += std::string(1, '\0') + f;
  Ui::FileDialogResult r;
  r.bCancelled = false;
  r.sFileName = chosen;
  ui->QueueFile(r);
  TextUtil::Hooks hooks;
  hooks.getConvParam = [&](mBatch::ConvSeqFmtParam &p) {
    p.sOutDir = out.str();
    p.iSeqFmt = mBatch::kBatchFmtPHYLIP;
    p.sOutFileType = ".phy";
    return true;
  };
  TextUtil::Options o;
  o.iOperation = TextUtil::opConvert;
  NullProgress pb;
  TextUtil::Run(o, pb, hooks);
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt, "2 files have been converted from Pearson/FASTA to PHYLIP.");
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "a.phy"));
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "b.phy"));
  EXPECT_EQ(mBatch::ConvertedText(3, {0, 6, 0}, 0), "3 files have been converted from Pearson/FASTA and PHYLIP to "
                                                   "Pearson/FASTA.");
  EXPECT_EQ(mBatch::ConvertedText(1, {7}, 3), "1 file has been converted from PAUP/NEXUS to PAUP/NEXUS.");
}

TEST(TextUtil, ReplaceInChosenFilesAsksFirst) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  const auto f = dir.Write("t.txt", "AAA S1");
  TextUtil::Options o;
  o.iOperation = TextUtil::opReplaceFolder;
  o.sFindStr = "AA DoubleA\nAAA TripleA";
  o.bSort = true;
  NullProgress pb;
  ui->QueueFolder(dir.str());
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(f), "AAA S1");
  ui->QueueFolder(dir.str());
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(f), "TripleA S1");
  EXPECT_EQ(ui->messages.back().sPrompt, "All done!");
}

// Stands in for the check of a target: b.txt is another user's file in a
// shared folder with the sticky bit (as root every file can be replaced).
std::string OthersFileInStickyFolder(const std::string &sTarget) {
  return sTarget.size() >= 5 && sTarget.compare(sTarget.size() - 5, 5, "b.txt") == 0
             ? "the file belongs to another user, and its folder lets only a file's owner replace it"
             : "";
}

// The files are changed together: when one cannot be replaced and the
// user cancels, every file is as it was (the first was already written
// beside its file) and nothing of the run is left in the folder; the
// message names that file and says that no other file changed.
TEST(TextUtil, ReplaceThatCannotFinishChangesNoFile) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  const auto a = dir.Write("a.txt", "AAA one");
  const auto b = dir.Write("b.txt", "AAA two");
  PendingFiles::SetCheckForTests(&OthersFileInStickyFolder);
  TextUtil::Options o;
  o.iOperation = TextUtil::opReplaceFolder;
  o.sFindStr = "AAA TripleA";
  NullProgress pb;
  ui->QueueFolder(dir.str());
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueAnswer(Ui::vbCancel);
  EXPECT_FALSE(TextUtil::Run(o, pb));
  PendingFiles::SetCheckForTests(nullptr);
  EXPECT_EQ(ReadAll(a), "AAA one");
  EXPECT_EQ(ReadAll(b), "AAA two");
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt"}));
  ASSERT_FALSE(ui->messages.empty());
  const std::string &s = ui->messages.back().sPrompt;
  EXPECT_NE(s.find(b + " could not be saved: the file belongs to another user"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("No other file of this run has been changed either"), std::string::npos) << s;
  // With the way clear, both change.
  ui->QueueFolder(dir.str());
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(a), "TripleA one");
  EXPECT_EQ(ReadAll(b), "TripleA two");
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// The destination must differ from the source; a cancelled chooser ends
// the copy at once, without a further question.
TEST(TextUtil, CopyToTheSourceFolderAsksAgainAndCancelEndsIt) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  dir.Write("a.txt", "x");
  TextUtil::Options o;
  o.iOperation = TextUtil::opCopyMoveFolder;
  o.sFileType = "txt";
  o.sFindStr = "a";
  o.bCopy = true;
  NullProgress pb;
  ui->QueueFolder(dir.str()); // source
  ui->QueueFolder(dir.str()); // the same folder as destination
  ui->QueueFolder("");        // asked again: cancelled
  EXPECT_FALSE(TextUtil::Run(o, pb));
  ASSERT_EQ(ui->folderTitles.size(), 3u);
  EXPECT_EQ(ui->folderTitles[2], "Select folder different from the source folder");
  EXPECT_TRUE(ui->messages.empty());
}

TEST(DisplaySave, TreeSelections) {
  const std::pair<const char *, bool> cases[] = {
      {"(A,B);", true}, {"(A,B);\n", true}, {"(A,B); xy", false}, {"plain text", false}, {"(A,B);\r\n", true}};
  for (const auto &[s, b] : cases) EXPECT_EQ(DisplaySave::IsTreeText(s), b) << s;
  EXPECT_TRUE(DisplaySave::HasSeveralTrees("(A,B);\n(A,C);"));
  EXPECT_FALSE(DisplaySave::HasSeveralTrees("(A,B);"));
}

TEST(DisplaySave, TwoTreesAsPhylipAndOneAsNexus) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  DisplaySave::DisplayContent c;
  c.sSelText = "((A,B),C);\r\n(A,(B,C));\r\n";
  ui->QueueAnswer(Ui::vbNo);
  ui->QueueFile(dir / "t.nhm");
  ASSERT_EQ(DisplaySave::SaveDisplayBuffer(c), dir / "t.nhm");
  EXPECT_EQ(ui->fileRequests.back().sFilter.find("nhm") != std::string::npos, true);
  EXPECT_EQ(ReadAll(dir / "t.nhm"), "((A,B),C);\n(A,(B,C));\n");
  EXPECT_EQ(ui->messages.back().sPrompt, "Number of trees saved to file " + (dir / "t.nhm") + ": 2");

  c.sSelText = "((Homo,Pan),Mus);";
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir / "t.nex");
  DisplaySave::SaveDisplayBuffer(c);
  // Lines end in LF in the file, as the Newick files' do.
  EXPECT_EQ(ReadAll(dir / "t.nex"), "#NEXUS\nbegin trees;\n  translate\n1 Homo,\n2 Pan,\n"
                                    "3 Mus;\ntree No_001 = ((1,2),3);\nend;\n");
  EXPECT_EQ(ui->messages.back().sPrompt, "Saved tree to file: " + (dir / "t.nex"));
}

// Trees are counted, not lines: PHYLIP neighbor wraps each of its three
// trees over two lines, and a ";" inside a quoted name or a comment ends
// no tree.
TEST(DisplaySave, TreesSavedAsPhylipAreCountedByTree) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  DisplaySave::DisplayContent c;
  const std::string sNeighbor = ReadAll(std::string(ORVAK_TEST_DATA) + "/trees/multitree/neighbor_outtree.nwk");
  // R ape's NEXUS of the same trees, selected up to the last tree's ");".
  const std::string sApe = ReadAll(std::string(ORVAK_TEST_DATA) + "/trees/multitree/ape_translate.nex");
  const std::string sApeSelected = sApe.substr(0, sApe.rfind(");") + 2);
  const std::pair<std::string, int> cases[] = {
      {sNeighbor, 3},
      {sApeSelected, 3},
      {"(('a;b',c),d);\r\n((a,c)[x;y],'d;'); ", 2},
      {"[one;]\r\n((A,B),C);\r\n\r\n;\r\nend;\r\n(A,(B,C));\r\n", 2},
  };
  for (const auto &[sText, n] : cases) {
    c.sSelText = sText;
    ui->QueueAnswer(Ui::vbNo);
    ui->QueueFile(dir / "t.nhm");
    ASSERT_EQ(DisplaySave::SaveDisplayBuffer(c), dir / "t.nhm") << sText;
    EXPECT_EQ(ui->messages.back().sPrompt, "Number of trees saved to file " + (dir / "t.nhm") + ": " +
                                               std::to_string(n))
        << sText;
  }
  // The NEXUS selection is saved as its trees, named by the table.
  std::vector<std::string> saved;
  std::string sWhy;
  c.sSelText = sApeSelected;
  ui->QueueAnswer(Ui::vbNo);
  ui->QueueFile(dir / "ape.nhm");
  ASSERT_EQ(DisplaySave::SaveDisplayBuffer(c), dir / "ape.nhm");
  const std::string sSaved = ReadAll(dir / "ape.nhm");
  EXPECT_EQ(sSaved.find("TRANSLATE"), std::string::npos) << sSaved;
  ASSERT_TRUE(TreeText::OTUNamesOfFileText(sSaved, saved, sWhy)) << sWhy;
  EXPECT_EQ(saved, (std::vector<std::string>{"Beta_two", "Gamma_thr", "Delta_fou", "Epsilon_f", "Zeta_six",
                                             "Alpha_one"}));
  EXPECT_EQ(TreeText::SplitTrees(sSaved).size(), 3u);
  // As NEXUS, one trees block of the three.
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir / "ape.nex");
  ASSERT_EQ(DisplaySave::SaveDisplayBuffer(c), dir / "ape.nex");
  EXPECT_EQ(ui->messages.back().sPrompt, "Number of trees saved to file " + (dir / "ape.nex") + ": 3");
  ASSERT_TRUE(TreeText::OTUNamesOfFileText(ReadAll(dir / "ape.nex"), saved, sWhy)) << sWhy;
  EXPECT_EQ(saved.size(), 6u);
}

// A tree whose names have blanks at their ends (and a tab inside) saved as
// NEXUS: the TRANSLATE table keeps each name whole and the tree gives
// every tip by its code, so the program and Biopython read the file back
// (the end blanks were cut from the table, the tree kept the whole names,
// and both readers refused the file). tests/data/trees/end_blanks.
TEST(DisplaySave, NexusOfNamesWithEndBlanks) {
  const std::string sDir = std::string(ORVAK_TEST_DATA) + "/trees/end_blanks/";
  const std::vector<std::string> names = {" Ant", "Bee ", " Cat fish ", "Dog\tday", "Eel"};
  const std::vector<std::string> lengths = {"0.1", "0.2", "0.3", "0.1", "0.2"};
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  DisplaySave::DisplayContent c;
  c.sSelText = "((' Ant':0.1,'Bee ':0.2):0.05,' Cat fish ':0.3,('Dog\tday':0.1,Eel:0.2):0.1);";
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(dir / "t.nex");
  ASSERT_EQ(DisplaySave::SaveDisplayBuffer(c), dir / "t.nex");
  const std::string sSaved = ReadAll(dir / "t.nex");
  EXPECT_EQ(sSaved, ReadAll(sDir + "saved.nex"));
  std::vector<std::string> back;
  std::string sWhy;
  ASSERT_TRUE(TreeText::OTUNamesOfFileText(sSaved, back, sWhy)) << sWhy;
  EXPECT_EQ(back, names);
  // Biopython: every tip by its code, with its length; the name in its
  // quotes, its end blanks kept, its tab made a blank.
  std::istringstream bio(ReadAll(sDir + "biopython_phylo.tsv"));
  std::string line;
  for (std::size_t k = 0; k < names.size(); ++k) {
    ASSERT_TRUE(std::getline(bio, line));
    std::string want = names[k];
    std::replace(want.begin(), want.end(), '\t', ' ');
    if (!NewickLabel::IsPlain(names[k]))
      want = "'" + want + "'";
    EXPECT_EQ(line, "[" + want + "]\t" + lengths[k]);
  }
  // R ape: every name whole, each with its own branch (with codes from 0
  // it moved each length to the tip before and lost the last tip).
  std::istringstream ape(ReadAll(sDir + "ape_read_nexus.tsv"));
  for (std::size_t k = 0; k < names.size(); ++k) {
    ASSERT_TRUE(std::getline(ape, line));
    EXPECT_EQ(line, "[" + names[k] + "]\t" + lengths[k]);
  }
  EXPECT_FALSE(std::getline(ape, line));
}

TEST(DisplaySave, ExistingFileAnsweredNoGetsTxtAdded) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  dir.Write("out.txt", "old");
  DisplaySave::DisplayContent c;
  c.sSelText = "a table\r\nrow";
  ui->QueueFile(dir / "out.txt");
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_EQ(DisplaySave::SaveDisplayBuffer(c), dir / "out.txt.txt");
  EXPECT_EQ(ReadAll(dir / "out.txt"), "old");
  EXPECT_EQ(ReadAll(dir / "out.txt.txt"), "a table\nrow");
  EXPECT_EQ(ui->messages.back().sPrompt, "Overwriting the existing file?");
}

TEST(DisplaySave, WholePanelAsTextOrAsTheBuiltRtf) {
  Ui::ScopedScriptedUi ui;
  ScratchDir dir;
  DisplaySave::DisplayContent c;
  c.sWholeText = "Line one\r\nLine two";
  c.sWholeRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 Line one\\par Line two\\par }";
  ui->QueueFile(dir / "d.txt");
  DisplaySave::SaveDisplayBuffer(c);
  EXPECT_EQ(ReadAll(dir / "d.txt"), "Line one\nLine two"); // text files end their lines with LF
  ui->QueueFile(dir / "d.RTF");
  DisplaySave::SaveDisplayBuffer(c);
  const std::string sSaved = ReadAll(dir / "d.RTF");
  EXPECT_EQ(sSaved, c.sWholeRtf);
  EXPECT_EQ(RtfReader::Parse(sSaved).PlainText().substr(0, 17), "Line one\nLine two");
}

// On a full disk each road of the save (the whole panel, a selection that
// replaces a file, a selected tree) names the file, says the disk is full
// and that the old file is kept, offers Retry and Cancel, and writes
// nothing: no partly written file, no "saved" message.
TEST(DisplaySave, FullDiskNamesTheFileAndKeepsTheOldOne) {
  Ui::ScopedScriptedUi ui;
  ScratchDir disk;
  const std::string sBig(200000, 'x');
  const std::string sOld = "the user's older report\n";
  FullDisk::Facts got;
  std::string sWhyNot;
  if (!FullDisk::Run(disk.str(), 65536, [&] {
        FullDisk::Facts f;
        std::ofstream(disk / "old.txt", std::ios::binary) << sOld;
        DisplaySave::DisplayContent c;
        c.sWholeText = sBig;
        ui->QueueFile(disk / "whole.txt");
        ui->QueueAnswer(Ui::vbCancel);
        f["whole"] = DisplaySave::SaveDisplayBuffer(c);
        f["whole message"] = ui->messages.back().sPrompt;
        f["whole buttons"] = std::to_string(Ui::ButtonSet(ui->messages.back().iFlags));
        c.sSelText = sBig;
        ui->QueueFile(disk / "old.txt");
        ui->QueueAnswer(Ui::vbYes);    // overwrite
        ui->QueueAnswer(Ui::vbCancel); // the disk is full: don't retry
        f["selection"] = DisplaySave::SaveDisplayBuffer(c);
        f["selection message"] = ui->messages.back().sPrompt;
        c.sSelText = "(" + std::string(100000, 'A') + ",B);";
        const std::size_t n = ui->messages.size();
        ui->QueueAnswer(Ui::vbNo); // PHYLIP tree text
        ui->QueueFile(disk / "t.dnd");
        ui->QueueAnswer(Ui::vbCancel);
        f["tree"] = DisplaySave::SaveDisplayBuffer(c);
        f["tree messages"] = std::to_string(ui->messages.size() - n);
        f["tree message"] = ui->messages.back().sPrompt;
        f["old"] = FullDisk::Brief(ReadAll(disk / "old.txt"));
        for (const auto &e : TestSupport::FolderEntries(disk.str())) f["entries"] += e + " ";
        return f;
      }, got, sWhyNot))
    GTEST_SKIP() << sWhyNot;
  EXPECT_EQ(got["exception"], "");
  const std::string sFull = " could not be saved: the disk is full (no space is left on it).\r\n\r\n";
  const std::string sRoom = "\r\n\r\nMake room on the disk and choose Retry, or choose Cancel.";
  EXPECT_EQ(got["whole"], "");
  EXPECT_EQ(got["whole message"], "The file " + (disk / "whole.txt") + sFull + "Nothing was written to " +
                                      (disk / "whole.txt") + "." + sRoom);
  EXPECT_EQ(got["whole buttons"], std::to_string(Ui::vbRetryCancel));
  EXPECT_EQ(got["selection"], "");
  EXPECT_EQ(got["selection message"], "The file " + (disk / "old.txt") + sFull + (disk / "old.txt") +
                                          " was not replaced: the old file is kept as it was." + sRoom);
  EXPECT_EQ(got["tree"], "");
  EXPECT_EQ(got["tree messages"], "2"); // the format question and the failure, no "Saved tree"
  EXPECT_EQ(got["tree message"], "The file " + (disk / "t.dnd") + sFull + "Nothing was written to " +
                                     (disk / "t.dnd") + "." + sRoom);
  EXPECT_EQ(got["old"], sOld);
  EXPECT_EQ(got["entries"], "old.txt ");
}

TEST(LoadTextFile, ShowsTheFileVerbatimAndAsksOnlyOverText) {
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
  ScratchDir dir;
  shell->panels[1] = "/data/seqs.fas";
  const auto txt = dir.Write("report.txt", "{\\rtf1 not parsed}");
  const auto rtf = dir.Write("r.rtf", "{\\rtf1 x}");
  ui->QueueFile(txt);
  ASSERT_TRUE(MainCommands::LoadTextFile());
  EXPECT_TRUE(ui->messages.empty()); // an empty panel asks nothing
  EXPECT_EQ(shell->sDisplay, "{\\rtf1 not parsed}");
  EXPECT_FALSE(shell->bDisplayIsRtf);
  EXPECT_EQ(shell->panels[1], "/data/seqs.fas"); // the data file, not the text shown
  ui->QueueAnswer(Ui::vbNo);
  EXPECT_FALSE(MainCommands::LoadTextFile());
  EXPECT_EQ(ui->messages.back().sPrompt, "Text in the current display will be replaced. Proceed?");
  ui->QueueAnswer(Ui::vbYes);
  ui->QueueFile(rtf);
  ASSERT_TRUE(MainCommands::LoadTextFile());
  EXPECT_TRUE(shell->bDisplayIsRtf);
}

TEST(ShellOpen, OnlyWebAddressesAndOurHelpPagesOpen) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "help");
  const auto page = dir.Write("help/index.html", "<html></html>");
  dir.Write("outside.html", "<html></html>");
  const std::string sHelp = dir / "help";
  EXPECT_EQ(ShellOpen::SafeAddress("https://example.org/x", sHelp), "https://example.org/x");
  EXPECT_EQ(ShellOpen::SafeAddress("HTTP://example.org", sHelp), "HTTP://example.org");
  for (const std::string bad : {"http://", "file:///etc/passwd", "javascript:alert(1)", "/bin/sh",
                                "http://a b", "ftp://example.org", ""})
    EXPECT_EQ(ShellOpen::SafeAddress(bad, sHelp), "") << bad;
  EXPECT_EQ(ShellOpen::SafeAddress(page, sHelp), "file://" + std::filesystem::canonical(page).string());
  EXPECT_EQ(ShellOpen::SafeAddress(sHelp + "/../outside.html", sHelp), "");
}

// xdg-open passes an address on without a word when no program takes it:
// whether one is there is found out first, from the PATH, $BROWSER and the
// desktop's registered handlers.
TEST(ShellOpen, CanShowOnlyWithAProgramToShowThePage) {
  ScratchDir dir;
  const std::string bin = dir / "bin";
  std::filesystem::create_directories(bin);
  auto Program = [&](const std::string &name, const std::string &out) {
    const std::string p = dir.Write("bin/" + name, "#!/bin/sh\necho '" + out + "'\n");
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  };
  const char *oldPath = std::getenv("PATH"), *oldBrowser = std::getenv("BROWSER");
  const std::string savedPath = oldPath ? oldPath : "", savedBrowser = oldBrowser ? oldBrowser : "";
  ::setenv("PATH", bin.c_str(), 1);
  ::unsetenv("BROWSER");

  EXPECT_FALSE(ShellOpen::CanShow("https://example.org")); // no xdg-open
  Program("xdg-open", "");
  EXPECT_FALSE(ShellOpen::CanShow("https://example.org")); // xdg-open alone shows nothing
  Program("xdg-mime", "org.example.Browser.desktop");
  EXPECT_TRUE(ShellOpen::CanShow("https://example.org"));
  EXPECT_TRUE(ShellOpen::CanShow("file:///help/index.html"));
  Program("xdg-mime", "");
  EXPECT_FALSE(ShellOpen::CanShow("https://example.org"));
  ::setenv("BROWSER", "w3m", 1);
  EXPECT_TRUE(ShellOpen::CanShow("https://example.org"));
  ::unsetenv("BROWSER");
  Program("firefox", "");
  EXPECT_TRUE(ShellOpen::CanShow("https://example.org"));

  ::setenv("PATH", savedPath.c_str(), 1);
  if (oldBrowser) ::setenv("BROWSER", savedBrowser.c_str(), 1);
}

} // namespace
