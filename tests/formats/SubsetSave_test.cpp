#include "formats/Phyltest.h"
#include "formats/SaveSeq.h"
#include "formats/SeqFileFilter.h"
#include "formats/SeqUtilDepend.h"
#include "formats/SubsetLists.h"
#include "formats/SubsetSave.h"

#include "FmtTestDir.h"
#include "FullDisk.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Strs = std::vector<std::string>;

SeqData Buf(Strs names, Strs seqs, std::string sType = "NonProtein") {
  SeqData b;
  b.sSeqName = std::move(names);
  b.sSeq = std::move(seqs);
  b.lNumSeq = static_cast<std::int32_t>(b.sSeq.size());
  b.bAligned = true;
  for (const auto &s : b.sSeq) {
    b.lSeqLen = std::max<std::int32_t>(b.lSeqLen, static_cast<std::int32_t>(s.size()));
    if (s.size() != b.sSeq[0].size()) b.bAligned = false;
  }
  b.bIsDNA = sType != "AA";
  b.sSeqType = std::move(sType);
  return b;
}

SeqData Numbered(int n, int len = 4) {
  Strs names, seqs;
  for (int i = 1; i <= n; ++i) {
    names.push_back("s" + std::to_string(i));
    seqs.push_back(std::string(static_cast<std::size_t>(len), "ACGT"[i % 4]));
  }
  return Buf(names, seqs);
}

SubsetLists::List Listed(Strs items) {
  SubsetLists::List l;
  for (const auto &s : items) l.Add(s);
  return l;
}

Strs Selected(const SubsetLists::List &l) {
  Strs v;
  for (int i : l.SelectedIndices()) v.push_back(l.items[static_cast<std::size_t>(i)]);
  return v;
}

// ---- list logic ----------------------------------------------------------

TEST(SubsetLists, EntriesArePaddedToTheDigitCountAndReadBack) {
  Strs names(120, "n");
  names[0] = "Homo sapiens";
  const Strs e = SubsetLists::NumberedEntries(names, 120);
  EXPECT_EQ(e[0], "001. Homo sapiens");
  EXPECT_EQ(e[119], "120. n");
  EXPECT_EQ(SubsetLists::EntryIndex(e[0]), 0);
  EXPECT_EQ(SubsetLists::EntryIndex("120. a.b"), 119);
  EXPECT_EQ(SubsetLists::NumberedEntries({"a"}, 1)[0], "1. a");
  EXPECT_THROW(SubsetLists::EntryIndex("x. a"), OrvakError);
}

TEST(SubsetLists, FindPatterns) {
  const SubsetLists::List base = Listed({"01. Homo", "02. Pan$x", "03. Gorilla", "04. homo2", "12. Pongo"});
  struct Case {
    const char *sSearch;
    bool bExact;
    Strs expected;
  } cases[] = {
      {"Homo", false, {"01. Homo"}},                            // case-sensitive substring
      {"^", false, base.items},                                 // "^" alone: everything
      {"$", false, base.items},                                 // "$" alone: everything
      {"^Pan$", false, {"02. Pan$x"}},                          // trailing "$" belongs to the text
      {"^Po", false, {"12. Pongo"}},                            // start of the name, not the entry
      {"^0", false, {}},                                        // numbers are not part of the name
      {"la$", false, {"03. Gorilla"}},                          // end of the entry
      {"2", false, {"02. Pan$x", "04. homo2", "12. Pongo"}},    // number prefix searched too
      {"Gor | |Pongo", false, {"03. Gorilla", "12. Pongo"}},    // union, empty pattern skipped
      {"04. HOMO2", true, {"04. homo2"}},                       // exact: whole entry, any case
      {"Homo", true, {}},                                       // exact: a bare name is no entry
  };
  for (const Case &c : cases) {
    SubsetLists::List l = base;
    l.Select(4); // an earlier highlight is cleared by every find
    ASSERT_TRUE(SubsetLists::FindEntries(l, c.sSearch, c.bExact)) << c.sSearch;
    EXPECT_EQ(Selected(l), c.expected) << c.sSearch;
  }
}

