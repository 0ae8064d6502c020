#include "util/FileUtil.h"

#include "platform/ScriptedUi.h"
#include "platform/TempDir.h"
#include "util/ErrHandler.h"
#include "util/FileDialogFilter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string &sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Spit(const std::string &sPath, const std::string &sText) {
  std::ofstream(sPath, std::ios::binary) << sText;
}

// Each test works in a fresh folder and gets the current folder back.
class FileUtilTest : public ::testing::Test {
protected:
  void SetUp() override {
    sDir = TempDir::NewRunFolder("fu");
    oldCwd = fs::current_path();
  }
  void TearDown() override { fs::current_path(oldCwd); }
  std::string P(const std::string &sName) const { return sDir + "/" + sName; }

  std::string sDir;
  fs::path oldCwd;
};

const std::string kBytes = std::string("a\r\nb\nc\rd\0e\xff\x80", 12);

} // namespace

// ---- Reading ---------------------------------------------------------------

TEST_F(FileUtilTest, GetFileTextKeepsEveryByte) {
  Spit(P("bin"), kBytes);
  Spit(P("empty"), "");
  std::optional<OrvakError> err;
  EXPECT_EQ(FileUtil::GetFileText(P("bin"), &err), kBytes);
  EXPECT_FALSE(err.has_value());
  EXPECT_EQ(FileUtil::GetFileText(P("empty"), &err), "");
  EXPECT_FALSE(err.has_value());
}

TEST_F(FileUtilTest, GetFileTextFailureIsEmptyAndChained) {
  std::optional<OrvakError> err;
  EXPECT_EQ(FileUtil::GetFileText(P("missing"), &err), "");
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->Number, ErrHandler::errFileNotFound);
  EXPECT_EQ(err->Source, "GetFileText, Error in function GetFileText\r\n");
  const std::string sFirst = "File not found: " + P("missing");
  EXPECT_EQ(err->Description, sFirst + ", " + sFirst + "\r\n");
  EXPECT_EQ(ErrHandler::CurrentError(), nullptr);

  // A folder can't be read as a file; without vErr nothing is thrown.
  EXPECT_EQ(FileUtil::GetFileText(sDir), "");
  FileUtil::GetFileText(sDir, &err);
  EXPECT_NE(err->Number, 0);
}

TEST_F(FileUtilTest, GetFileTextInsideAHandlerExtendsOnlyItsOwnError) {
  OrvakError outer(6, "Outer", "outer problem");
  ErrHandler::Handling handling(outer);
  std::optional<OrvakError> err;
  FileUtil::GetFileText(P("missing"), &err);
  EXPECT_EQ(outer.Source, "Outer");
  EXPECT_EQ(ErrHandler::CurrentError(), &outer);
  EXPECT_EQ(err->Number, ErrHandler::errFileNotFound);
}

TEST_F(FileUtilTest, ReadFilePart) {
  Spit(P("f"), "0123456789");
  struct Case {
    std::int64_t start, len;
    const char *expected;
  } cases[] = {
      {1, 3, "012"}, {8, 3, "789"}, {8, 10, "789"}, {10, 1, "9"}, {11, 5, ""}, {100, 5, ""}, {1, 0, ""},
  };
  for (const auto &c : cases) {
    std::optional<OrvakError> err;
    EXPECT_EQ(FileUtil::ReadFilePart(P("f"), c.start, c.len, &err), c.expected) << c.start << "," << c.len;
    EXPECT_FALSE(err.has_value());
  }
  std::optional<OrvakError> err;
  EXPECT_EQ(FileUtil::ReadFilePart(P("missing"), 1, 5, &err), "");
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->Number, ErrHandler::errFileNotFound);
  EXPECT_EQ(err->Source, "ReadFilePart");
  err.reset();
  EXPECT_EQ(FileUtil::ReadFilePart(P("f"), 0, 5, &err), "");
  EXPECT_EQ(err->Number, 63);
  EXPECT_EQ(FileUtil::ReadFilePart(P("missing"), 1, 5), "");
}

