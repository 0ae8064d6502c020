// The codon-usage reports' save offer: a replaced file is kept as a backup,
// and a save that fails says so in words with Retry and Cancel, leaving the
// file, its older backup and the folder as they were (a new file that
// could not be written went without a word; a full disk gave the error box).
#include "codonusage/mCodonUsage.h"

#include "FullDisk.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kReport = "Codon usage\r\nAAA 12\r\n";

std::string Entries(const std::string &sFolder) {
  std::string s;
  for (const auto &e : TestSupport::FolderEntries(sFolder)) s += e + " ";
  return s;
}

TEST(SaveOffer, ReplacedFileIsKeptAsBackupAndTheUserIsTold) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  const std::string sPath = dir.Write("usage.out", "the older report\n");
  ui->QueueFile(sPath);
  mCodonUsage::OfferSave(kReport, false);
  EXPECT_EQ(TestSupport::ReadAll(sPath), "Codon usage\nAAA 12\n");
  EXPECT_EQ(TestSupport::ReadAll(sPath + ".tmp"), "the older report\n");
  EXPECT_EQ(Entries(dir.str()), "usage.out usage.out.tmp ");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The output has been saved to file: " + sPath +
                                         "\r\nThe original file of the same name has been renamed to " + sPath +
                                         ".tmp.");
}

// A folder that does not exist: the file and the reason, Retry says it
// again, Cancel ends without a word of a save.
TEST(SaveOffer, AFileThatCannotBeWrittenIsSaidWithRetryAndCancel) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir dir;
  const std::string sPath = dir / "gone/usage.out";
  ui->QueueFile(sPath);
  ui->QueueAnswer(Ui::vbRetry);
  ui->QueueAnswer(Ui::vbCancel);
  mCodonUsage::OfferSave(kReport, false);
  ASSERT_EQ(ui->messages.size(), 2u);
  for (const auto &m : ui->messages) {
    EXPECT_EQ(m.sTitle, "File not written");
    EXPECT_EQ(Ui::ButtonSet(m.iFlags), Ui::vbRetryCancel);
    EXPECT_EQ(m.sPrompt, "The file " + sPath + " could not be saved: Path not found.\r\n\r\nNothing was written to " +
                             sPath + ".\r\n\r\nChoose Retry to try again, or Cancel.");
  }
  EXPECT_EQ(Entries(dir.str()), "");
}

// A full disk: the old file and its older backup stay as they were, and
// nothing is left beside them.
TEST(SaveOffer, AFullDiskKeepsTheFileAndItsBackup) {
  Ui::ScopedScriptedUi ui;
  TestSupport::ScratchDir disk;
  const std::string sPath = disk / "usage.out";
  FullDisk::Facts got;
  std::string sWhyNot;
  if (!FullDisk::Run(disk.str(), 65536, [&] {
        FullDisk::Facts f;
        disk.Write("usage.out", "the old report\n");
        disk.Write("usage.out.tmp", "the older report\n");
        ui->QueueFile(sPath);
        mCodonUsage::OfferSave(kReport + std::string(200000, 'x'), false);
        for (const auto &m : ui->messages) f["messages"] += m.sTitle + ": " + m.sPrompt + "\n";
        f["file"] = TestSupport::ReadAll(sPath);
        f["backup"] = TestSupport::ReadAll(sPath + ".tmp");
        f["entries"] = Entries(disk.str());
        return f;
      }, got, sWhyNot))
    GTEST_SKIP() << sWhyNot;
  EXPECT_EQ(got["exception"], "");
  EXPECT_EQ(got["messages"], "File not written: The file " + sPath +
                                 " could not be saved: the disk is full (no space is left on it).\r\n\r\n" + sPath +
                                 " was not replaced: the old file is kept as it was.\r\n\r\nMake room on the disk and "
                                 "choose Retry, or choose Cancel.\n");
  EXPECT_EQ(got["file"], "the old report\n");
  EXPECT_EQ(got["backup"], "the older report\n");
  EXPECT_EQ(got["entries"], "usage.out usage.out.tmp ");
}

} // namespace
