#include "formats/SaveSeq.h"
#include "formats/SubsetSave.h"

#include "FmtTestDir.h"
#include "FullDisk.h"
#include "formats/mMain.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strs = std::vector<std::string>;

SeqData Buffer(Strs seqs, std::string sSeqType = "NonProtein") {
  SeqData b;
  b.lNumSeq = static_cast<std::int32_t>(seqs.size());
  for (std::int32_t i = 0; i < b.lNumSeq; ++i) b.sSeqName.push_back("s" + std::to_string(i + 1));
  b.sSeq = std::move(seqs);
  b.lSeqLen = 0;
  b.bAligned = true;
  for (const std::string &s : b.sSeq) {
    if (!b.sSeq.empty() && s.size() != b.sSeq[0].size()) b.bAligned = false;
    b.lSeqLen = std::max<std::int32_t>(b.lSeqLen, static_cast<std::int32_t>(s.size()));
  }
  b.bIsDNA = sSeqType != "AA";
  b.sSeqType = std::move(sSeqType);
  return b;
}

Ui::FileDialogResult Chosen(const std::string &path, int iFilterIndex) {
  Ui::FileDialogResult r;
  r.bCancelled = false;
  r.sFileName = path;
  r.iFilterIndex = iFilterIndex;
  return r;
}

class SaveSeqFlow : public ::testing::Test {
protected:
  FmtTest::ScratchDir dir;
  FmtTest::ScopedSettings settings;
  Ui::ScopedScriptedUi ui;
  ScopedRecordingShell shell;
};

TEST_F(SaveSeqFlow, DialogIsPresetFromSettingsAndCurrentFile) {
  settings.ini().SetDefaultOutSeqFmt(2);
  settings.ini().SetDefaultSaveDir(dir.str());
  mORVAK::sCurFile = "/data/run 1/primates.fas";
  const SaveSeq::ConvertResult r = SaveSeq::FileConvert(Buffer({"ACGU"}));
  mORVAK::sCurFile.clear();

  EXPECT_EQ(r.status, SaveSeq::ConvertStatus::Cancelled);
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  const Ui::FileDialogRequest &req = ui->fileRequests[0];
  EXPECT_FALSE(req.bOpen);
  EXPECT_EQ(req.sTitle, "Save file");
  EXPECT_EQ(req.sFilter, mMain::objSeqFmt().OutFileFilter());
  EXPECT_EQ(req.iFilterIndex, 3);
  EXPECT_EQ(req.sInitDir, dir.str());
  EXPECT_EQ(req.sFileName, "primates");
  EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SaveSeqFlow, NucleotidesAreWrittenWithTAndTheBufferKeepsU) {
  const SeqData buf = Buffer({"ACGU", "UUGA"});
  ui->QueueFile(Chosen(dir / "out.txt", 1)); // the filter decides, not the extension
  const SaveSeq::ConvertResult r = SaveSeq::FileConvert(buf);

  EXPECT_EQ(r.status, SaveSeq::ConvertStatus::Saved);
  EXPECT_EQ(r.iOutFmt, 0);
  const std::string expected = ">s1 4\nACGT\n>s2 4\nTTGA\n";
  EXPECT_EQ(FmtTest::ReadAll(dir / "out.txt"), expected);
  EXPECT_EQ(buf.sSeq[0], "ACGU");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "Converted sequences saved in file: " + dir / "out.txt");
  EXPECT_EQ(ui->messages[0].iFlags, Ui::vbInformation);
  EXPECT_EQ(shell->sDisplay, expected);
}

// A name typed without an extension gets the chosen format's, in lower
// case; a typed extension stays.
TEST_F(SaveSeqFlow, NameWithoutExtensionGetsTheFormats) {
  struct Case {
    const char *typed;
    int iFilterIndex;
    const char *written;
  } cases[] = {{"primates", 1, "primates.fas"}, {"primates", 3, "primates.phy"}, {"mine.seq", 1, "mine.seq"}};
  for (const auto &c : cases) {
    ui->QueueFile(Chosen(dir / c.typed, c.iFilterIndex));
    const SaveSeq::ConvertResult r = SaveSeq::FileConvert(Buffer({"ACGU", "UUGA"}));
    EXPECT_EQ(r.status, SaveSeq::ConvertStatus::Saved) << c.typed;
    EXPECT_EQ(r.sPath, dir / c.written);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / c.written)) << c.written;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "primates"));
}

TEST_F(SaveSeqFlow, AminoAcidsKeepTheirLetters) {
  ui->QueueFile(Chosen(dir / "aa.pml", 6));
  SaveSeq::FileConvert(Buffer({"MUKV", "MUKA"}, "AA"));
  EXPECT_EQ(FmtTest::ReadAll(dir / "aa.pml"), "2  4\n\ns1\nMUKV\n\ns2\nMUKA\n");
}

