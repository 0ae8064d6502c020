#include "util/clsIni.h"

#include "platform/Random.h"
#include "platform/ScriptedUi.h"
#include "platform/SecretStore.h"
#include "util/ErrHandler.h"
#include "util/WinAPI.h"
#include "util/mORVAK.h"

#include <gmock/gmock.h>
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace clsIniDetail;

namespace {

class TempDir {
public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "orvak-ini-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string &name) const { return (path_ / name).string(); }
  std::string str() const { return path_.string(); }

private:
  fs::path path_;
};

std::string ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Touch(const std::string &path) { std::ofstream(path) << "x"; }

// Little-endian helpers for building expected file contents by hand.
std::string I32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
std::string U16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string Txt(const std::string &s) { return U16(static_cast<std::uint16_t>(s.size())) + s; }
std::string B(unsigned char c) { return std::string(1, char(c)); }

struct Entry {
  std::string path;
  unsigned char fmt;
  std::string type;
};

// A whole record in the file's layout.
std::string Record(const std::string &save, const std::string &open, std::uint32_t maxRecent,
                   std::uint32_t numRecent, const std::vector<Entry> &entries,
                   const std::string &login = "", const std::string &plain = "") {
  std::string s = Txt(save) + Txt(open) + I32(maxRecent) + I32(numRecent) + I32(500) + I32(3000) +
                  B(2) + B(7) + Txt(login) + Txt(plain);
  if (entries.empty()) return s + U16(0);
  s += U16(1) + I32(static_cast<std::uint32_t>(entries.size())) + I32(0);
  for (const auto &e : entries) s += Txt(e.path) + B(e.fmt) + Txt(e.type);
  return s;
}

class FakeMenu : public RecentFileMenu {
public:
  struct Item {
    std::string caption;
    bool visible = true;
    bool enabled = true;
  };
  FakeMenu() : items(1) {}
  int ItemCount() const override { return static_cast<int>(items.size()); }
  void AddItem() override { items.emplace_back(); }
  void SetItem(int i, const std::string &c, bool v, bool e) override {
    items.at(i) = {c, v, e};
    ++sets;
  }
  void HideItem(int i) override { items.at(i).visible = false; }
  std::vector<Item> items;
  int sets = 0;
};

class clsIniTest : public ::testing::Test {
protected:
  void SetUp() override { Random::Seed(12345); }
  std::string IniPath() const { return settings / "ORVAK.INI"; }
  std::vector<std::string> Paths(const clsIni &ini) const {
    std::vector<std::string> v;
    for (int i = 0; i < ini.Data().lNumRecent; ++i) v.push_back(ini.GetRecentFilePath(i));
    return v;
  }

  TempDir settings, home;
  Ui::ScopedScriptedUi ui;
  ScopedMemorySecretStore keyring;
};

} // namespace