TEST_F(FileUtilTest, ReadFileBytesAddsOneZero) {
  Spit(P("three"), "a\nb");
  Spit(P("empty"), "");
  EXPECT_EQ(FileUtil::ReadFileBytes(P("three")), (std::vector<std::uint8_t>{'a', '\n', 'b', 0}));
  EXPECT_EQ(FileUtil::ReadFileBytes(P("empty")), (std::vector<std::uint8_t>{0}));
  try {
    FileUtil::ReadFileBytes(P("missing"));
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errFileNotFound);
  }
}

TEST_F(FileUtilTest, ReadBytesAt) {
  Spit(P("f"), "ABCDEFGH");
  std::ifstream in(P("f"), std::ios::binary);
  EXPECT_EQ(FileUtil::ReadBytesAt(in, 3, 2), (std::vector<std::uint8_t>{'C', 'D', 'E'}));
  EXPECT_EQ(FileUtil::ReadBytesAt(in, 1, 0), (std::vector<std::uint8_t>{'A'}));
  EXPECT_EQ(FileUtil::ReadBytesAt(in, 8, 0), (std::vector<std::uint8_t>{'H'}));
  auto numberOf = [&](std::int64_t pos, std::int64_t last) {
    return TestSupport::ErrNum([&] { FileUtil::ReadBytesAt(in, pos, last); });
  };
  EXPECT_EQ(numberOf(7, 2), ErrHandler::errInputPastEnd);
  EXPECT_EQ(numberOf(0, 2), 63);
  // The stream stays usable after a failed read.
  EXPECT_EQ(FileUtil::ReadBytesAt(in, 2, 1), (std::vector<std::uint8_t>{'B', 'C'}));
}

// ---- Writing ---------------------------------------------------------------

TEST_F(FileUtilTest, WriteTextFileWritesExactlyTheText) {
  for (const std::string &s : {std::string("ab"), std::string("ab\r\n"), kBytes, std::string()}) {
    FileUtil::WriteTextFile(P("out"), s);
    EXPECT_EQ(Slurp(P("out")), s);
  }
  EXPECT_THROW(FileUtil::WriteTextFile(P("no/such/folder/out"), "x"), OrvakError);
}

// A folder standing where a file is written is named as a folder, not as
// a bare access error.
TEST_F(FileUtilTest, AFolderInTheFilesPlaceIsSaidToBeAFolder) {
  fs::create_directory(P("taken.fas"));
  try {
    FileUtil::WriteTextFile(P("taken.fas"), "x");
    ADD_FAILURE() << "no error";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errPathFileAccess);
    EXPECT_EQ(e.Description, "A folder has that name: " + P("taken.fas"));
    EXPECT_EQ(ErrHandler::WriteFailureReason(e, P("taken.fas")), "A folder has that name");
  }
  EXPECT_TRUE(fs::is_directory(P("taken.fas")));
}

TEST_F(FileUtilTest, SafeWriteTextNewFile) {
  bool bMoved = false;
  std::string sBackup = "caller's", sPath = P("new.txt");
  EXPECT_TRUE(FileUtil::SafeWriteText(sPath, "text", bMoved, sBackup));
  EXPECT_EQ(Slurp(P("new.txt")), "text");
  EXPECT_FALSE(bMoved);
  EXPECT_EQ(sBackup, "caller's");
  EXPECT_EQ(sPath, P("new.txt"));
}