TEST(SubsetLists, BlankFindStringIsRefused) {
  Ui::ScopedScriptedUi ui;
  SubsetLists::List l = Listed({"1. a"});
  l.Select(0);
  EXPECT_FALSE(SubsetLists::FindEntries(l, "   ", false));
  EXPECT_TRUE(Selected(l).empty());
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Please enter a find string in the text box");
}

TEST(SubsetLists, ShiftRefusalsMoveNothing) {
  Ui::ScopedScriptedUi ui;
  SubsetLists::List a = Listed({"1. a", "2. b"}), b;
  SubsetLists::ShiftList(a, b); // nothing highlighted: message only
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(b.Count(), 0);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sTitle, "Info");
  SubsetLists::ShiftList(b, a); // empty source: a plain box too
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[1].sTitle, "Info");
  EXPECT_EQ(ui->messages[1].sPrompt, "Nothing to shift. You may have clicked the wrong arrow.");
  EXPECT_EQ(a.Count(), 2);
}

// ---- subset dialog -------------------------------------------------------

TEST(SubsetDialog, SaveModeKeepsChosenInBufferOrder) {
  SeqData b = Numbered(20);
  b.sSeq[6] = "ACGTACGTAC"; // the longest of the kept ones sets lSeqLen
  b.lSeqLen = 30;
  SubsetSave::SubsetDialog d;
  d.Activate(b, false);
  EXPECT_EQ(d.WindowCaption(), "Save subset of sequences");
  ASSERT_EQ(d.list1.Count(), 20);
  // Move 12, then 3 and 7: the sorted list puts them back in buffer order.
  d.list1.Select(11);
  SubsetLists::ShiftList(d.list1, d.list2);
  d.list1.Select(2);
  d.list1.Select(6);
  SubsetLists::ShiftList(d.list1, d.list2);
  EXPECT_EQ(d.list2.items, (Strs{"03. s3", "07. s7", "12. s12"}));
  const SeqData before = b;
  ASSERT_TRUE(d.Go(b));
  EXPECT_EQ(b.lNumSeq, 3);
  EXPECT_EQ(b.sSeqName, (Strs{"s3", "s7", "s12"}));
  EXPECT_EQ(b.sSeq, (Strs{before.sSeq[2], before.sSeq[6], before.sSeq[11]}));
  EXPECT_EQ(b.lSeqLen, 10);
  EXPECT_EQ(b.sSeqType, before.sSeqType);
}

TEST(SubsetDialog, AddAllKeepsEverythingAndDeleteOfAllIsRefused) {
  Ui::ScopedScriptedUi ui;
  SeqData b = Buf({"a", "b", "c"}, {"AC", "ACGT", "A"});
  SubsetSave::SubsetDialog d;
  d.Activate(b, false);
  SubsetLists::MoveAll(d.list1, d.list2);
  SeqData kept = b;
  ASSERT_TRUE(d.Go(kept));
  EXPECT_EQ(kept.sSeqName, b.sSeqName);
  EXPECT_EQ(kept.lSeqLen, 4);

  d.Activate(b, true);
  EXPECT_EQ(d.WindowCaption(), "Delete sequences");
  EXPECT_FALSE(d.ShowMoveAllButtons());
  for (int i = 0; i < 3; ++i) d.list1.Select(i);
  SubsetLists::ShiftList(d.list1, d.list2);
  SeqData del = b;
  EXPECT_FALSE(d.Go(del));
  EXPECT_EQ(del.lNumSeq, 3);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sTitle, "Help");

  d.Activate(b, true); // delete mode: what stays on the left is kept
  d.list1.Select(1);
  SubsetLists::ShiftList(d.list1, d.list2);
  ASSERT_TRUE(d.Go(del));
  EXPECT_EQ(del.sSeqName, (Strs{"a", "c"}));
  EXPECT_EQ(del.lSeqLen, 2);
}

// ---- name lists ----------------------------------------------------------

