// File/text utilities that change the user's files: OTU names of a tree
// into clades (whole tip names only), and copies and moves onto a full
// disk, which must leave the file at the target as it was.
#include "FullDisk.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "formats/BatchConv.h"
#include "shell/TextUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

using TestSupport::ReadAll;
using TestSupport::ScratchDir;

const std::string kClade = "(A:0.0,B:0)"; // CladeText("A,B")

struct TipCase {
  const char *name;
  std::string sTree, sExpected;
  int iCount;
};

TEST(TipLabels, OnlyWholeTipNamesAreReplaced) {
  const std::vector<std::string> sFind = {"S1", "O'Brien", "x,y"};
  const std::vector<std::string> sRep = {kClade, "OB", "XY"};
  const TipCase cases[] = {
      {"a longer name that starts with the find string stays", "((S1:0.1,S12:0.2):0.05,S2:0.3);",
       "((" + kClade + ":0.1,S12:0.2):0.05,S2:0.3);", 1},
      {"last tip, no lengths", "(S12,S2,S1);", "(S12,S2," + kClade + ");", 1},
      {"internal node labels stay", "((a,b)S1:0.1,S1)S1;", "((a,b)S1:0.1," + kClade + ")S1;", 1},
      {"quoted name, comments before and after a name", "('S1':1,[S1,]S1[&&NHX:S=S1]:2);",
       "(" + kClade + ":1,[S1,]" + kClade + "[&&NHX:S=S1]:2);", 2},
      {"quotes: doubled inside, bare inside a name, commas inside", "('O''Brien',O'Brien,'x,y','x,S1',S1x);",
       "(OB,OB,XY,'x,S1',S1x);", 3},
      {"blanks and line breaks around names", "( S1 ,\n  S2 );", "( " + kClade + " ,\n  S2 );", 1},
      {"NEXUS: the translate table and the tree name stay",
       "#NEXUS\nbegin trees;\ntranslate 1 S1, 2 S12;\ntree S1 = [&U] (S1,\n  S12);\nend;\n",
       "#NEXUS\nbegin trees;\ntranslate 1 S1, 2 S12;\ntree S1 = [&U] (" + kClade + ",\n  S12);\nend;\n", 1},
      {"several trees", "(S1,S2);\n(S2,(S1,S3));\n", "(" + kClade + ",S2);\n(S2,(" + kClade + ",S3));\n", 2},
      {"unnamed tips and no match", "(:0.1,S12:0.2,(S10,S2):0.1);", "(:0.1,S12:0.2,(S10,S2):0.1);", 0},
  };
  for (const auto &c : cases) {
    std::int32_t n = -1;
    EXPECT_EQ(TextUtil::ReplaceTipLabels(c.sTree, sFind, sRep, &n), c.sExpected) << c.name;
    EXPECT_EQ(n, c.iCount) << c.name;
  }
  // One pass: a name brought in by a pair is not replaced by a later one,
  // and the first pair naming a tip decides.
  EXPECT_EQ(TextUtil::ReplaceTipLabels("(S1,S2);", {"S1", "A", "S1"}, {"(A,B)", "(C,D)", "Z"}), "((A,B),S2);");
}

// The whole operation on a tree file: the pair "S1 A,B" leaves S12 alone,
// the file is replaced in one step; a tree none of whose tips is named
// stays untouched and the user hears so.
TEST(TipLabels, TreeFileChangesOnlyTheNamedTips) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir dir;
  const std::string sTree = dir.Write("t.nwk", "((S1:0.1,S12:0.2):0.05,S2:0.3);\n");
  TextUtil::Options o;
  o.iOperation = TextUtil::opTreeClades;
  o.sFindStr = "S1 A, B";
  NullProgress pb;
  ui->QueueFile(sTree);
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(sTree), "(((A:0.0,B:0):0.1,S12:0.2):0.05,S2:0.3);\n");
  EXPECT_EQ(ui->messages.back().sPrompt, "All done!");
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), std::vector<std::string>{"t.nwk"});

  o.sFindStr = "S3 C,D";
  ui->QueueFile(sTree);
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_FALSE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(sTree), "(((A:0.0,B:0):0.1,S12:0.2):0.05,S2:0.3);\n");
  EXPECT_EQ(ui->messages.back().sPrompt,
            "No tip of the tree in " + sTree + " has the name of a find string; the file was not changed.");
}