TEST_F(FileUtilTest, SafeWriteTextKeepsBackupBesideTheFile) {
  // An unrelated file in the current folder with the old backup's name
  // must survive.
  std::string sCwd = TempDir::NewRunFolder("cwd");
  fs::current_path(sCwd);
  Spit(sCwd + "/seq.tmp", "unrelated");
  Spit(P("seq.fas"), "old");
  Spit(P("seq.fas.tmp"), "older backup");

  bool bMoved = false;
  std::string sBackup, sPath = P("seq.fas");
  EXPECT_TRUE(FileUtil::SafeWriteText(sPath, "new", bMoved, sBackup));
  EXPECT_TRUE(bMoved);
  EXPECT_EQ(sBackup, P("seq.fas.tmp"));
  EXPECT_EQ(Slurp(P("seq.fas")), "new");
  EXPECT_EQ(Slurp(P("seq.fas.tmp")), "old");
  EXPECT_EQ(Slurp(sCwd + "/seq.tmp"), "unrelated");
}

TEST_F(FileUtilTest, SafeWriteTextFallsBackToATempFileBesideIt) {
  Ui::ScopedScriptedUi ui;
  Spit(P("seq.fas"), "old");
  // The backup name is taken by a folder, so the file can't be moved away.
  fs::create_directories(P("seq.fas.tmp/inner"));
  bool bMoved = false;
  std::string sBackup, sPath = P("seq.fas");
  EXPECT_FALSE(FileUtil::SafeWriteText(sPath, "new", bMoved, sBackup));
  EXPECT_TRUE(bMoved);
  EXPECT_NE(sPath, P("seq.fas"));
  EXPECT_EQ(fs::path(sPath).parent_path().string(), sDir);
  EXPECT_EQ(Slurp(sPath), "new");
  EXPECT_EQ(Slurp(P("seq.fas")), "old");
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "File I/O error: Cannot access " + P("seq.fas") + ". Saved to " + sPath + " instead.");
  EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbOKOnly);
}

TEST_F(FileUtilTest, SafeWriteTextNewFileThatCantBeWritten) {
  Ui::ScopedScriptedUi ui;
  bool bMoved = false;
  std::string sBackup, sPath = P("missing/new.txt");
  EXPECT_FALSE(FileUtil::SafeWriteText(sPath, "x", bMoved, sBackup));
  EXPECT_EQ(sPath, P("missing/new.txt"));
  EXPECT_FALSE(bMoved);
  EXPECT_TRUE(ui->messages.empty());
}

// ---- File dialogs ----------------------------------------------------------

TEST(FileUtilDialogTest, FilterText) {
  struct Case {
    const char *list, *filter;
  } cases[] = {
      {"txt", "TXT Files (*.txt)|*.txt|"},
      {"fas,fasta", "FILES (*.fas;*.fasta)|*.fas;*.fasta|"},
      {"fas, fasta", "FILES (*.fas;*. fasta)|*.fas;*. fasta|"},
      {"meg,nex,phy", "FILES (*.meg;*.nex;*.phy)|*.meg;*.nex;*.phy|"},
      {"", " Files (*.)|*.|"},
  };
  for (const auto &c : cases) EXPECT_EQ(FileUtil::MakeFilterText(c.list), c.filter) << c.list;
}

TEST(FileUtilDialogTest, AddDefaultExtensionOnlyWhereNoneWasTyped) {
  const std::string kFilter = "Pearson/FASTA (*.FAS)|*.FAS|MEGA files (*.MEG)|*.MEG|Any|*.*|FILES (*.nex;*.nexus)|*.nex;*.nexus|";
  struct Case {
    const char *path;
    int index;
    const char *want;
  } cases[] = {
      {"/d/primates", 1, "/d/primates.fas"},      // lower case, from the chosen entry
      {"/d/primates", 2, "/d/primates.meg"},
      {"/d/primates", 4, "/d/primates.nex"},      // the first pattern of several
      {"/d/primates.txt", 1, "/d/primates.txt"},  // an extension typed stays
      {"/d.v2/primates", 1, "/d.v2/primates.fas"}, // a dot in a folder is no extension
      {"/d/.hidden", 1, "/d/.hidden.fas"},
      {"/d/primates", 3, "/d/primates"},          // "*.*": nothing to add
      {"/d/primates", 9, "/d/primates"},          // no such entry
      {"/d/primates", 0, "/d/primates"},
  };
  for (const auto &c : cases) EXPECT_EQ(FileUtil::AddDefaultExtension(c.path, kFilter, c.index), c.want) << c.path;
}

