#include "shell/FileAssoc.h"

#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string &p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Points the user's data folder at a fresh temporary folder for one test
// and puts the environment back afterwards.
class FileAssocTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char *v : {"XDG_DATA_HOME", "HOME"}) {
      const char *old = std::getenv(v);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
    }
    home_ = TempDir::NewRunFolder("assoc");
    data_ = home_ + "/data";
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override {
    const char *vars[] = {"XDG_DATA_HOME", "HOME"};
    for (int i = 0; i < 2; ++i) {
      if (saved_[i])
        setenv(vars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(vars[i]);
    }
    fs::remove_all(home_);
  }
  std::vector<std::optional<std::string>> saved_;
  std::string home_, data_;
};

} // namespace

TEST_F(FileAssocTest, OneExtensionWritesTypeGlobAndDesktopEntry) {
  std::string ext = "FAS";
  ASSERT_TRUE(mFileAssociation::CreateFileAssociation(ext, "/opt/my apps/orvak"));
  EXPECT_EQ(ext, ".FAS");
  std::string glob = Slurp(data_ + "/mime/packages/orvak-ext-fas.xml");
  EXPECT_NE(glob.find("<glob pattern=\"*.fas\""), std::string::npos);
  EXPECT_NE(glob.find("type=\"application/x-orvak-document\""), std::string::npos);
  EXPECT_NE(Slurp(data_ + "/mime/packages/orvak-document.xml").find("<comment>ORVAK Document</comment>"),
            std::string::npos);
  std::string desktop = Slurp(data_ + "/applications/orvak-document.desktop");
  EXPECT_NE(desktop.find("\nExec=\"/opt/my apps/orvak\" %f\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nMimeType=application/x-orvak-document;\n"), std::string::npos);
  // Again: same files, success again.
  ext = "FAS";
  EXPECT_TRUE(mFileAssociation::CreateFileAssociation(ext, "/opt/my apps/orvak"));
  // When the desktop's updater is installed, the glob reaches its database.
  if (fs::exists("/usr/bin/update-mime-database"))
    EXPECT_NE(Slurp(data_ + "/mime/globs2").find("application/x-orvak-document:*.fas"), std::string::npos);
}

TEST_F(FileAssocTest, DataFolderFallsBackToHome) {
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(mFileAssociation::DataHome(), home_ + "/.local/share");
  setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored
  EXPECT_EQ(mFileAssociation::DataHome(), home_ + "/.local/share");
  std::string ext = "aln";
  EXPECT_TRUE(mFileAssociation::CreateFileAssociation(ext, "/usr/bin/orvak", false));
  EXPECT_TRUE(fs::exists(home_ + "/.local/share/mime/packages/orvak-ext-aln.xml"));
}

TEST_F(FileAssocTest, ExtensionsThatAreNoExtensionAreRefused) {
  for (std::string bad : std::vector<std::string>{"", ".fas", "a/b", "../x", "f s", "*", "fa?", "a\nb", std::string(33, 'x')}) {
    std::string ext = bad;
    EXPECT_FALSE(mFileAssociation::CreateFileAssociation(ext, "/usr/bin/orvak", false)) << bad;
    EXPECT_EQ(ext, "." + bad);
  }
  EXPECT_FALSE(fs::exists(data_));
  for (std::string good : std::vector<std::string>{"FAS", "gbk", "my_ext", "nex-2", "c++", std::string(32, 'x')})
    EXPECT_TRUE(mFileAssociation::IsValidExtension(good)) << good;
}

TEST_F(FileAssocTest, ExecArgumentQuoting) {
  struct Case {
    const char *path, *want;
  } cases[] = {
      {"/usr/bin/orvak", "\"/usr/bin/orvak\""},
      {"/a b/orvak", "\"/a b/orvak\""},
      {"/a\"b/$x`y`/100%", "\"/a\\\\\"b/\\\\$x\\\\`y\\\\`/100%%\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(mFileAssociation::QuoteExecArg(c.path), c.want) << c.path;
  EXPECT_THROW(mFileAssociation::QuoteExecArg("/a\nExec=evil"), OrvakError);
  std::string ext = "fas";
  EXPECT_FALSE(mFileAssociation::CreateFileAssociation(ext, "/a\nb", false));
}

TEST_F(FileAssocTest, DialogRunOneExtension) {
  Ui::ScopedScriptedUi ui;
  mFileAssociation::RunAssociation(true, "FAS", "/usr/bin/orvak");
  mFileAssociation::RunAssociation(true, "F S", "/usr/bin/orvak");
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The file association has been created successfully.");
  EXPECT_EQ(ui->messages[1].sPrompt, "Failed to create file association with file extension: F S");
}

TEST_F(FileAssocTest, DialogRegisterAll) {
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> all = mFileAssociation::AllExtensions();
  ASSERT_EQ(all.size(), 51u);
  EXPECT_EQ(all.front(), "MEG");
  EXPECT_EQ(all.back(), "ZTR");
  mFileAssociation::RunAssociation(false, "", "/usr/bin/orvak");
  EXPECT_TRUE(ui->messages.empty());
  std::set<std::string> distinct;
  for (auto e : all) {
    for (char &c : e)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    distinct.insert(e);
    EXPECT_TRUE(fs::exists(data_ + "/mime/packages/orvak-ext-" + e + ".xml")) << e;
  }

  // Some failures: a folder where the glob file of GB must be written.
  fs::create_directories(data_ + "/mime/packages/orvak-ext-gb.xml.new");
  mFileAssociation::RunAssociation(false, "", "/usr/bin/orvak");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt, "The following file extensions cannot be associated with ORVAK.\r\n.GB\r\n.GB\r\n");
}

TEST_F(FileAssocTest, InstructionText) {
  std::string s = mFileAssociation::InstructionText();
  EXPECT_EQ(s.rfind("This function is for creating an association between ORVAK and a sequence file:\r\n1.  ", 0), 0u);
  EXPECT_NE(s.find("automatic DNA sequencers\r\n\r\nInstructions:\r\nEnter"), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 30), "and read in the sequence file.");
}
