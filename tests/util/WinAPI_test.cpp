#include "util/WinAPI.h"

#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {
const std::string kHead = "The program could not be run:\r\n\r\n";
}

TEST(WinAPITest, TempFolderIsThePrivateOne) {
  EXPECT_EQ(WinAPI::GetTempFolder(), TempDir::Root() + "/");
}

TEST(WinAPITest, MakeTempFileNameDefaults) {
  std::string sFolder = "   ", sPrefix;
  std::string sName = WinAPI::MakeTempFileName(sFolder, sPrefix);
  EXPECT_EQ(sFolder, WinAPI::GetTempFolder());
  EXPECT_EQ(sPrefix, "vek");
  EXPECT_EQ(fs::path(sName).parent_path().string(), TempDir::Root());
  EXPECT_TRUE(std::regex_match(fs::path(sName).filename().string(), std::regex("vek[0-9A-F]{1,4}\\.TMP")))
      << sName;
  EXPECT_TRUE(fs::is_regular_file(sName));
  EXPECT_EQ(fs::file_size(sName), 0u);
}

TEST(WinAPITest, MakeTempFileNameGivesDistinctFiles) {
  std::string sDir = TempDir::NewRunFolder("mk");
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    std::string sFolder = " " + sDir + " ", sPrefix = "  phylip ";
    std::string sName = WinAPI::MakeTempFileName(sFolder, sPrefix);
    EXPECT_EQ(sFolder, sDir); // trimmed; a "/" is added only to the name
    EXPECT_EQ(sPrefix, "phylip");
    EXPECT_TRUE(std::regex_match(sName, std::regex(sDir + "/phy[0-9A-F]{1,4}\\.TMP"))) << sName;
    EXPECT_TRUE(names.insert(sName).second);
    EXPECT_EQ(fs::file_size(sName), 0u);
  }
}

TEST(WinAPITest, MakeTempFileNameInUnwritableFolderRaises5) {
  std::string sFolder = TempDir::Root() + "/no/such/folder", sPrefix;
  try {
    WinAPI::MakeTempFileName(sFolder, sPrefix);
    FAIL() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, 5);
    EXPECT_NE(e.Description.find(sFolder), std::string::npos) << e.Description;
  }
}

TEST(WinAPITest, FreeMemoryIsNotCapped) {
  // No 2 GB ceiling: the value is the machine's, in bytes.
  EXPECT_GT(WinAPI::GetFreeMemEX(), 0);
}

TEST(WinAPITest, NetworkPresence) {
  std::string sNet = TempDir::NewRunFolder("net");
  auto iface = [&](const std::string &name, const std::string &flags, const std::string &state) {
    fs::create_directories(sNet + "/" + name);
    std::ofstream(sNet + "/" + name + "/flags") << flags << "\n";
    std::ofstream(sNet + "/" + name + "/operstate") << state << "\n";
  };
  EXPECT_FALSE(WinAPI::IsNetworkPresent(sNet));
  iface("lo", "0x9", "unknown"); // loopback, up
  EXPECT_FALSE(WinAPI::IsNetworkPresent(sNet));
  iface("eth0", "0x1002", "down"); // configured down
  EXPECT_FALSE(WinAPI::IsNetworkPresent(sNet));
  iface("tun0", "0x10d1", "unknown"); // up and running, state unknown
  EXPECT_TRUE(WinAPI::IsNetworkPresent(sNet));
  fs::remove_all(sNet + "/tun0");
  iface("eth1", "0x1003", "up");
  EXPECT_TRUE(WinAPI::IsNetworkPresent(sNet));
  EXPECT_FALSE(WinAPI::IsNetworkPresent(sNet + "/missing"));
}

TEST(WinAPITest, ExecuteAndWaitEmptyAndMissing) {
  std::string sErr = "keep";
  EXPECT_FALSE(WinAPI::ExecuteAndWait({}, true, true, sErr));
  EXPECT_EQ(sErr, kHead + "no command was given.");
  sErr.clear();
  EXPECT_FALSE(WinAPI::ExecuteAndWait({"  "}, true, true, sErr));
  EXPECT_EQ(sErr, kHead + "no command was given.");

  for (bool bWait : {true, false}) {
    sErr.clear();
    EXPECT_FALSE(WinAPI::ExecuteAndWait({"orvak-no-such-program", "in file"}, bWait, true, sErr));
    EXPECT_EQ(sErr, kHead + "this command could not be started (the program is missing or cannot be run):\r\n\r\n"
                            "orvak-no-such-program in file");
  }
}

TEST(WinAPITest, ExecuteAndWaitExitCodes) {
  std::string sErr = "untouched";
  EXPECT_TRUE(WinAPI::ExecuteAndWait({"/bin/sh", "-c", "exit 0"}, true, true, sErr));
  EXPECT_EQ(sErr, "untouched");

  // A failing program is a failure, with what it said.
  EXPECT_FALSE(WinAPI::ExecuteAndWait({"/bin/sh", "-c", "echo bad input >&2; exit 1"}, true, true, sErr));
  EXPECT_EQ(sErr, kHead + "The following command \r\n\r\n/bin/sh -c echo bad input >&2; exit 1\r\n\r\n"
                          "did not exit correctly.\r\n\r\nbad input\n");

  EXPECT_FALSE(WinAPI::ExecuteAndWait({"/bin/sh", "-c", "kill -KILL $$"}, true, true, sErr));
  EXPECT_NE(sErr.find("did not exit correctly.\r\nIt was ended by signal 9."), std::string::npos) << sErr;
}

TEST(WinAPITest, ExecuteAndWaitFolderAndOutput) {
  std::string sDir = TempDir::NewRunFolder("ew");
  const fs::path before = fs::current_path();
  std::string sErr, sOut;
  EXPECT_TRUE(WinAPI::ExecuteAndWait({"/bin/sh", "-c", "pwd; echo x > outfile"}, true, true, sErr, sDir, &sOut));
  EXPECT_EQ(sOut, sDir + "\n");
  EXPECT_TRUE(fs::exists(sDir + "/outfile"));
  EXPECT_EQ(fs::current_path(), before);

  // Not waiting: true at once, the program finishes by itself.
  EXPECT_TRUE(WinAPI::ExecuteAndWait({"/bin/sh", "-c", "echo y > late"}, false, true, sErr, sDir));
  for (int i = 0; i < 200 && !fs::exists(sDir + "/late"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(sDir + "/late"));
}

TEST(WinAPITest, BrowseForFolderGoesThroughTheUi) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFolder("/data/seqs");
  EXPECT_EQ(WinAPI::BrowseForFolder("Choose a folder", "/data"), "/data/seqs");
  EXPECT_EQ(WinAPI::BrowseForFolder("Choose a folder", "/data"), ""); // cancelled
  ASSERT_EQ(ui->folderTitles.size(), 2u);
  EXPECT_EQ(ui->folderTitles[0], "Choose a folder");
}