// Multi-file sequence conversion: Cancel at a file that cannot be written
// (a folder in its place) stops the run and takes back the files converted
// before it, and the closing box says so, then what was not converted and
// why.
TEST(Convert, CancelAtAFileThatCannotBeWrittenStopsAndTakesBackWhatWasWritten) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir in, out;
  for (const char *n : {"a.fas", "b2.fas", "c.fas"}) in.Write(n, ">A\nACGT\n>B\nACGA\n");
  std::filesystem::create_directory(out / "b2.pml");
  Ui::FileDialogResult pick;
  pick.bCancelled = false;
  pick.sFileName = in.str() + std::string(1, '\0') + "a.fas" + '\0' + "b2.fas" + '\0' + "c.fas";
  ui->QueueFile(pick);
  TextUtil::Options o;
  o.iOperation = TextUtil::opConvert;
  TextUtil::Hooks h;
  h.getConvParam = [&](mBatch::ConvSeqFmtParam &p) {
    p.sOutDir = out.str();
    p.iSeqFmt = 3; // PAML
    p.sOutFileType = ".pml";
    return true;
  };
  ui->QueueAnswer(Ui::vbCancel); // b2.pml can't be written
  NullProgress pb;
  EXPECT_TRUE(TextUtil::Run(o, pb, h));
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_NE(ui->messages[0].sPrompt.find("could not be saved: A folder has that name."), std::string::npos)
      << ui->messages[0].sPrompt;
  EXPECT_EQ(ui->messages[1].sPrompt,
            "No file was converted: the run was stopped at a file that could not be written, and the files "
            "converted before it were taken back.\r\n\r\nFiles not converted:\r\nb2.fas: " +
                (out / "b2.pml") +
                " was not written; the run was stopped there: the files after it were not converted.\r\n"
                "c.fas: not converted (the run was stopped before it)\r\n");
  // All or none: a.pml, converted before b2.fas, is taken back.
  EXPECT_EQ(TestSupport::FolderEntries(out.str()), std::vector<std::string>{"b2.pml"});
  EXPECT_TRUE(std::filesystem::is_directory(out / "b2.pml"));
}

// The size of the pieces of a chopped file: Cancel and an empty answer end
// without a word, an answer that is no positive size is refused in words;
// no piece is written in either case.
TEST(Chop, SizeThatIsNoPositiveNumberIsRefusedInWordsAndNothingWritten) {
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir dir;
  const std::string sBig = dir.Write("big.txt", "LOCUS a\nx\nLOCUS b\ny\n");
  const struct {
    std::optional<std::string> answer;
    bool bSaid;
  } cases[] = {{std::nullopt, false}, {"", false}, {"abc", true}, {"-5", true}, {"0", true}, {"12abc", true}};
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ui->QueueFile(sBig);
    ui->QueueFolder(dir.str());
    ui->QueueInput(c.answer);
    TextUtil::Options o;
    o.iOperation = TextUtil::opChop;
    o.sFindStr = "LOCUS";
    NullProgress pb;
    EXPECT_FALSE(TextUtil::Run(o, pb)) << c.answer.value_or("<cancel>");
    ASSERT_EQ(ui->inputPrompts.size(), 1u) << c.answer.value_or("<cancel>");
    EXPECT_EQ(ui->messages.size(), c.bSaid ? 1u : 0u) << c.answer.value_or("<cancel>");
    // A size written after a number ("12abc") was taken as 12 MB.
    if (c.bSaid)
      EXPECT_EQ(ui->messages[0].sPrompt.rfind("The size must be a positive number of MB", 0), 0u)
          << ui->messages[0].sPrompt;
    if (c.answer && (*c.answer == "12abc" || *c.answer == "abc"))
      EXPECT_EQ(ui->messages[0].sPrompt,
                "The size must be a positive number of MB; \"" + *c.answer + "\" is not.");
    EXPECT_EQ(TestSupport::FolderEntries(dir.str()), std::vector<std::string>{"big.txt"});
  }
}

