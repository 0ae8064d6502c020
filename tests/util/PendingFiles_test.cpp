// A group of files written beside their targets and put in place together.
#include "util/PendingFiles.h"

#include "platform/ScriptedUi.h"
#include "util/FileUtil.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TestSupport::ReadAll;
using TestSupport::ScratchDir;

// A folder where one of the files belongs is told (with Retry and Cancel)
// before any file is put in place: after Cancel every target is as it was,
// and what was written goes with the group. Once the way is clear every
// file takes its place.
TEST(PendingFiles, NoTargetIsReplacedUnlessEveryTargetCanTakeItsFile) {
  ScratchDir dir;
  const std::string a = dir.Write("a.txt", "old a\n"), b = dir / "b.txt";
  std::filesystem::create_directory(b);
  {
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbCancel);
    PendingFiles pending;
    FileUtil::WriteTextFile(pending.Add(a), "new a\n");
    FileUtil::WriteTextFile(pending.Add(b), "new b\n");
    EXPECT_FALSE(pending.Place());
    EXPECT_EQ(pending.Placed(), 0u);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt.rfind("The file " + b + " could not be saved: ", 0), 0u)
        << ui->messages[0].sPrompt;
    EXPECT_EQ(ReadAll(a), "old a\n");
  }
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt"}));
  std::filesystem::remove(b);
  {
    Ui::ScopedScriptedUi ui;
    PendingFiles pending;
    FileUtil::WriteTextFile(pending.Add(a), "new a\n");
    FileUtil::WriteTextFile(pending.Add(b), "new b\n");
    EXPECT_TRUE(pending.Place());
    EXPECT_EQ(pending.Placed(), 2u);
    EXPECT_TRUE(ui->messages.empty());
  }
  EXPECT_EQ(ReadAll(a), "new a\n");
  EXPECT_EQ(ReadAll(b), "new b\n");
  EXPECT_EQ(TestSupport::FolderEntries(dir.str()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

} // namespace