TEST_F(clsIniTest, FirstStartWritesTheDefaultRecord) {
  {
    clsIni ini(settings.str(), home.str());
    EXPECT_EQ(ini.GetMaxNumRecent(), 4);
    EXPECT_EQ(ini.GetDefaultOpenDir(), home.str());
  }
  std::string expected = Txt(home.str()) + Txt(home.str()) + I32(4) + I32(0) + I32(500) +
                         I32(3000) + B(0) + B(0) + Txt("") + Txt("") + U16(0);
  EXPECT_EQ(ReadBytes(IniPath()), expected);
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_EQ(fs::status(IniPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(clsIniTest, WritesRecordWithTwoRecentEntriesByteForByte) {
  FakeMenu menu;
  clsIni ini(settings.str(), home.str());
  ini.SetMaxNumSeqToDisplay(500);
  ini.SetDefaultInSeqFmt(2);
  ini.SetDefaultOutSeqFmt(7);
  ini.SetDefaultSaveDir("/data/out");
  ini.AddRecentFile(menu, "/data/a.fas", 3, "NonProtein");
  ini.AddRecentFile(menu, "/data/b.meg", 9, "Standard");
  ini.WriteIni();
  EXPECT_EQ(ReadBytes(IniPath()),
            Record("/data/out", home.str(), 4, 2,
                   {{"/data/b.meg", 9, "Standard"}, {"/data/a.fas", 3, "NonProtein"}}));
}

TEST_F(clsIniTest, ReadsRecordRepairsListAndIgnoresTrailingBytes) {
  std::string a = home / "a.fas", b = home / "b.fas", gone = home / "gone.fas";
  Touch(a);
  Touch(b);
  std::vector<Entry> entries = {{a, 1, "AA"},
                                {"\\\\server\\share\\seq.fas", 2, "AA"},
                                {gone, 3, "AA"},
                                {a, 4, "dup"},
                                {"relative/seq.fas", 5, "AA"},
                                {b, 6, "Standard"},
                                {"/past/the/count.fas", 7, "x"}};
  WriteBytes(IniPath(), Record(home.str(), home.str(), 9, 6, entries) + "TRAILING GARBAGE");

  clsIni ini(settings.str(), home.str());
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_THAT(Paths(ini), ::testing::ElementsAre(a, b));
  std::uint8_t fmt = 0;
  ini.GetRecentFileFmt(1, fmt);
  EXPECT_EQ(fmt, 6);
  EXPECT_EQ(ini.GetRecentFileSeqType(1), "Standard");
  EXPECT_EQ(ini.GetMaxNumRecent(), 9);
  EXPECT_EQ(ini.GetDefaultInSeqFmt(), 2);
  EXPECT_EQ(ini.GetDefaultOutSeqFmt(), 7);
  // The array keeps its size: the elements past the count stay as they were.
  ASSERT_EQ(ini.Data().RecentFile.size(), 7u);
  EXPECT_EQ(ini.Data().RecentFile[6].sPath, "/past/the/count.fas");
  // Rewritten at creation, trailing bytes gone.
  std::string bytes = ReadBytes(IniPath());
  EXPECT_EQ(bytes.find("TRAILING"), std::string::npos);
  EXPECT_EQ(bytes.size(), SerializeIni(ini.Data()).size());
}

// Each save waits for the disk, so a run that changes nothing leaves the
// file alone (a save puts a new file in place: the inode tells).
TEST_F(clsIniTest, StartAndEndRewriteTheFileOnlyWhenSomethingChanged) {
  auto Inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(IniPath().c_str(), &st), 0);
    return st.st_ino;
  };
  { clsIni ini(settings.str(), home.str()); }
  const std::string first = ReadBytes(IniPath());
  const auto ino = Inode();
  { clsIni ini(settings.str(), home.str()); }
  EXPECT_EQ(Inode(), ino);
  EXPECT_EQ(ReadBytes(IniPath()), first);

  const std::string a = home / "a.fas";
  Touch(a);
  {
    FakeMenu menu;
    clsIni ini(settings.str(), home.str());
    ini.AddRecentFile(menu, a, 1, "AA");
  }
  EXPECT_NE(Inode(), ino);
  EXPECT_NE(ReadBytes(IniPath()).find(a), std::string::npos);
}

TEST_F(clsIniTest, RepairsAtMostOneStaleFolderPerStart) {
  std::string missing = home / "no-such-folder";
  std::string other = home / "other";
  fs::create_directory(other);
  struct Case {
    std::string save, open, wantSave, wantOpen;
  } cases[] = {
      {missing, missing, home.str(), missing}, // open folder not examined this time
      {other, missing, other, home.str()},
      {other, other, other, other},
  };
  for (const auto &c : cases) {
    WriteBytes(IniPath(), Record(c.save, c.open, 4, 0, {}));
    clsIni ini(settings.str(), home.str());
    EXPECT_EQ(ini.GetDefaultSaveDir(), c.wantSave) << c.save << " " << c.open;
    EXPECT_EQ(ini.GetDefaultOpenDir(), c.wantOpen) << c.save << " " << c.open;
  }
}

TEST_F(clsIniTest, CorruptFileGivesDefaultsAndOneMessage) {
  std::string good = Record("/s", "/o", 4, 2, {{"/a", 1, "AA"}, {"/b", 2, "AA"}});
  // The fields before the list descriptor.
  std::string empty = Record("/s", "/o", 4, 0, {});
  std::string head = empty.substr(0, empty.size() - 2);
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty file", ""},
      {"string length past the end", U16(0xFFFF) + "abc"},
      {"huge element count",
       Txt("/s") + Txt("/o") + I32(4) + I32(0) + I32(500) + I32(3000) + B(0) + B(0) + Txt("") +
           Txt("") + U16(1) + I32(0xFFFFFFFF) + I32(0) + std::string(40, '\0')},
      {"two dimensions", head + U16(2) + std::string(20, '\0')},
      {"lower bound 1", head + U16(1) + I32(1) + I32(1) + Txt("/a") + B(0) + Txt("")},
      {"count beyond the list", Record("/s", "/o", 4, 3, {{"/a", 1, "AA"}})},
      {"negative count", Record("/s", "/o", 4, 0xFFFFFFFF, {{"/a", 1, "AA"}})},
  };
  // Every cut of a valid record is refused too.
  for (std::size_t n = 1; n < good.size(); ++n)
    cases.push_back({"cut at " + std::to_string(n), good.substr(0, n)});

  for (const auto &[name, bytes] : cases) {
    Ui::ScopedScriptedUi local;
    WriteBytes(IniPath(), bytes);
    clsIni ini(settings.str(), home.str());
    ASSERT_EQ(local->messages.size(), 1u) << name;
    EXPECT_EQ(local->messages[0].sPrompt, "The settings file " + IniPath() +
                                              " could not be read: it is damaged or was not written by this program. "
                                              "The default settings are used instead.")
        << name;
    EXPECT_EQ(local->messages[0].iFlags, Ui::vbInformation + Ui::vbOKOnly) << name;
    EXPECT_EQ(ini.Data().lNumRecent, 0) << name;
    EXPECT_EQ(ini.GetMaxNumRecent(), 4) << name;
    EXPECT_EQ(ini.GetMaxSeqLenToDisplay(), 3000) << name;
    EXPECT_EQ(ini.GetDefaultSaveDir(), home.str()) << name;
  }
}