// Converting files without the dialog asks the output format: an answer
// that is none of 0, 1, 2 and 5 exactly ("1.6" was PHYLIP, "2abc" too) is
// refused in words and nothing is written.
TEST(Convert, FormatAnswerIsTakenExactlyOrRefusedInWords) {
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir in, out;
  in.Write("a.fas", ">A\nACGT\n>B\nACGA\n");
  for (const char *bad : {"1.6", "2abc", "3", "abc", "99999999999"}) {
    Ui::ScopedScriptedUi ui;
    Ui::FileDialogResult pick;
    pick.bCancelled = false;
    pick.sFileName = in / "a.fas";
    ui->QueueFile(pick);
    ui->QueueFolder(out.str());
    ui->QueueInput(std::string(bad));
    TextUtil::Options o;
    o.iOperation = TextUtil::opConvert;
    NullProgress pb;
    TextUtil::Run(o, pb, TextUtil::Hooks{});
    ASSERT_EQ(ui->messages.size(), 1u) << bad;
    EXPECT_EQ(ui->messages[0].sPrompt, "Unknown format. Type 0 (FASTA), 1 (MEGA), 2 (PHYLIP) or 5 (PAML); \"" +
                                           std::string(bad) + "\" is none of them.");
    EXPECT_TRUE(TestSupport::FolderEntries(out.str()).empty()) << bad;
  }
}

// Copy and move onto a full disk (a 64 KB file system): the user's file at
// the target stays as it was, no temporary file is left, the message names
// the file that was not replaced and says the disk is full, and Cancel
// there ends the run without "All done!". A failed move keeps its source.
TEST(CopyMove, FullDiskLeavesTheTargetAndTheSourceAsTheyWere) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir src, disk;
  const std::string sBig = "ORGANISM  Homo sapiens\n" + std::string(200000, 'A') + "\n";
  const std::string sSource = src.Write("big.gb", sBig);
  const std::string sTarget = disk / "big.gb";
  const std::string sOld = "the user's older big.gb\n";
  FullDisk::Facts got;
  std::string sWhyNot;
  if (!FullDisk::Run(disk.str(), 65536, [&] {
        FullDisk::Facts f;
        auto prompts = [&](std::size_t from) {
          std::string s;
          for (std::size_t i = from; i < ui->messages.size(); ++i) s += ui->messages[i].sPrompt + "|";
          return s;
        };
        std::ofstream(sTarget, std::ios::binary) << sOld;
        // Copy, as the window runs it.
        TextUtil::Options o;
        o.iOperation = TextUtil::opCopyMoveFiles;
        o.sFindStr = "ORGANISM  Homo sapiens";
        o.bCopy = true;
        NullProgress pb;
        ui->QueueFile(sSource);
        ui->QueueFolder(disk.str());
        ui->QueueAnswer(Ui::vbYes);    // replace the older big.gb
        ui->QueueAnswer(Ui::vbCancel); // the disk is full: don't retry
        f["copy closes"] = TextUtil::Run(o, pb) ? "yes" : "no";
        f["copy messages"] = prompts(0);
        f["copy buttons"] = std::to_string(Ui::ButtonSet(ui->messages.at(1).iFlags));
        f["target after copy"] = FullDisk::Brief(ReadAll(sTarget));
        // Move: another file system, so a copy that must be whole first.
        const std::size_t n = ui->messages.size();
        ui->QueueAnswer(Ui::vbYes);
        ui->QueueAnswer(Ui::vbCancel);
        bool bStopped = false;
        f["moved"] = std::to_string(
            TextUtil::CopyMoveMatchingFiles({sSource}, disk.str(), o.sFindStr, false, pb, &bStopped));
        f["move stopped"] = bStopped ? "yes" : "no";
        f["move messages"] = prompts(n);
        f["target after move"] = FullDisk::Brief(ReadAll(sTarget));
        f["source after move"] = FullDisk::Brief(ReadAll(sSource));
        for (const auto &e : TestSupport::FolderEntries(disk.str())) f["entries"] += e + " ";
        return f;
      }, got, sWhyNot))
    GTEST_SKIP() << sWhyNot;
  EXPECT_EQ(got["exception"], "");
  const std::string sFull = ": the disk is full (no space is left on it).\r\n\r\n" + sTarget +
                            " was not replaced: the old file is kept as it was.";
  EXPECT_EQ(got["copy closes"], "no");
  EXPECT_EQ(got["copy messages"], "The file " + sTarget + " already exists. Replace it?|" + sSource +
                                      " could not be copied to " + sTarget + sFull +
                                      "\r\n\r\nMake room on the disk and choose Retry, or choose Cancel.|"
                                      "0 files have been copied to " + disk.str() + "/|");
  EXPECT_EQ(got["copy buttons"], std::to_string(Ui::vbRetryCancel));
  EXPECT_EQ(got["target after copy"], sOld);
  EXPECT_EQ(got["moved"], "0");
  EXPECT_EQ(got["move stopped"], "yes");
  EXPECT_NE(got["move messages"].find(sSource + " could not be moved to " + sTarget + sFull + " " + sSource +
                                      " stays where it was."),
            std::string::npos)
      << got["move messages"];
  EXPECT_EQ(got["target after move"], sOld);
  EXPECT_EQ(got["source after move"], FullDisk::Brief(sBig));
  EXPECT_EQ(got["entries"], "big.gb ");
}