// A save in a chosen format: the name keeps what it ends in only when that
// is one of the format's extensions (in any case); otherwise the format's
// first extension is added, whatever follows the name's last dot.
TEST(FileUtilDialogTest, WithFormatExtensionAddsTheChosenFormatsExtension) {
  const struct {
    const char *path;
    std::vector<std::string> exts;
    const char *want;
  } cases[] = {
      {"/d/fig.3", {"svg"}, "/d/fig.3.svg"},
      {"/d/Homo.sapiens", {"pdf"}, "/d/Homo.sapiens.pdf"},
      {"/d/dot_svg.v2", {"svg"}, "/d/dot_svg.v2.svg"},
      {"/d/fig.svg", {"svg"}, "/d/fig.svg"},
      {"/d/fig.SVG", {"svg"}, "/d/fig.SVG"},
      {"/d/fig.pdf", {"svg"}, "/d/fig.pdf.svg"},
      {"/d/t.bmp", {"png", "bmp"}, "/d/t.bmp"},
      {"/d/t.jpg", {"png", "bmp"}, "/d/t.jpg.png"},
      {"/d/fig", {"svg"}, "/d/fig.svg"},
      {"/d/.svg", {"svg"}, "/d/.svg.svg"},      // a hidden file's dot starts no extension
      {"/d.svg/fig", {"svg"}, "/d.svg/fig.svg"}, // the folder's dot is not the name's
      {"plot.rnaplotdata", {"RNAPLotData"}, "plot.rnaplotdata"},
      {"plot.v2", {"RNAPLotData"}, "plot.v2.rnaplotdata"},
  };
  for (const auto &c : cases) EXPECT_EQ(FileUtil::WithFormatExtension(c.path, c.exts), c.want) << c.path;
}

TEST(FileUtilTextTest, LooksBinary) {
  struct Case {
    std::string head;
    bool binary;
  } cases[] = {
      {">a desc\r\nACGT\tN\f\n", false},
      {"", false},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10), true},   // a NUL byte
      {std::string("\x1f\x8b\x08", 3) + std::string(100, 'a'), true}, // gzip: control bytes above 1 %
      {std::string(1, '\x01') + std::string(200, 'a'), false},         // one stray byte in 201
      {"caf\xc3\xa9 na\xc3\xafve", false},                     // UTF-8 text
  };
  for (const auto &c : cases) EXPECT_EQ(FileUtil::LooksBinary(c.head), c.binary) << c.head;
}

TEST_F(FileUtilTest, GetFileNameDlgChooses) {
  Ui::ScopedScriptedUi ui;
  ui->QueueFile(P("seq.fas"));
  EXPECT_EQ(FileUtil::GetFileNameDlg("Open", "fas,fasta", 1, "/start", "x.fas"), P("seq.fas"));
  EXPECT_EQ(fs::current_path(), fs::path(sDir));
  ASSERT_EQ(ui->fileRequests.size(), 1u);
  const auto &req = ui->fileRequests[0];
  EXPECT_TRUE(req.bOpen);
  EXPECT_FALSE(req.bMulti);
  EXPECT_EQ(req.sTitle, "Open");
  EXPECT_EQ(req.sFilter, "FILES (*.fas;*.fasta)|*.fas;*.fasta|");
  EXPECT_EQ(req.iFilterIndex, 1);
  EXPECT_EQ(req.sInitDir, "/start");
  EXPECT_EQ(req.sFileName, "x.fas");

  // Save dialog; cancelled: empty, current folder as it was.
  fs::current_path(oldCwd);
  EXPECT_EQ(FileUtil::GetFileNameDlg("Save", "txt", 2, "", ""), "");
  EXPECT_FALSE(ui->fileRequests[1].bOpen);
  EXPECT_EQ(fs::current_path(), oldCwd);
  EXPECT_TRUE(ui->messages.empty());
}