TEST(SubsetNames, ListSelection) {
  struct Case {
    const char *sList;
    Strs expected;
  } cases[] = {
      {"AB", {"xABy", "AB"}},      // substring, case-sensitive
      {"a, b", {"ab", "a"}},       // " b" keeps its blank: "b" alone is not chosen
      {"AB,", {"xABy", "AB"}},     // trailing comma ignored
      {" ,ab,,", {"ab"}},          // blank and empty items ignored
  };
  for (const Case &c : cases) {
    SeqData b = Buf({"xABy", "ab", "AB", "b", "a"}, {"A", "C", "G", "T", "AA"});
    SubsetSave::SelectByNameList(b, c.sList);
    EXPECT_EQ(b.sSeqName, c.expected) << c.sList;
    EXPECT_EQ(b.lNumSeq, static_cast<std::int32_t>(c.expected.size()));
    EXPECT_EQ(b.lSeqLen, 2); // unchanged
  }
  EXPECT_EQ(SubsetSave::NameListFromFileText("AB, c\r\n\r\nd e\r\n"), "AB,c,de,");
  EXPECT_EQ(SubsetSave::NameListFromFileText("x\ny"), "x,y");
}

// ---- the command ---------------------------------------------------------

class FileSubset : public ::testing::Test {
protected:
  // Choosing a list file moves the current folder there; the scratch
  // folder goes away, so the other tests get theirs back.
  const std::filesystem::path cwd_ = std::filesystem::current_path();
  ~FileSubset() override { std::filesystem::current_path(cwd_); }
  FmtTest::ScratchDir dir;
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;

  void Choose(const std::string &name, int iFmt) {
    Ui::FileDialogResult r;
    r.bCancelled = false;
    r.sFileName = dir / name;
    r.iFilterIndex = iFmt + 1;
    ui->QueueFile(r);
  }
  static void ExpectSame(const SeqData &a, const SeqData &b) {
    EXPECT_EQ(a.sSeq, b.sSeq);
    EXPECT_EQ(a.sSeqName, b.sSeqName);
    EXPECT_EQ(a.lNumSeq, b.lNumSeq);
    EXPECT_EQ(a.lSeqLen, b.lSeqLen);
  }
};

TEST_F(FileSubset, WritesSubsetWithTAndRestoresBuffer) {
  settings.ini().SetDefaultOpenDir(dir.str());
  SeqData b = Buf({"a", "b", "c"}, {"ACGU", "UUUU", "GGGG"});
  const SeqData before = b;
  Choose("out.fas", 0);
  SubsetSave::SubsetOptions opt;
  bool bDeleteFlag = true;
  opt.handleSubSet = [&](SeqData &buf, bool bDelete) {
    bDeleteFlag = bDelete;
    SubsetSave::KeepSeqs(buf, {0, 2});
    return true;
  };
  const SubsetSave::SubsetResult r = SubsetSave::FileSubset(b, opt);
  EXPECT_EQ(r.status, SubsetSave::SubsetStatus::Saved);
  EXPECT_FALSE(bDeleteFlag);
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  EXPECT_EQ(ui->fileRequests[0].sInitDir, dir.str());
  EXPECT_EQ(ui->fileRequests[0].sTitle, "");
  const std::string sText = FmtTest::ReadAll(dir / "out.fas");
  EXPECT_NE(sText.find("ACGT"), std::string::npos);
  EXPECT_EQ(sText.find("UUUU"), std::string::npos);
  EXPECT_EQ(sText.find("TTTT"), std::string::npos); // b was not chosen
  ASSERT_FALSE(ui->messages.empty());
  EXPECT_EQ(ui->messages.back().sPrompt, "2 converted sequences saved in file: " + (dir / "out.fas"));
  EXPECT_EQ(shell->sDisplay, sText);
  ExpectSame(b, before);
}