// Copying three files: the bar ends full (3 of 3, it stopped at 2), and
// the count message speaks of one file or of files as it should.
TEST(CopyMove, ProgressEndsFullAndTheCountReadsRight) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir src, dest;
  std::vector<std::string> files;
  for (const char *n : {"a.gb", "b.gb", "c.gb"}) files.push_back(src.Write(n, "ORGANISM  Homo sapiens\n"));
  NullProgress pb;
  EXPECT_EQ(TextUtil::CopyMoveMatchingFiles(files, dest.str(), "ORGANISM  Homo sapiens", true, pb), 3);
  EXPECT_EQ(pb.lMax, 3);
  EXPECT_EQ(pb.lValue, 3);
  EXPECT_EQ(TextUtil::CopiedText(1, true, "/x"), "1 file has been copied to /x/");
  EXPECT_EQ(TextUtil::CopiedText(3, false, "/x/"), "3 files have been moved to /x/");
  EXPECT_EQ(TextUtil::CopiedText(0, true, "/x"), "0 files have been copied to /x/");

  // The whole operation on one file, as the window runs it.
  TextUtil::Options o;
  o.iOperation = TextUtil::opCopyMoveFiles;
  o.sFindStr = "ORGANISM  Homo sapiens";
  ScratchDir dest2;
  ui->QueueFile(files[0]);
  ui->QueueFolder(dest2.str());
  EXPECT_TRUE(TextUtil::Run(o, pb));
  ASSERT_GE(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[ui->messages.size() - 2].sPrompt, "1 file has been copied to " + dest2.str() + "/");
}

// Extracting OTU names says where each list went (beside its tree, under a
// name the user did not choose), not just "All done!".
TEST(TreeOTUs, TheMessageNamesTheListsWritten) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir dir;
  const std::string t1 = dir.Write("t1.tre", "((a,b),c);\n");
  dir.Write("t2.tre", "(d,(e,f));\n");
  TextUtil::Options o;
  o.iOperation = TextUtil::opTreeOTUs;
  NullProgress pb;
  ui->QueueFile(t1);
  EXPECT_TRUE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(dir / "t1.OTU.txt"), "a\nb\nc");
  EXPECT_EQ(ui->messages.back().sPrompt, "The OTU names have been written to " + (dir / "t1.OTU.txt") + ".");
  Ui::FileDialogResult two;
  two.bCancelled = false;
  two.sFileName = dir.str() + std::string(1, '\0') + "t1.tre" + std::string(1, '\0') + "t2.tre";
  ui->QueueFile(two);
  ui->QueueAnswer(Ui::vbYes); // replace t1.OTU.txt
  EXPECT_TRUE(TextUtil::Run(o, pb));
  EXPECT_EQ(ui->messages.back().sPrompt, "The OTU names of 2 trees have been written to:\r\n" + (dir / "t1.OTU.txt") +
                                             "\r\n" + (dir / "t2.OTU.txt"));
  std::vector<std::string> many;
  for (int i = 1; i <= 22; ++i) many.push_back("/d/t" + std::to_string(i) + ".OTU.txt");
  const std::string sMany = TextUtil::OTUListsText(many);
  EXPECT_NE(sMany.find("\r\n/d/t20.OTU.txt\r\n... and 2 more beside their tree files."), std::string::npos) << sMany;
  EXPECT_EQ(sMany.find("t21"), std::string::npos) << sMany;
}