// A chosen name in a folder that is missing or is no folder is handed on
// as chosen, without a word: the save or read that follows says in words
// what is wrong with it. (The error box of error 53 came first, and its
// Retry showed it again.)
TEST_F(FileUtilTest, GetFileNameDlgHandsOnANameInAFolderItCannotEnter) {
  Ui::ScopedScriptedUi ui;
  Spit(P("plain"), "a file, not a folder");
  for (const std::string &sChosen : {P("gone/seq.fas"), P("gone/deeper/t.tre"), P("plain/t.tre")}) {
    for (const short iKind : {short{1}, short{2}}) {
      ui->QueueFile(sChosen);
      EXPECT_EQ(FileUtil::GetFileNameDlg("Save", "fas", iKind, "", ""), sChosen);
      EXPECT_TRUE(ui->messages.empty()) << sChosen << ": " << ui->messages.front().sTitle;
      EXPECT_EQ(fs::current_path(), oldCwd) << sChosen;
      ui->messages.clear();
    }
    std::int32_t iFilter = 1;
    ui->QueueFile(sChosen);
    EXPECT_EQ(FileUtil::GetFileNameDlgFilter("Save", "TRE Files (*.tre)|*.tre|", 2, "", "", iFilter), sChosen);
    EXPECT_TRUE(ui->messages.empty()) << sChosen;
  }
}

TEST(FileUtilDialogTest, GetFileNamesDlg) {
  Ui::ScopedScriptedUi ui;
  std::vector<std::string> names{"untouched"};
  std::string sFolder = "untouched";
  EXPECT_FALSE(FileUtil::GetFileNamesDlg("Open", "fas", "/data", names, sFolder));
  EXPECT_EQ(names, std::vector<std::string>{"untouched"});
  EXPECT_EQ(sFolder, "untouched");
  EXPECT_TRUE(ui->fileRequests[0].bMulti);
  EXPECT_TRUE(ui->fileRequests[0].bOpen);
  EXPECT_EQ(ui->fileRequests[0].sFileName, "");

  ui->QueueFile("/data/seqs/a.fas");
  EXPECT_TRUE(FileUtil::GetFileNamesDlg("Open", "fas", "/data", names, sFolder));
  EXPECT_EQ(names, std::vector<std::string>{"/data/seqs/a.fas"});
  EXPECT_EQ(sFolder, "/data/seqs/");

  ui->QueueFile(std::string("/data/seqs\0a.fas\0b c.fas", 24));
  EXPECT_TRUE(FileUtil::GetFileNamesDlg("Open", "fas", "/data", names, sFolder));
  EXPECT_EQ(names, (std::vector<std::string>{"a.fas", "b c.fas"}));
  EXPECT_EQ(sFolder, "/data/seqs");

  ui->QueueFile(std::string("/d\0x\0\0", 7)); // closing NULs name no file
  EXPECT_TRUE(FileUtil::GetFileNamesDlg("Open", "fas", "/data", names, sFolder));
  EXPECT_EQ(names, std::vector<std::string>{"x"});
}

// ---- Paths -----------------------------------------------------------------

TEST(FileUtilPathTest, StripFileExt) {
  struct Case {
    const char *path, *keepFolder, *bare;
  } cases[] = {
      {"/data/seq.1.fas", "/data/seq.1", "seq.1"},
      {"/data.d/seq", "/data.d/seq", "seq"},
      {".fas", ".fas", ".fas"},
      {"/home/u/.profile", "/home/u/.profile", ".profile"},
      {"/home/u/.old.fas", "/home/u/.old", ".old"},
      {"seq.", "seq", "seq"},
      {"seq", "seq", "seq"},
      {"a.b/c.d", "a.b/c", "c"},
      {"/data/", "/data/", ""},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(FileUtil::StripFileExt(c.path, true), c.keepFolder) << c.path;
    EXPECT_EQ(FileUtil::StripFileExt(c.path, false), c.bare) << c.path;
  }
}