TEST_F(clsIniTest, AddRecentFileKeepsMostRecentFirst) {
  FakeMenu menu;
  clsIni ini(settings.str(), home.str());
  for (const char *p : {"/1", "/2", "/3", "/4"}) ini.AddRecentFile(menu, p, 1, "AA");
  EXPECT_THAT(Paths(ini), ::testing::ElementsAre("/4", "/3", "/2", "/1"));

  // The first entry again: only its type changes, the menu is not rebuilt.
  int sets = menu.sets;
  ini.AddRecentFile(menu, "/4", 9, "Standard");
  EXPECT_EQ(menu.sets, sets);
  EXPECT_EQ(ini.GetRecentFileSeqType(0), "Standard");
  std::uint8_t fmt = 0;
  ini.GetRecentFileFmt(0, fmt);
  EXPECT_EQ(fmt, 1);

  // A later entry moves to the top keeping its format.
  ini.AddRecentFile(menu, "/2", 9, "AA");
  EXPECT_THAT(Paths(ini), ::testing::ElementsAre("/2", "/4", "/3", "/1"));
  ini.GetRecentFileFmt(0, fmt);
  EXPECT_EQ(fmt, 1);

  // A fifth file drops the oldest; letter case makes a different path.
  ini.AddRecentFile(menu, "/X", 2, "AA");
  ini.AddRecentFile(menu, "/x", 2, "AA");
  EXPECT_THAT(Paths(ini), ::testing::ElementsAre("/x", "/X", "/2", "/4"));

  // A lowered maximum leaves a longer list at its length.
  ini.SetMaxNumRecent(2);
  ini.AddRecentFile(menu, "/5", 2, "AA");
  EXPECT_THAT(Paths(ini), ::testing::ElementsAre("/5", "/x", "/X", "/2"));

  ASSERT_EQ(menu.items.size(), 4u);
  EXPECT_EQ(menu.items[2].caption, "3. /X");
  EXPECT_TRUE(menu.items[3].visible && menu.items[3].enabled);
}