// The OTU names are those every tree command reads: a NEXUS file as R ape
// writes it gives the names of its TRANSLATE table, not the codes (nor
// codes glued to names); a quoted name is one name, its blanks kept; a file
// of several trees names each OTU once.
TEST(TreeOTUs, NamesAreReadAsEveryTreeCommandReadsThem) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir dir;
  const std::string sApe = ReadAll(std::string(ORVAK_TEST_DATA) + "/trees/multitree/ape_translate.nex");
  const struct {
    const char *sFile;
    std::string sText, sList;
  } cases[] = {
      {"ape.nex", sApe, "Beta_two\nGamma_thr\nDelta_fou\nEpsilon_f\nZeta_six\nAlpha_one"},
      {"quoted.tre", "(('Homo sapiens':0.1,Pan:0.2):0.1,' Gorilla ':0.3);\n", "Homo sapiens\nPan\n Gorilla "},
      {"two.tre", "((A,B),\n(C,D));\n((A,C),(B,'E f'));\n", "A\nB\nC\nD\nE f"},
  };
  TextUtil::Options o;
  o.iOperation = TextUtil::opTreeOTUs;
  NullProgress pb;
  for (const auto &c : cases) {
    const std::string sTree = dir.Write(c.sFile, c.sText);
    ui->QueueFile(sTree);
    EXPECT_TRUE(TextUtil::Run(o, pb)) << c.sFile;
    const std::string sList = TextUtil::OTUFileName(sTree);
    EXPECT_EQ(ReadAll(sList), c.sList) << c.sFile;
    EXPECT_EQ(ui->messages.back().sPrompt, "The OTU names have been written to " + sList + ".");
  }
}

// The closing message is true: files the tree reader refuses, and lists
// the user chose not to replace, are named with the reason, and when no
// list was written the message says so (it said the names "have been
// written", or that the files held no tree names).
TEST(TreeOTUs, FilesWithoutAListAreNamedWithTheReason) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir dir;
  const std::string sDupe = dir.Write(
      "dupe.nex", "#NEXUS\nbegin trees;\n translate 1 A, 2 B, 3 C;\n tree one = ((1,2),(3,1));\nend;\n");
  const std::string sNone = dir.Write("none.tre", "no tree here\n");
  const std::string sGood = dir.Write("good.tre", "((a,b),c);\n");
  const std::string sOld = dir.Write("good.OTU.txt", "the user's list");
  TextUtil::Options o;
  o.iOperation = TextUtil::opTreeOTUs;
  NullProgress pb;
  Ui::FileDialogResult all;
  all.bCancelled = false;
  all.sFileName = dir.str() + std::string(1, '\0') + "dupe.nex" + std::string(1, '\0') + "none.tre" +
                  std::string(1, '\0') + "good.tre";
  ui->QueueFile(all);
  ui->QueueAnswer(Ui::vbNo); // keep good.OTU.txt
  EXPECT_FALSE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(sOld), "the user's list");
  EXPECT_FALSE(std::filesystem::exists(dir / "dupe.OTU.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.OTU.txt"));
  const std::string sMsg = ui->messages.back().sPrompt;
  EXPECT_EQ(sMsg.find("No OTU list was written:\r\n" + sDupe +
                      ": The TRANSLATE code 1 (A) stands for two tips of the tree one"),
            0U)
      << sMsg;
  EXPECT_NE(sMsg.find("\r\n" + sNone + ": A valid tree should end with a \";\"."), std::string::npos) << sMsg;
  EXPECT_NE(sMsg.find("\r\n" + sGood + ": " + sOld + " was kept as it was."), std::string::npos) << sMsg;
  EXPECT_EQ(sMsg.find("have been written"), std::string::npos) << sMsg;
  // One written beside one refused: both said.
  ui->QueueFile(all);
  ui->QueueAnswer(Ui::vbYes);
  EXPECT_TRUE(TextUtil::Run(o, pb));
  EXPECT_EQ(ReadAll(sOld), "a\nb\nc");
  EXPECT_EQ(ui->messages.back().sPrompt.find("The OTU names have been written to " + sOld +
                                             ".\r\n\r\nNo list was written for these files:\r\n" + sDupe + ": "),
            0U)
      << ui->messages.back().sPrompt;
}

} // namespace