TEST(FileUtilPathTest, FolderPartAndBackslash) {
  EXPECT_EQ(FileUtil::GetFolderPart("seq.fas"), "seq.fas");
  EXPECT_EQ(FileUtil::GetFolderPart("/seq.fas"), "/");
  EXPECT_EQ(FileUtil::GetFolderPart("/a/b/c.txt"), "/a/b/");
  EXPECT_EQ(FileUtil::GetFolderPart("a/"), "a/");
  EXPECT_EQ(FileUtil::AddBackslash(""), "/");
  EXPECT_EQ(FileUtil::AddBackslash("/a"), "/a/");
  EXPECT_EQ(FileUtil::AddBackslash("/a/"), "/a/");
}

TEST_F(FileUtilTest, FileExistsAndIsDirectory) {
  Spit(P("a.fas"), "x");
  Spit(P(".hidden"), "x");
  fs::create_directory(P("sub.fas"));
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {P("a.fas"), true},     {P("missing"), false},    {sDir, false},          {P("sub.fas"), false},
      {P(".hidden"), false},  {"   ", false},           {"", false},            {P("*.FAS"), true},
      {P("a.?as"), true},     {P("*.xyz"), false},      {P("sub.*"), false},    {P("*hidden"), false},
      {P("nope/*.fas"), false},
  };
  for (const auto &c : cases) EXPECT_EQ(FileUtil::FileExists(c.path), c.exists) << c.path;

  fs::current_path(sDir);
  EXPECT_TRUE(FileUtil::FileExists("a.fas"));
  EXPECT_TRUE(FileUtil::FileExists("*.fas"));

  EXPECT_TRUE(FileUtil::IsDirectory(sDir));
  EXPECT_TRUE(FileUtil::IsDirectory(sDir + "/"));
  EXPECT_FALSE(FileUtil::IsDirectory(P("a.fas")));
  EXPECT_FALSE(FileUtil::IsDirectory(P("missing")));
  EXPECT_FALSE(FileUtil::IsDirectory(""));
}

