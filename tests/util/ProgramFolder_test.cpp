// Finding the program's data from where the program lies: an installed
// prefix, a build tree inside the source tree, and the running test
// program itself from another current folder.
#include "util/mORVAK.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProgramFolder : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/orvak-progfolder-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // A data folder with its matrices below dir.
  void MakeData(const fs::path &dir) {
    fs::create_directories(dir / "data" / "matrices");
    std::ofstream(dir / "data" / "matrices" / "AASubMat.Bin") << "x";
  }
  void MakeExe(const fs::path &exe) {
    fs::create_directories(exe.parent_path());
    std::ofstream(exe) << "x";
  }
  fs::path root_;
};

TEST_F(ProgramFolder, InstalledPrefixUsesShareOrvak) {
  MakeExe(root_ / "bin" / "orvak");
  MakeData(root_ / "share" / "orvak");
  EXPECT_EQ(mORVAK::FindProgramFolder((root_ / "bin" / "orvak").string()), (root_ / "share" / "orvak").string());
}

TEST_F(ProgramFolder, BuildTreeFindsTheSourceTreeAbove) {
  // <src>/build/asan/app/orvak with <src>/data
  MakeData(root_);
  MakeExe(root_ / "build" / "asan" / "app" / "orvak");
  EXPECT_EQ(mORVAK::FindProgramFolder((root_ / "build" / "asan" / "app" / "orvak").string()), root_.string());
  // A relative part in the path changes nothing.
  EXPECT_EQ(mORVAK::FindProgramFolder((root_ / "build" / "asan" / ".." / "asan" / "app" / "orvak").string()),
            root_.string());
}

TEST_F(ProgramFolder, NoDataAnywhereGivesNothing) {
  MakeExe(root_ / "bin" / "orvak");
  // A share folder without matrices is not the program's.
  fs::create_directories(root_ / "share" / "orvak" / "data");
  EXPECT_EQ(mORVAK::FindProgramFolder((root_ / "bin" / "orvak").string()), "");
  EXPECT_EQ(mORVAK::FindProgramFolder(""), "");
}

// The test program lies in the build tree: its data are the source tree's,
// also when started from another folder.
TEST_F(ProgramFolder, RunningProgramFindsItsDataFromAnyCurrentFolder) {
  const fs::path before = fs::current_path();
  mORVAK::SetProgramFolder("");
  fs::current_path(root_);
  const std::string data = mORVAK::DataFolder();
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(fs::path(data) / "matrices" / "AASubMat.Bin")) << data;
  EXPECT_TRUE(fs::path(data).is_absolute()) << data;
  EXPECT_EQ(fs::canonical(data), fs::canonical(fs::path(ORVAK_TEST_DATA) / ".." / ".." / "data"));
  // A folder set by hand wins, without its trailing slash; "" searches again.
  mORVAK::SetProgramFolder("/opt/orvak/share/orvak/");
  EXPECT_EQ(mORVAK::DataFolder(), "/opt/orvak/share/orvak/data");
  mORVAK::SetProgramFolder("");
  EXPECT_EQ(mORVAK::DataFolder(), data);
}

} // namespace