// A progress that says Cancelled from its n-th question on, as the window's
// bar does once Cancel is pressed.
class CancelAfter : public NullProgress {
public:
  explicit CancelAfter(int n) : n_(n) {}
  bool Cancelled() override { return asked_++ >= n_; }

private:
  int n_, asked_ = 0;
};

// Every file of two folders, by name, with its text ("<folder>" for one).
std::map<std::string, std::string> Snapshot(const ScratchDir &a, const ScratchDir &b) {
  std::map<std::string, std::string> m;
  for (const ScratchDir *d : {&a, &b})
    for (const auto &e : std::filesystem::directory_iterator(d->str()))
      m[e.path().string()] = e.is_directory() ? "<folder>" : ReadAll(e.path().string());
  return m;
}

// Copy, move, find/replace and the OTU lists change the user's files all
// or none: Cancel half way, or a file that cannot be written after others
// were, leaves every source and target as it was and no file of the run's
// own; Cancel says nothing more.
TEST(AllOrNone, CancelOrAFailureHalfWayChangesNoFile) {
  struct Case {
    const char *sWhat;
    int iOperation;
    bool bCopy;
    int iCancelAfter;     // the progress says Cancelled from this question on (-1: never)
    const char *sBlocked; // a folder where this output belongs (Cancel at the error)
  };
  const Case cases[] = {
      {"move, cancelled", TextUtil::opCopyMoveFiles, false, 4, nullptr},
      {"move, failed", TextUtil::opCopyMoveFiles, false, -1, "b.tre"},
      {"copy, failed", TextUtil::opCopyMoveFiles, true, -1, "c.tre"},
      {"find/replace, cancelled", TextUtil::opReplaceFiles, true, 2, nullptr},
      {"OTU lists, cancelled", TextUtil::opTreeOTUs, true, 2, nullptr},
      {"OTU lists, failed", TextUtil::opTreeOTUs, true, -1, "c.OTU.txt"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sWhat);
    Ui::ScopedScriptedUi ui;
    TestSupport::ScopedSettings settings;
    TestSupport::KeepCwd cwd;
    ScratchDir src, dest;
    for (const char *n : {"a.tre", "b.tre", "c.tre"}) src.Write(n, std::string("((x,y),") + n[0] + ");\n");
    const bool bCopyMove = c.iOperation == TextUtil::opCopyMoveFiles;
    const ScratchDir &out = bCopyMove ? dest : src;
    if (c.sBlocked) std::filesystem::create_directory(out / c.sBlocked);
    const auto before = Snapshot(src, dest);
    Ui::FileDialogResult pick;
    pick.bCancelled = false;
    pick.sFileName = src.str() + std::string(1, '\0') + "a.tre" + '\0' + "b.tre" + '\0' + "c.tre";
    ui->QueueFile(pick);
    if (bCopyMove) ui->QueueFolder(dest.str());
    if (c.iOperation == TextUtil::opReplaceFiles) ui->QueueAnswer(Ui::vbYes); // change them in place
    if (c.sBlocked) {
      ui->QueueAnswer(Ui::vbYes);    // replace what stands there
      ui->QueueAnswer(Ui::vbCancel); // the error: don't retry
    }
    TextUtil::Options o;
    o.iOperation = c.iOperation;
    o.bCopy = c.bCopy;
    o.sFindStr = bCopyMove ? "x,y" : "x z";
    o.sFileType = "tre";
    CancelAfter pb(c.iCancelAfter < 0 ? 1000 : c.iCancelAfter);
    const std::size_t nAsked = c.iOperation == TextUtil::opReplaceFiles ? 1 : 0;
    EXPECT_FALSE(TextUtil::Run(o, pb));
    EXPECT_EQ(Snapshot(src, dest), before);
    std::string sSaid;
    for (const auto &m : ui->messages) sSaid += m.sPrompt + "|";
    if (c.sBlocked) {
      EXPECT_NE(sSaid.find("could not be"), std::string::npos) << sSaid;
      if (bCopyMove) EXPECT_NE(sSaid.find("0 files have been"), std::string::npos) << sSaid;
    } else {
      EXPECT_EQ(ui->messages.size(), nAsked) << sSaid;
    }
  }
}