TEST_F(SaveSeqFlow, UnalignedDataOnlyForFastaEmblAndPhyltest) {
  const SeqData buf = Buffer({"ACGT", "AC"});
  const struct {
    int iFilterIndex;
    const char *message;
  } refused[] = {
      {2, "MEGA format requires aligned sequences, but your sequences are not aligned. Operation aborted."},
      {6, "PAML format requires aligned sequences, but your sequences are not aligned. Operation aborted."},
      {7, "GCG multi-sequence format requires aligned sequences, but your sequences are not aligned. "
          "Operation aborted."},
      {3, "PHYLIP format requires aligned sequences, but your sequences are not aligned. Operation aborted."},
      {4, "PAUP format requires aligned sequences, but your sequences are not aligned. Operation aborted."},
  };
  for (const auto &k : refused) {
    ui->messages.clear();
    ui->QueueFile(Chosen(dir / "u.out", k.iFilterIndex));
    EXPECT_EQ(SaveSeq::FileConvert(buf).status, SaveSeq::ConvertStatus::Refused);
    EXPECT_FALSE(std::filesystem::exists(dir / "u.out"));
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, k.message);
  }
  ui->messages.clear();
  ui->QueueFile(Chosen(dir / "u.fas", 1));
  EXPECT_EQ(SaveSeq::FileConvert(buf).status, SaveSeq::ConvertStatus::Saved);
  EXPECT_EQ(FmtTest::ReadAll(dir / "u.fas"), ">s1 4\nACGT\n>s2 2\nAC\n");
}

TEST_F(SaveSeqFlow, PhyltestTextComesFromTheGroupedOutput) {
  SaveSeq::ConvertOptions opt;
  opt.getPhyltestText = [](const SeqData &d) -> std::optional<std::string> { return "grouped " + d.sSeq[0]; };
  ui->QueueFile(Chosen(dir / "g.qj", 9));
  EXPECT_EQ(SaveSeq::FileConvert(Buffer({"ACGU", "A"}), opt).status, SaveSeq::ConvertStatus::Saved);
  EXPECT_EQ(FmtTest::ReadAll(dir / "g.qj"), "grouped ACGT");
}

TEST_F(SaveSeqFlow, RefusedWriteIsNotAnnouncedEvenOverAnOldFile) {
  dir.Write("old.xml", "an older file");
  shell->sDisplay = "before";
  ui->QueueFile(Chosen(dir / "old.xml", 5)); // NeXML
  EXPECT_EQ(SaveSeq::FileConvert(Buffer({"ACGT"})).status, SaveSeq::ConvertStatus::NotWritten);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt.rfind("neXML not supported in this version.", 0), 0u);
  EXPECT_EQ(FmtTest::ReadAll(dir / "old.xml"), "an older file");
  EXPECT_EQ(shell->sDisplay, "before");
}