// Files made directly in the program's own temporary folder (a copy
// fetched from a server, a "vek" file) are gone after the run and stay off
// the list; files in folders below it, and names that only begin like the
// folder, are ordinary files.
TEST_F(clsIniTest, RecentListLeavesOutFilesDirectlyInTheProgramTempFolder) {
  const std::string tmp = WinAPI::GetTempFolder();
  ASSERT_EQ(tmp.back(), '/');
  const std::string root = tmp.substr(0, tmp.size() - 1);
  const struct {
    std::string path;
    bool listed;
  } cases[] = {
      {tmp + "vek1A2B.TMP", false},
      {tmp + "fetched.fas", false},
      {tmp + "run7/infile", true},
      {tmp + "a/b/c.fas", true},
      {root + "X.fas", true},
      {root + "x/y.fas", true},
  };
  for (const auto &c : cases) {
    TempDir cfg; // a fresh settings file for each case
    FakeMenu menu;
    clsIni ini(cfg.str(), home.str());
    ini.AddRecentFile(menu, "/data/kept.fas", 1, "NonProtein");
    ini.AddRecentFile(menu, c.path, 3, "NonProtein");
    if (c.listed)
      EXPECT_THAT(Paths(ini), ::testing::ElementsAre(c.path, "/data/kept.fas")) << c.path;
    else
      EXPECT_THAT(Paths(ini), ::testing::ElementsAre("/data/kept.fas")) << c.path;
  }
}

TEST_F(clsIniTest, MaximumZeroHoldsExactlyTheLatestFile) {
  FakeMenu menu;
  clsIni ini(settings.str(), home.str());
  ini.SetMaxNumRecent(0);
  ini.AddRecentFile(menu, "/a", 1, "AA");
  ini.AddRecentFile(menu, "/b", 1, "AA");
  EXPECT_THAT(Paths(ini), ::testing::ElementsAre("/b"));
  EXPECT_EQ(menu.items[0].caption, "1. /b");
}

TEST_F(clsIniTest, EmptyListHidesFirstMenuItem) {
  FakeMenu menu;
  clsIni ini(settings.str(), home.str());
  ini.ShowRecentFiles(menu);
  EXPECT_FALSE(menu.items[0].visible);
  EXPECT_EQ(TestSupport::ErrNum([&] { ini.GetRecentFilePath(0); }), ErrHandler::errSubscript);
}

TEST_F(clsIniTest, SetRecentFileSeqTypeUpdatesEveryMatch) {
  FakeMenu menu;
  clsIni ini(settings.str(), home.str());
  bool found = true;
  ini.SetRecentFileSeqType("/a", "AA", found);
  EXPECT_FALSE(found);
  ini.AddRecentFile(menu, "/a", 1, "NonProtein");
  ini.AddRecentFile(menu, "/b", 1, "NonProtein");
  ini.SetRecentFileSeqType("/a", "AA", found);
  EXPECT_TRUE(found);
  EXPECT_EQ(ini.GetRecentFileSeqType(1), "AA");
  EXPECT_EQ(ini.GetRecentFileSeqType(0), "NonProtein");
  ini.SetRecentFileSeqType("/A", "AA", found);
  EXPECT_FALSE(found);
}

TEST_F(clsIniTest, MaxNumRecentAbove255RaisesOverflow) {
  WriteBytes(IniPath(), Record(home.str(), home.str(), 300, 0, {}));
  clsIni ini(settings.str(), home.str());
  EXPECT_EQ(TestSupport::ErrNum([&] { ini.GetMaxNumRecent(); }), ErrHandler::errOverflow);
}

TEST(clsIniScramble, RoundTripsEveryByteAndVaries) {
  Random::Seed(7);
  std::string tail;
  for (int c = 0; c < 256; ++c) tail.push_back(static_cast<char>(c));
  std::string login = "ftp.example.org|" + tail;
  std::string s1 = ScrambleLogin(login), s2 = ScrambleLogin(login);
  EXPECT_EQ(UnscrambleLogin(s1), login);
  EXPECT_EQ(UnscrambleLogin(s2), login);
  EXPECT_NE(s1, s2);
  EXPECT_EQ(s1.size(), 16 + 2 * tail.size());
  EXPECT_EQ(s1.substr(0, 16), "ftp.example.org|");
  EXPECT_EQ(UnscrambleLogin(""), "");
  EXPECT_EQ(UnscrambleLogin(ScrambleLogin("a|b|c|")), "a|b|c|");
}

