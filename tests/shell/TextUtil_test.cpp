// File/text utilities that change the user's files: copies and moves onto
// a full disk, which must leave the file at the target as it was.
#include "FullDisk.h"
#include "TestSupport.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "shell/TextUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using TestSupport::ReadAll;
using TestSupport::ScratchDir;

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
                                      "0 files has been copied to " + disk.str() + "/|");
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

} // namespace