// On a full disk (a 64 KB file system) the old file stays as it was, the
// message names it, says the disk is full and that the old file is kept,
// and offers Retry or Cancel; Cancel announces and shows nothing.
TEST_F(SaveSeqFlow, FullDiskKeepsTheOldFileAndSaysSo) {
  FmtTest::ScratchDir disk;
  const std::string sPath = disk / "primates.fas";
  const std::string sOld = ">old\nACGT\n";
  FullDisk::Facts got;
  std::string sWhyNot;
  if (!FullDisk::Run(disk.str(), 65536, [&] {
        FullDisk::Facts f;
        disk.Write("primates.fas", sOld);
        shell->sDisplay = "before";
        ui->QueueFile(Chosen(sPath, 1));
        ui->QueueAnswer(Ui::vbCancel);
        const SaveSeq::ConvertResult r = SaveSeq::FileConvert(Buffer({std::string(200000, 'A')}));
        f["status"] = r.status == SaveSeq::ConvertStatus::NotWritten ? "not written" : "other";
        for (const auto &m : ui->messages) {
          f["messages"] += m.sPrompt + "|";
          f["buttons"] += std::to_string(Ui::ButtonSet(m.iFlags)) + " ";
        }
        f["file"] = FullDisk::Brief(FmtTest::ReadAll(sPath));
        f["display"] = shell->sDisplay;
        for (const auto &e : TestSupport::FolderEntries(disk.str())) f["entries"] += e + " ";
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
  EXPECT_EQ(got["display"], "before");
  EXPECT_EQ(got["entries"], "primates.fas ");
}

// A FASTA file of one sequence that is exactly lSize bytes long.
SeqData BufferForFileSize(std::int64_t lSize) {
  // ">s1 " + digits + LF + sequence + LF
  for (std::int64_t len = lSize - 15; len < lSize; ++len)
    if (4 + static_cast<std::int64_t>(std::to_string(len).size()) + 1 + len + 1 == lSize)
      return Buffer({std::string(static_cast<std::size_t>(len), 'A')});
  return {};
}

TEST_F(SaveSeqFlow, LargeFileIsShownOnlyByChoice) {
  ui->QueueFile(Chosen(dir / "exact.fas", 1));
  SaveSeq::FileConvert(BufferForFileSize(5'000'000));
  EXPECT_EQ(std::filesystem::file_size(dir / "exact.fas"), 5'000'000u);
  EXPECT_EQ(shell->sDisplay.size(), 5'000'000u);
  EXPECT_TRUE(ui->inputPrompts.empty());

  const SeqData big = BufferForFileSize(5'000'001);
  const struct {
    std::optional<std::string> answer;
    std::size_t shown; // 0: display unchanged
  } cases[] = {{"2", 1'048'576}, {" 1", 5'000'001}, {"3", 0}, {"", 0}, {std::nullopt, 0}};
  for (const auto &c : cases) {
    shell->sDisplay = "before";
    ui->inputPrompts.clear();
    ui->QueueFile(Chosen(dir / "big.fas", 1));
    ui->QueueInput(c.answer);
    SaveSeq::FileConvert(big);
    ASSERT_EQ(ui->inputPrompts.size(), 1u);
    EXPECT_EQ(ui->inputPrompts[0], "The saved file is 4.77 MB. You may choose 1, 2, or 3 to:\r\n"
                                   "1. View the whole file\r\n2. View the first MB\r\n3. Bypass file-viewing");
    if (c.shown == 0) EXPECT_EQ(shell->sDisplay, "before");
    else EXPECT_EQ(shell->sDisplay.size(), c.shown);
  }
}

// A scripted port that deletes the file a "saved" message names while the
// message is open, as a user might in a file manager.
class DeletesWhileSaidSaved : public Ui::ScriptedUi {
public:
  int MsgBox(const std::string &sPrompt, int iFlags, const std::string &sTitle) override {
    const std::string kSaved = "saved in file: ";
    const std::size_t p = sPrompt.find(kSaved);
    if (p != std::string::npos) std::filesystem::remove(sPrompt.substr(p + kSaved.size()));
    return ScriptedUi::MsgBox(sPrompt, iFlags, sTitle);
  }
};

// A file written and announced as saved, then deleted while the message is
// open: OK brings no error box. Whatever reads the file afterwards to show
// it (the converted file, its first MB, the subset) says in words that it
// is gone and leaves the panel as it was.
TEST_F(SaveSeqFlow, FileGoneWhileTheSavedMessageIsOpenIsSaidInWords) {
  const struct {
    const char *road;
    const char *answer; // to the question on a large file; nullptr: none asked
  } roads[] = {{"convert", nullptr}, {"convert", "1"}, {"convert", "2"}, {"subset", nullptr}};
  for (const auto &r : roads) {
    SCOPED_TRACE(std::string(r.road) + " " + (r.answer ? r.answer : "-"));
    auto owned = std::make_unique<DeletesWhileSaidSaved>();
    DeletesWhileSaidSaved &port = *owned;
    auto previous = Ui::Install(std::move(owned));
    const std::string sPath = dir / "gone.fas";
    shell->sDisplay = "before";
    port.QueueFile(Chosen(sPath, 1));
    if (r.answer) port.QueueInput(std::string(r.answer));
    if (std::string(r.road) == "convert") {
      SaveSeq::ConvertOptions opt;
      if (r.answer) opt.lShowWholeMax = 10; // the question on a large file
      EXPECT_EQ(SaveSeq::FileConvert(Buffer({"ACGU", "UUGA"}), opt).status, SaveSeq::ConvertStatus::Saved);
    } else {
      SeqData b = Buffer({"ACGU", "UUGA"});
      SubsetSave::SubsetOptions opt;
      opt.handleSubSet = [](SeqData &, bool) { return true; };
      EXPECT_EQ(SubsetSave::FileSubset(b, opt).status, SubsetSave::SubsetStatus::Saved);
    }
    std::vector<std::string> said;
    for (const auto &m : port.messages) said.push_back(m.sPrompt);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find("saved in file: " + sPath), std::string::npos);
    EXPECT_EQ(said[1], "The file " + sPath + " was saved, but it can no longer be read to be shown (it has been "
                                              "moved or deleted since). The display panel is left as it was.");
    EXPECT_EQ(port.messages[1].iFlags, Ui::vbInformation);
    EXPECT_EQ(shell->sDisplay, "before");
    Ui::Install(std::move(previous));
  }
}

} // namespace