TEST_F(FileUtilTest, ListFilesByExt) {
  for (const char *n : {"a.fas", "B.FAS", "c.fasta", ".h.fas", "d.txt", "e.fas.bak"}) Spit(P(n), "x");
  fs::create_directory(P("dir.fas"));

  std::vector<std::string> names{"keep"};
  std::int32_t n = -1;
  FileUtil::ListFilesByExt(sDir, "xyz", names, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(names, std::vector<std::string>{"keep"});

  FileUtil::ListFilesByExt(sDir, "fas", names, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"B.FAS", "a.fas"}));

  FileUtil::ListFilesByExt(sDir + "/", "txt, fas", names, n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(names, (std::vector<std::string>{"d.txt", "B.FAS", "a.fas"}));

  FileUtil::ListFilesByExt(sDir, "xyz,abc", names, n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(names.empty());

  FileUtil::ListFilesByExt(P("missing"), "fas", names, n);
  EXPECT_EQ(n, 0);
}

TEST_F(FileUtilTest, ListFilesByExtManyMatches) {
  for (int i = 0; i < 101; ++i) Spit(P("s" + std::to_string(1000 + i) + ".seq"), "");
  std::vector<std::string> names;
  std::int32_t n = 0;
  FileUtil::ListFilesByExt(sDir, "seq", names, n);
  EXPECT_EQ(n, 101);
  ASSERT_EQ(names.size(), 101u);
  EXPECT_EQ(names.front(), "s1000.seq");
  EXPECT_EQ(names.back(), "s1100.seq");
}

TEST(FileUtilPathTest, GetEnvFolder) {
  struct Saved {
    const char *name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char *v : {"HOME", "TMPDIR", "XDG_DOCUMENTS_DIR", "SHELL", "PATH"}) {
    const char *cur = std::getenv(v);
    saved.push_back({v, cur ? std::optional<std::string>(cur) : std::nullopt});
  }
  ::setenv("HOME", "/home/u", 1);
  ::setenv("TMPDIR", "/scratch", 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ::setenv("SHELL", "/bin/bash", 1);
  ::setenv("PATH", "/usr/bin:/bin", 1);
  EXPECT_EQ(FileUtil::GetEnvFolder(0), "/home/u/");
  EXPECT_EQ(FileUtil::GetEnvFolder(1), "/");
  EXPECT_EQ(FileUtil::GetEnvFolder(2), "/scratch/");
  EXPECT_EQ(FileUtil::GetEnvFolder(3), "/home/u/Documents/");
  ::setenv("XDG_DOCUMENTS_DIR", "/home/u/Docs", 1);
  EXPECT_EQ(FileUtil::GetEnvFolder(3), "/home/u/Docs/");
  EXPECT_EQ(FileUtil::GetEnvFolder(4), "/bin/bash/");
  EXPECT_EQ(FileUtil::GetEnvFolder(5), "Linux/");
  EXPECT_EQ(FileUtil::GetEnvFolder(6), "/usr/bin:/bin/");
  EXPECT_EQ(FileUtil::GetEnvFolder(7), "/");
  EXPECT_EQ(FileUtil::GetEnvFolder(8), "");
  EXPECT_EQ(FileUtil::GetEnvFolder(-1), "");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(FileUtil::GetEnvFolder(2), "/tmp/");
  for (const auto &s : saved) {
    if (s.value) ::setenv(s.name, s.value->c_str(), 1);
    else ::unsetenv(s.name);
  }
}

// ---- Chopping --------------------------------------------------------------

namespace {

struct ChopRun {
  std::vector<std::string> pieces; // contents of piece 1, 2, ...
  std::vector<int> counts;
  std::string sMessage;
};

ChopRun Chop(const std::string &sFile, std::int64_t lChunk, const std::string &sOutDir, const std::string &sSplit,
             const std::string &sPieceBase, const std::string &sDotExt) {
  Ui::ScopedScriptedUi ui;
  ChopRun run;
  FileUtil::ChopTextFile(sFile, lChunk, sOutDir, sSplit, [&](int k) { run.counts.push_back(k); });
  for (int k = 1; fs::exists(sOutDir + "/" + sPieceBase + std::to_string(k) + sDotExt); ++k)
    run.pieces.push_back(Slurp(sOutDir + "/" + sPieceBase + std::to_string(k) + sDotExt));
  if (!ui->messages.empty()) run.sMessage = ui->messages.back().sPrompt;
  return run;
}

} // namespace

TEST_F(FileUtilTest, ChopTextFileCases) {
  struct Case {
    const char *name;
    std::string text;
    std::int64_t chunk;
    std::vector<std::string> pieces;
  } cases[] = {
      // Records cut before ">"; a pass whose only ">" is at the start of
      // the buffer makes no cut (and no empty piece).
      {"records", ">a\nAAAA\n>b\nCC\n>c\nGGGGGG\n", 8, {">a\nAAAA\n>b\nCC\n", ">c\nGGGGGG\n"}},
      {"long", ">a\nAAAAAAAAAAAA\n>b\nC\n", 4, {">a\nAAAAAAAAAAAA\n", ">b\nC\n"}},
      // At most one read: one piece, whatever it holds.
      {"small", ">a\nAC\n>b\nGT\n", 100, {">a\nAC\n>b\nGT\n"}},
      {"exact", ">a\nAC\n>b\nGT\n", 12, {">a\nAC\n>b\nGT\n"}},
      {"empty", "", 4, {""}},
      // No split text before the third read: carried, nothing lost or doubled.
      {"late", "xxxxxxxx>a\nyy", 4, {"xxxxxxxx", ">a\nyy"}},
      {"none", "abcdefghij", 3, {"abcdefghij"}},
  };
  for (const auto &c : cases) {
    std::string sIn = P(std::string(c.name) + ".fas");
    std::string sOut = TempDir::NewRunFolder("chop");
    Spit(sIn, c.text);
    ChopRun run = Chop(sIn, c.chunk, sOut, ">", c.name, ".fas");
    EXPECT_EQ(run.pieces, c.pieces) << c.name;
    std::vector<int> expectedCounts;
    for (int k = 1; k < static_cast<int>(c.pieces.size()); ++k) expectedCounts.push_back(k);
    EXPECT_EQ(run.counts, expectedCounts) << c.name;
    const std::string n = std::to_string(c.pieces.size());
    EXPECT_EQ(run.sMessage, "File: " + sIn + " has been chopped and saved into " + n + " files named " + c.name +
                                "1.fas to " + c.name + n + ".fas, and saved in directory " + sOut + "/")
        << c.name;
  }
}

TEST_F(FileUtilTest, ChopTextFileLongSplitAcrossReads) {
  // The split text straddles read boundaries and records are longer than
  // a read; every piece starts with it and the pieces add up to the file.
  std::string sText;
  for (int i = 0; i < 40; ++i) sText += "##REC" + std::to_string(i) + "\nACGTACGT\n";
  Spit(P("big.txt"), sText);
  std::string sOut = TempDir::NewRunFolder("chop");
  ChopRun run = Chop(P("big.txt"), 7, sOut, "##REC", "big", ".txt");
  std::string sJoined;
  for (std::size_t k = 0; k < run.pieces.size(); ++k) {
    sJoined += run.pieces[k];
    EXPECT_EQ(run.pieces[k].rfind("##REC", 0), 0u) << k;
  }
  EXPECT_EQ(sJoined, sText);
  EXPECT_GT(run.pieces.size(), 10u);
  for (const auto &piece : run.pieces) EXPECT_FALSE(piece.empty());
}

TEST_F(FileUtilTest, ChopTextFileNamesWithoutExtension) {
  fs::create_directory(P("in.d"));
  Spit(P("in.d/seq"), "ab>cd");
  std::string sOut = TempDir::NewRunFolder("chop");
  ChopRun run = Chop(P("in.d/seq"), 3, sOut, ">", "seq", "");
  EXPECT_EQ(run.pieces, (std::vector<std::string>{"ab", ">cd"}));
  EXPECT_NE(run.sMessage.find("files named seq1 to seq2, "), std::string::npos) << run.sMessage;
}

TEST_F(FileUtilTest, ChopTextFileQuestionsAndErrors) {
  Spit(P("f.txt"), "a>b");
  std::string sOut = TempDir::NewRunFolder("chop");
  {
    // More than the free memory: asked first; No leaves everything as it was.
    Ui::ScopedScriptedUi ui;
    ui->QueueAnswer(Ui::vbNo);
    const std::int64_t lHuge = std::int64_t(1) << 60;
    FileUtil::ChopTextFile(P("f.txt"), lHuge, sOut, ">");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].sPrompt, "Chunk length = " + std::to_string(lHuge) +
                                           ", which is greater than the free memory available. Do you wish to "
                                           "continue?");
    EXPECT_EQ(Ui::ButtonSet(ui->messages[0].iFlags), Ui::vbYesNo);
    EXPECT_TRUE(fs::is_empty(sOut));
    // Yes goes on; the huge read size costs no memory.
    ui->QueueAnswer(Ui::vbYes);
    FileUtil::ChopTextFile(P("f.txt"), lHuge, sOut, ">");
    EXPECT_EQ(Slurp(sOut + "/f1.txt"), "a>b");
  }
  EXPECT_THROW(FileUtil::ChopTextFile(P("f.txt"), 0, sOut, ">"), OrvakError);
  try {
    Ui::ScopedScriptedUi ui;
    FileUtil::ChopTextFile(P("missing.txt"), 10, sOut, ">");
    FAIL();
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errFileNotFound);
  }
}