// Every sequence of a nucleotide subset is written with T, also when the
// first one holds no U, and with U when the data were read as RNA;
// amino-acid data keep their U (selenocysteine).
TEST_F(FileSubset, EverySequenceIsWrittenWithTheLettersSaveWrites) {
  const struct {
    const char *type;
    bool bRNA;
    Strs held, written;
  } cases[] = {
      {"NonProtein", false, {"GGCC", "ACGU", "UUCA"}, {"GGCC", "ACGT", "TTCA"}},
      {"NonProtein", true, {"GGCC", "ACGU", "UUCA"}, {"GGCC", "ACGU", "UUCA"}},
      {"AA", false, {"GGCC", "MKUV", "UUCA"}, {"GGCC", "MKUV", "UUCA"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.bRNA ? " RNA" : ""));
    SeqData b = Buf({"a", "b", "c"}, c.held, c.type);
    b.bRNA = c.bRNA;
    Choose("out.fas", 0);
    SubsetSave::SubsetOptions opt;
    opt.handleSubSet = [](SeqData &, bool) { return true; }; // all three kept
    EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Saved);
    Strs s, n;
    std::int32_t k = 0, len = 0;
    NullProgress p;
    ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir / "out.fas", 0, s, n, k, len, p));
    EXPECT_EQ(s, c.written);
    EXPECT_EQ(b.sSeq, c.held); // the buffer keeps its letters
  }
}

TEST_F(FileSubset, EveryEarlyEndRestoresTheBuffer) {
  SeqData b = Buf({"a", "b"}, {"ACGU", "AC"}); // unaligned
  const SeqData before = b;
  SubsetSave::SubsetOptions opt;
  opt.handleSubSet = [](SeqData &buf, bool) {
    SubsetSave::KeepSeqs(buf, {1});
    return false; // cancelled after changing nothing the caller may keep
  };
  Choose("x.meg", 1); // MEGA needs aligned data
  EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Refused);
  ExpectSame(b, before);
  Choose("x.fas", 0);
  const std::size_t nSaid = ui->messages.size();
  EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Cancelled);
  EXPECT_EQ(ui->messages.size(), nSaid); // a closed dialog says nothing
  ExpectSame(b, before);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.fas"));
}

TEST_F(FileSubset, LargeSetsAskForANameList) {
  SeqData b = Numbered(SubsetSave::kDialogLimit);
  b.sSeqName[5] = "keepA";
  b.sSeqName[70] = "keepB";
  const SeqData before = b;
  SubsetSave::SubsetOptions opt;
  opt.handleSubSet = [](SeqData &, bool) -> bool { ADD_FAILURE() << "dialog used"; return false; };

  Choose("n.fas", 0);
  ui->QueueInput(std::string("  "));
  EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Ended);

  // "2": the list comes from a file.
  { std::ofstream(dir / "list.txt") << "keepA\n\nkee pB\n"; }
  Choose("n.fas", 0);
  ui->QueueInput(std::string(" 2 "));
  ui->QueueFile(dir / "list.txt");
  const SubsetSave::SubsetResult r = SubsetSave::FileSubset(b, opt);
  EXPECT_EQ(r.status, SubsetSave::SubsetStatus::Saved);
  EXPECT_EQ(r.lNumSaved, 2);
  EXPECT_EQ(ui->inputPrompts.size(), 2u);
  const std::string sText = FmtTest::ReadAll(dir / "n.fas");
  EXPECT_NE(sText.find(">keepA"), std::string::npos);
  EXPECT_NE(sText.find(">keepB"), std::string::npos);
  ExpectSame(b, before);

  // A list that matches nothing writes no file.
  Choose("none.fas", 0);
  ui->QueueInput(std::string("zzz"));
  EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Ended);
  EXPECT_EQ(ui->messages.back().sPrompt, SubsetSave::kMsgNoMatch);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.fas"));
  ExpectSame(b, before);
}