TEST_F(clsIniTest, FtpPasswordGoesToTheKeyringNotTheFile) {
  const std::string password = "s3cr3t pass\x01";
  {
    clsIni ini(settings.str(), home.str());
    ini.SetFTPLogin("ftp.example.org|alice|" + password);
    EXPECT_EQ(keyring->secrets.at("ftp:ftp.example.org|alice"), password);
    EXPECT_EQ(UnscrambleLogin(ini.Data().sFTPLogin), "ftp.example.org|alice");
    ini.WriteIni();
  }
  // Next run reads server and user from the file, the password from the keyring.
  clsIni ini(settings.str(), home.str());
  EXPECT_EQ(ini.GetFTPLogin(), "ftp.example.org|alice|" + password);
  EXPECT_EQ(UnscrambleLogin(ini.Data().sFTPLogin), "ftp.example.org|alice");

  // Another user replaces the login; the old secret is forgotten.
  ini.SetFTPLogin("ftp.example.org|bob|pw");
  EXPECT_EQ(keyring->secrets.count("ftp:ftp.example.org|alice"), 0u);
  EXPECT_EQ(ini.GetFTPLogin(), "ftp.example.org|bob|pw");
  ini.SetFTPLogin("");
  EXPECT_EQ(ini.GetFTPLogin(), "");
  EXPECT_TRUE(keyring->secrets.empty());
}

TEST_F(clsIniTest, WithoutKeyringThePasswordIsNotKept) {
  auto previous = SecretStore::Install(nullptr);
  {
    clsIni ini(settings.str(), home.str());
    ini.SetFTPLogin("srv|user|pw");
    EXPECT_EQ(ini.GetFTPLogin(), "srv|user|");
  }
  EXPECT_EQ(ReadBytes(IniPath()).find("pw"), std::string::npos);
  SecretStore::Install(std::move(previous));
}

TEST_F(clsIniTest, OldFileLosesStoredPasswordAndPlainLogin) {
  std::string oldLogin = ScrambleLogin("srv|user|hunter2");
  WriteBytes(IniPath(), Record(home.str(), home.str(), 4, 0, {}, oldLogin, "srv|user|hunter2"));
  {
    clsIni ini(settings.str(), home.str());
    EXPECT_EQ(ini.GetFTPLogin(), "srv|user|hunter2");
  }
  EXPECT_EQ(keyring->secrets.at("ftp:srv|user"), "hunter2");
  IniData onDisk;
  ASSERT_TRUE(ParseIni(ReadBytes(IniPath()), onDisk));
  EXPECT_EQ(UnscrambleLogin(onDisk.sFTPLogin), "srv|user");
  EXPECT_EQ(onDisk.sFTPLoginPlain, "");
}

TEST_F(clsIniTest, WriteFailuresReachOnlyWriteIniCallers) {
  {
    clsIni ini(settings.str(), home.str());
    std::string before = ReadBytes(IniPath());
    ini.SetDefaultOpenDir(std::string(65536, 'a'));
    EXPECT_EQ(TestSupport::ErrNum([&] { ini.WriteIni(); }), ErrHandler::errInvalidArgument);
    EXPECT_EQ(ReadBytes(IniPath()), before);
    ini.SetDefaultOpenDir(std::string(65535, 'a'));
    EXPECT_EQ(TestSupport::ErrNum([&] { ini.WriteIni(); }), 0);
  }
  // A settings folder that does not exist: creation and destruction stay
  // quiet, WriteIni reports the path error.
  std::string missing = settings / "no/such/dir";
  clsIni ini(missing, home.str());
  EXPECT_EQ(TestSupport::ErrNum([&] { ini.WriteIni(); }), ErrHandler::errPathNotFound);
  EXPECT_EQ(ini.GetMaxNumRecent(), 4);
}

TEST(clsIniGlobal, SettingsLiveInPrivateConfigFolder) {
  TempDir config;
  const char *old = std::getenv("XDG_CONFIG_HOME");
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_CONFIG_HOME", config.str().c_str(), 1);
  Ui::ScopedScriptedUi ui;

  mORVAK::objIni().SetMaxSeqLenToDisplay(1234);
  EXPECT_EQ(mORVAK::objIni().SettingsPath(), config / "orvak/ORVAK.INI");
  mORVAK::ReleaseIni(); // the end of the run writes
  EXPECT_EQ(fs::status(config / "orvak").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(mORVAK::objIni().GetMaxSeqLenToDisplay(), 1234);
  mORVAK::ReleaseIni();

  if (saved)
    ::setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}