// Cancel in the middle of a many-file conversion takes back what the run
// wrote: the new outputs go, a replaced output has its old text again, and
// no file of the run's own is left; nothing more is said.
TEST(Convert, CancelHalfWayTakesBackEveryFileWritten) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir in, out;
  for (const char *n : {"a.fas", "b.fas", "c.fas"}) in.Write(n, ">A\nACGT\n>B\nACGA\n");
  const std::string sOld = "the user's older b.pml\n";
  out.Write("b.pml", sOld);
  // Cancel is pressed once b.pml has been written.
  struct CancelOnceWritten : NullProgress {
    std::string sWatched, sOld;
    bool Cancelled() override { return ReadAll(sWatched) != sOld; }
  } pb;
  pb.sWatched = out / "b.pml";
  pb.sOld = sOld;
  Ui::FileDialogResult pick;
  pick.bCancelled = false;
  pick.sFileName = in.str() + std::string(1, '\0') + "a.fas" + '\0' + "b.fas" + '\0' + "c.fas";
  ui->QueueFile(pick);
  ui->QueueAnswer(Ui::vbYes); // replace the older b.pml
  TextUtil::Options o;
  o.iOperation = TextUtil::opConvert;
  TextUtil::Hooks h;
  h.getConvParam = [&](mBatch::ConvSeqFmtParam &p) {
    p.sOutDir = out.str();
    p.iSeqFmt = 3; // PAML
    p.sOutFileType = ".pml";
    return true;
  };
  EXPECT_TRUE(TextUtil::Run(o, pb, h));
  EXPECT_EQ(TestSupport::FolderEntries(out.str()), std::vector<std::string>{"b.pml"});
  EXPECT_EQ(ReadAll(out / "b.pml"), sOld);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The file " + (out / "b.pml") + " already exists. Replace it?");
}

// Cancel while a big file is chopped takes back the pieces written (a piece
// of an earlier chop that one replaced has its old text again) and says
// nothing.
TEST(Chop, CancelHalfWayTakesBackThePiecesWritten) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir in, out;
  std::string sText;
  for (int i = 0; i < 10; ++i) sText += ">s" + std::to_string(i) + "\nACGTACGT\n";
  const std::string sBig = in.Write("big.fas", sText);
  out.Write("big2.fas", "an older piece\n");
  ui->QueueFile(sBig);
  ui->QueueFolder(out.str());
  ui->QueueInput(std::string("0.00002")); // 20 bytes: a piece or two of records
  TextUtil::Options o;
  o.iOperation = TextUtil::opChop;
  o.sFindStr = ">";
  CancelAfter pb(2); // as the third piece is written
  EXPECT_FALSE(TextUtil::Run(o, pb));
  EXPECT_EQ(TestSupport::FolderEntries(out.str()), std::vector<std::string>{"big2.fas"});
  EXPECT_EQ(ReadAll(out / "big2.fas"), "an older piece\n");
  EXPECT_TRUE(ui->messages.empty());
}

// A piece that cannot be written half way (a folder where the fourth piece
// belongs) takes back the pieces written before it, as Cancel does (a
// piece of an earlier chop that one replaced has its old text again), and
// the error says so.
TEST(Chop, APieceThatCannotBeWrittenTakesBackThePiecesWritten) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScopedSettings settings;
  TestSupport::KeepCwd cwd;
  ScratchDir in, out;
  std::string sText;
  for (int i = 0; i < 10; ++i) sText += ">s" + std::to_string(i) + "\nACGTACGT\n";
  const std::string sBig = in.Write("big.fas", sText);
  out.Write("big2.fas", "an older piece\n");
  std::filesystem::create_directory(out / "big4.fas");
  ui->QueueFile(sBig);
  ui->QueueFolder(out.str());
  ui->QueueInput(std::string("0.00002"));
  TextUtil::Options o;
  o.iOperation = TextUtil::opChop;
  o.sFindStr = ">";
  NullProgress pb;
  std::string sSaid;
  try {
    TextUtil::Run(o, pb);
  } catch (const OrvakError &e) {
    sSaid = e.Description;
  }
  EXPECT_NE(sSaid.find("The pieces written before it were taken back: every file in " + out.str() + " is as it was."),
            std::string::npos)
      << sSaid;
  EXPECT_EQ(TestSupport::FolderEntries(out.str()), (std::vector<std::string>{"big2.fas", "big4.fas"}));
  EXPECT_EQ(ReadAll(out / "big2.fas"), "an older piece\n");
  EXPECT_TRUE(std::filesystem::is_directory(out / "big4.fas"));
}