TEST_F(FileSubset, PhyltestCodeUsesTheRegisteredProvider) {
  SeqData b = Buf({"a", "b"}, {"ACGU", "ACGA"});
  SubsetSave::SubsetOptions opt;
  opt.handleSubSet = [](SeqData &, bool) { return true; };
  SaveSeq::SetPhyltestProvider([](const SeqData &d) -> std::optional<std::string> {
    return "groups of " + std::to_string(d.lNumSeq) + " " + d.sSeq[0];
  });
  Choose("g.qj", 8);
  EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Saved);
  EXPECT_EQ(FmtTest::ReadAll(dir / "g.qj"), "groups of 2 ACGT");
  // Cancelled grouping: no file, no "saved" message.
  SaveSeq::SetPhyltestProvider([](const SeqData &) { return std::optional<std::string>(); });
  Choose("h.qj", 8);
  EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::NotWritten);
  EXPECT_FALSE(std::filesystem::exists(dir / "h.qj"));
  SaveSeq::SetPhyltestProvider({});
}

// The grouped file on a full disk: the save says the disk is full and the
// old file is kept (Retry or Cancel), and nothing is announced as saved.
TEST_F(FileSubset, PhyltestOnAFullDiskKeepsTheOldFileAndSaysSo) {
  FmtTest::ScratchDir disk;
  const std::string sPath = disk / "g.qj";
  const std::string sOld = "old groups";
  FullDisk::Facts got;
  std::string sWhyNot;
  if (!FullDisk::Run(disk.str(), 65536, [&] {
        FullDisk::Facts f;
        { std::ofstream(sPath) << sOld; }
        SeqData b = Buf({"a", "b"}, {"ACGU", "ACGA"});
        SubsetSave::SubsetOptions opt;
        opt.handleSubSet = [](SeqData &, bool) { return true; };
        opt.getPhyltestText = [](const SeqData &) -> std::optional<std::string> { return std::string(200000, 'G'); };
        Ui::FileDialogResult chosen;
        chosen.bCancelled = false;
        chosen.sFileName = sPath;
        chosen.iFilterIndex = 9;
        ui->QueueFile(chosen);
        ui->QueueAnswer(Ui::vbCancel);
        const SubsetSave::SubsetResult r = SubsetSave::FileSubset(b, opt);
        f["status"] = r.status == SubsetSave::SubsetStatus::NotWritten ? "not written" : "other";
        for (const auto &m : ui->messages) {
          f["messages"] += m.sPrompt + "|";
          f["buttons"] += std::to_string(Ui::ButtonSet(m.iFlags)) + " ";
        }
        f["file"] = FullDisk::Brief(FmtTest::ReadAll(sPath));
        return f;
      }, got, sWhyNot))
    GTEST_SKIP() << sWhyNot;
  EXPECT_EQ(got["exception"], "");
  EXPECT_EQ(got["status"], "not written");
  EXPECT_EQ(got["messages"], "The file " + sPath + " could not be saved: the disk is full (no space is left on it)."
                             "\r\n\r\n" + sPath + " was not replaced: the old file is kept as it was.\r\n\r\n"
                             "Make room on the disk and choose Retry, or choose Cancel.|");
  EXPECT_EQ(got["buttons"], std::to_string(Ui::vbRetryCancel) + " ");
  EXPECT_EQ(got["file"], sOld);
}

// ---- PHYLTEST ------------------------------------------------------------

TEST(Phyltest, HeaderAndBlockLines) {
  const SeqData nuc = Buf({"a", "b"}, {std::string(121, 'A'), std::string(61, 'C')});
  EXPECT_EQ(Phyltest::Header("My set", nuc), "#mega\r\nTITLE:My set nucleotide2 OTUs 121 sites.\r\n");
  EXPECT_EQ(Phyltest::Header("", Buf({"p"}, {"MK"}, "AA")), "#mega\r\nTITLE: protein1 OTUs 2 sites.\r\n");
  // 121 sites: three lines for every sequence, the shorter one's last empty.
  EXPECT_EQ(Phyltest::GroupText(nuc, {"2. b"}, ""),
            "\r\n#b{}\r\n" + std::string(60, 'C') + "\r\nC\r\n\r\n");
  const SeqData s120 = Buf({"a"}, {std::string(120, 'G')});
  EXPECT_EQ(Phyltest::GroupText(s120, {"1. a"}, "X"),
            "\r\n#a{X}\r\n" + std::string(60, 'G') + "\r\n" + std::string(60, 'G') + "\r\n");
  EXPECT_EQ(Phyltest::GroupText(Buf({"e"}, {""}), {"1. e"}, " g "), "\r\n#e{ g }\r\n");
}

TEST(Phyltest, GroupsInChosenOrderUntilNoneLeft) {
  Ui::ScopedScriptedUi ui;
  const SeqData b = Buf({"s1", "s2", "s3", "s4"}, {"AAAA", "CCCC", "GGGG", "TTTT"});
  Phyltest::Session s;
  s.Open(b, "d");
  EXPECT_FALSE(s.Result());
  EXPECT_EQ(s.Go(b), Phyltest::Session::GoResult::Refused);
  s.list1.Select(3);
  s.ToRight();
  EXPECT_EQ(s.sGroupId, "s4"); // one chosen entry: its name proposed
  s.list1.Select(1);
  s.ToRight();
  EXPECT_EQ(s.sGroupId, "");
  s.sGroupId = "G1";
  EXPECT_EQ(s.Go(b), Phyltest::Session::GoResult::More);
  const std::string sHead = Phyltest::Header("d", b);
  EXPECT_EQ(*s.Result(), sHead + "\r\n#s4{G1}\r\nTTTT\r\n\r\n#s2{G1}\r\nCCCC\r\n");
  s.AddAll();
  s.RemoveAll();
  EXPECT_EQ(s.list1.items, (Strs{"1. s1", "3. s3"}));
  s.AddAll();
  s.sGroupId = "G2";
  EXPECT_EQ(s.Go(b), Phyltest::Session::GoResult::Finished);
  EXPECT_NE(s.Result()->find("#s3{G2}\r\nGGGG\r\n"), std::string::npos);
  // A new call starts afresh.
  s.Open(b, "e");
  EXPECT_FALSE(s.Result());
  s.AddAll();
  s.Go(b);
  EXPECT_EQ(s.Result()->find("G1"), std::string::npos);
}

// ---- filter dialog -------------------------------------------------------

TEST(SeqFileFilter, DefaultsAndChoices) {
  Ui::ScopedScriptedUi ui;
  SeqFileFilter::Form f;
  EXPECT_TRUE(f.ShowEndList());
  EXPECT_FALSE(f.ShowEndOwn());
  f.sMinSeqLen = " 200 ";
  SeqFileFilter::RunResult r = SeqFileFilter::Run(f);
  ASSERT_TRUE(r.params);
  EXPECT_EQ(r.params->sSeqDelimit, "//");
  EXPECT_FALSE(r.params->bStart);
  EXPECT_EQ(r.params->lMinSeqLen, 200);
  EXPECT_EQ(r.params->sPreSeqStart, "Needed for applying min. seq. len.");

  f.bStart = true;
  f.iStartItem = 3;
  EXPECT_TRUE(f.ShowStartOwn());
  f.sStartOwn = "  ";
  r = SeqFileFilter::Run(f);
  EXPECT_FALSE(r.params);
  EXPECT_EQ(r.focus, SeqFileFilter::Focus::SeqStart);
  EXPECT_EQ(ui->messages.back().sPrompt, "Please input in the highlighted text box.");
  f.sStartOwn = " ID  ";
  r = SeqFileFilter::Run(f);
  ASSERT_TRUE(r.params);
  EXPECT_EQ(r.params->sSeqDelimit, "ID");
  EXPECT_TRUE(r.params->bStart);

  for (const char *bad : {"", "abc", "12x", "99999999999"}) {
    f.sMinSeqLen = bad;
    EXPECT_THROW(SeqFileFilter::Run(f), OrvakError) << bad;
  }
  EXPECT_EQ(SeqFileFilter::ToMinLen("2.5"), 2);
  EXPECT_EQ(SeqFileFilter::ToMinLen("3.5"), 4);
}

} // namespace
